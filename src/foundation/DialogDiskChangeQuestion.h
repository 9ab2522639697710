#pragma once

#include "DiskChangeQuestion.h"

/// Asks in a modal box on the GUI thread, with the change under "Show
/// Details"; Cancel is the default and the answer to closing the box. On any
/// other thread, or without a QApplication, nobody can be asked: Cancel, with
/// a critical log line.
class DialogDiskChangeQuestion : public DiskChangeQuestion
{
public:
    Answer ask(const QString &path, const QString &change) override;
};
