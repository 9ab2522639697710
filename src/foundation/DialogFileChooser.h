#pragma once

#include "FileChooser.h"

/// Shows Qt's modal file dialogs over the active window. The answers are
/// Qt's: an absolute path, or empty when the user cancelled.
class DialogFileChooser : public FileChooser
{
public:
    QString existingFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString existingFolder(const QString &caption, const QString &folder) override;
};
