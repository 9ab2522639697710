#pragma once

#include "FileChooser.h"

/// Shows Qt's modal file dialogs over the active window. The answers are
/// Qt's: an absolute path, or empty when the user cancelled. A folder is
/// answered as the user reached it: symbolic links in it are not resolved.
class DialogFileChooser : public FileChooser
{
public:
    QString existingFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString existingFolder(const QString &caption, const QString &folder) override;
};
