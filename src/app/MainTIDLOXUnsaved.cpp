// Unsaved pages: which they are, and the question before the window closes
// or another project replaces the open one (Save, Discard or Cancel).
#include "MainTIDLOX.h"

#include "ClassProcess.h"
#include "SharedConstants.h"
#include "ui_MainTIDLOX.h"

#include <QPushButton>

namespace {

QString pageName(const QPushButton *row)
{
    return QString(row->text()).remove(KeySave).trimmed();
}

} // namespace

QStringList MainTIDLOX::unsavedPages() const
{
    QStringList names;
    const QList<QPushButton *> rows = ui->dockPanelOptions->findChildren<QPushButton *>();
    for (const QPushButton *row : rows) {
        if (row->text().contains(KeySave))
            names.append(pageName(row));
    }
    if (ui->btnNameProject->text().contains(KeySave))
        names.append(PreferencesPageName);
    return names;
}

bool MainTIDLOX::anyPageMarked() const
{
    return !unsavedPages().isEmpty();
}

bool MainTIDLOX::settleUnsaved(const QString &before)
{
    const QStringList pages = unsavedPages();
    if (pages.isEmpty())
        return true;
    const QString question = QStringLiteral("These pages have changes that are not saved:\n    ")
                             + pages.join(QStringLiteral("\n    ")) + QStringLiteral("\n\nSave them before ") + before
                             + QStringLiteral("?");
    switch (support.msgSaveQuestion(question)) {
    case MessageSink::Discard:
        return true;
    case MessageSink::Cancel:
        return false;
    case MessageSink::Save:
        break;
    }
    const QStringList left = saveAllPages();
    if (left.isEmpty())
        return true;
    // The failed saves have said why; nothing goes while an edit would be lost.
    support.msgError(QStringLiteral("These pages could not be saved, so nothing was closed:\n    ")
                     + left.join(QStringLiteral("\n    ")));
    return false;
}
