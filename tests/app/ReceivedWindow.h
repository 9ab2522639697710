#pragma once

// What the suites of received tutorials opened in the window share: a
// folder, a message recorder and a file-chooser recorder per test, the
// tutorial copied in as a user unpacks it, and Load Project by clicks.

#include "FileChooserRecorder.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "ReceivedCase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

struct ReceivedWindow
{
    /// Where Debian's OpenFOAM keeps the interFoam examples.
    static inline const QString Interfoam =
        QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/");

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// A folder, the recorders and a shown window of this test's own; false
    /// when the window never became active.
    bool setUp()
    {
        dir = std::make_unique<QTemporaryDir>();
        messages = std::make_unique<MessageRecorder>();
        files = std::make_unique<FileChooserRecorder>();
        window = MainTIDLOXTestAccess::makeWindow(dir->filePath(QStringLiteral("recentProject.dat")));
        return window != nullptr;
    }

    /// Closes the window; a failed test's folder is kept to look at.
    void tearDown()
    {
        window.reset();
        files.reset();
        messages.reset();
        if (dir)
            dir->setAutoRemove(!QTest::currentTestFailed());
        dir.reset();
    }

    /// The tutorial \a tutorial (below the interFoam examples) copied into
    /// the temporary folder as a user unpacks it, its initial fields in
    /// 0.orig; empty when it could not be.
    QString received(const QString &tutorial)
    {
        const QString folder = dir->filePath(QFileInfo(tutorial).fileName());
        if (!ReceivedCase::copyTutorial(Interfoam + tutorial, folder))
            return QString();
        if (!QFileInfo::exists(folder + QStringLiteral("/0.orig")) && !QDir(folder).rename("0", "0.orig"))
            return QString();
        return folder;
    }

    /// Load Project on \a folder by clicks; true when it is the open project.
    bool open(const QString &folder)
    {
        files->answer(folder);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad")), Qt::LeftButton);
        return MainTIDLOXTestAccess::project(*window)
               && MainTIDLOXTestAccess::project(*window)->pathGlobalProject() == folder;
    }

    /// Clicks \a row, then \a button, and waits until its step has ended.
    bool step(const QString &row, QPushButton *button)
    {
        using Access = MainTIDLOXTestAccess;
        if (!Access::clickRow(*window, row) || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return QTest::qWaitFor([this] {
            return !Access::mesh(*window)->isStepRunning() && !Access::numericalSetup(*window)->isStepRunning()
                   && !Access::numericalSimulation(*window)->isStepRunning();
        }, 120000);
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<FileChooserRecorder> files;
    std::unique_ptr<MainTIDLOX> window;
};
