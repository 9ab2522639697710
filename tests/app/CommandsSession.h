#pragma once

// A window with a new project made by clicks and a user at its pages, for
// the suites of the window's commands; and a stand-in outside program.

#include "FileBlockMeshDict.h"
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "FileG.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "PanelFixture.h"
#include "ProjectTestKit.h"
#include "StandInOpenFoam.h"

#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

const QStringList ResultRows = {"widgetPerformance", "widgetResiduals", "widgetPostPunProbes", "widgetPostLineProbes"};

template <class T = QWidget>
inline T *child(const QObject &parent, const QString &name)
{
    return parent.findChild<T *>(name);
}

/// A window with a new project "flume" made by clicks, and a user at its pages.
struct Session
{
    Session()
    {
        window = Access::makeWindow(dir.filePath(QStringLiteral("recentProject.dat")));
        if (!window)
            return;
        ui = Access::form(*window);
        user = std::make_unique<PanelFixture>(window.get(), ui);
        if (!Access::newProjectByClicks(*window, files, dir.path(), QStringLiteral("flume")))
            return;
        folder = dir.filePath(QStringLiteral("flume"));
        user->folder = folder;
        project = Access::project(*window);
        ready = true;
    }

    /// The OpenFOAM folder of the project: Debian's, a stand-in, or none.
    bool useOpenFoam(const QString &openFoam) { return project->loadPathOpenFoam(openFoam, true) == 0; }
    void leavePage() { Access::showPage(*window, nullptr); }
    QString pageName() const { return ui->widgetInputData->layout() ? ui->widgetInputData->layout()->objectName() : ""; }
    QString read(const QString &relative) const { return GoldenFile::read(QDir(folder).filePath(relative)); }
    MessageRecorder &messages() { return user->messages; }

    /// gz typed on the gravity page, which is then left: its row is marked.
    bool editGravity(const QString &gz = QStringLiteral("-9.8"))
    {
        return Access::clickRow(*window, QStringLiteral("btnGravity")) && user->typeValue(QStringLiteral("gz"), gz) && isMarked(ui->btnGravity);
    }
    /// A point probe added on its page and its velocity field ticked: the row is marked.
    bool editPointProbes()
    {
        return Access::clickRow(*window, QStringLiteral("btnPrePunProbes")) && user->clickRowButton(QStringLiteral("Add Row")) && user->clickPageCheck(QStringLiteral("chkFieldsU"))
               && isMarked(ui->btnPrePunProbes);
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
    static bool isMarked(const QPushButton *row) { return row->text().contains(QLatin1Char('*')); }
    QString saveIcons() const { return ui->btnSave->accessibleName() + " " + ui->btnSaveAll->accessibleName(); }

    QTemporaryDir dir;
    FileChooserRecorder files;
    // The window goes first: its messages still reach the user's recorder.
    std::unique_ptr<PanelFixture> user;
    std::unique_ptr<MainTIDLOX> window;
    Ui::MainTIDLOX *ui = nullptr;
    ProcessProject *project = nullptr;
    QString folder;
    bool ready = false;
};

/// A program for the tests of the outside programs: it writes its arguments,
/// one a line, then waits until \a release exists and writes "ended".
inline QString recordingScript(const QString &record, const QString &release)
{
    return QStringLiteral("#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" > '%1'\n"
                          "i=0\nwhile [ ! -e '%2' ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); done\n"
                          "echo ended >> '%1'\n")
        .arg(record, release);
}

inline bool writeProgram(const QString &path, const QString &text)
{
    return QDir().mkpath(QFileInfo(path).path()) && GoldenFile::write(path, text)
           && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace
