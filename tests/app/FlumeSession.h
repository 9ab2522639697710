#pragma once

// A user at the main window with a new project "flume" made by clicks, for
// the window suites that edit, save and leave pages.

#include "FileChooserRecorder.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "PanelFixture.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

#include <memory>

struct FlumeSession
{
    using Access = MainTIDLOXTestAccess;

    /// With \a otherProject, a second project "other" is made first and put
    /// on the recent list, so that the window knows it from the start.
    explicit FlumeSession(bool otherProject = false)
    {
        const QString recent = dir.filePath(QStringLiteral("recentProject.dat"));
        if (otherProject) {
            other = dir.filePath(QStringLiteral("other"));
            ProcessProject made(other);
            if (made.createProject() != 1)
                return;
            made.writeRecentProject(recent);
        }
        window = Access::makeWindow(recent);
        if (!window)
            return;
        ui = Access::form(*window);
        user = std::make_unique<PanelFixture>(window.get(), ui);
        if (!Access::newProjectByClicks(*window, files, dir.path(), QStringLiteral("flume")))
            return;
        folder = dir.filePath(QStringLiteral("flume"));
        user->folder = folder;
        ready = true;
    }

    /// The marked rows of the workflow tree and the preferences, by object name.
    QStringList markedRows() const
    {
        QStringList marked;
        QList<QPushButton *> rows = ui->dockPanelOptions->findChildren<QPushButton *>();
        rows.append(ui->btnNameProject);
        for (const QPushButton *row : rows) {
            if (row->text().contains(QLatin1Char('*')))
                marked.append(row->objectName());
        }
        return marked;
    }
    /// Ctrl + \a key to the window's focus, as the user types it.
    bool pressKeys(Qt::Key key)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key, Qt::ControlModifier);
        return true;
    }
    /// The page shown is saved by the action bar's Save button.
    void clickSave() { QTest::mouseClick(ui->btnSave, Qt::LeftButton); }
    QString read(const QString &relative) const { return GoldenFile::read(QDir(folder).filePath(relative)); }
    MessageRecorder &messages() { return user->messages; }

    QTemporaryDir dir;
    FileChooserRecorder files;
    // The window goes first: its messages still reach the user's recorder.
    std::unique_ptr<PanelFixture> user;
    std::unique_ptr<MainTIDLOX> window;
    Ui::MainTIDLOX *ui = nullptr;
    QString folder;
    QString other;
    bool ready = false;
};
