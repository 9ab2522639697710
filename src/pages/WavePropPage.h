#pragma once

#include "PageBuilder.h"

class FileWaveProperties;

/// The wave page (rows: WaveRows): the generation branch and the absorption
/// branch, each switched by the check box in its value cell. The rows a wave
/// model does not use are hidden; a list the model reads from a ".dat" file
/// shows a flat button "Load " + the list's key.
class WavePropPage : public PageBuilder
{
public:
    /// \a patchNames: the mesh's patches; on a \a dynamicMesh the paddle's
    /// \a motionType is shown in place of the wave model.
    QTreeWidget *build(const FileWaveProperties &dict, const FileWaveProperties &onDisk,
                       const QStringList &patchNames, bool dynamicMesh, const QString &motionType) const;
};
