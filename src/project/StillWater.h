#pragma once

#include <QString>

#include <optional>

/// The level of the water at rest in a case, as its files on disk hold it:
/// the wave maker's waterDepth (waveProperties) above the floor of the
/// domain (blockMeshDict's lowest z, 0 without one), which OpenFOAM's wave
/// models measure from; else the top of the water box setFields fills
/// (setFieldsDict), from which the run started. A surface elevation is
/// measured from it. Reads the files when asked; any thread.
struct StillWater
{
    enum class Source { WaveProperties, SetFields };

    double level = 0.0;
    Source source = Source::SetFields;

    /// The still water of the case in \a caseFolder; none when neither file
    /// states it (no waterDepth, no box that fills with water).
    static std::optional<StillWater> of(const QString &caseFolder);
};
