#pragma once

// Steps that fail as they fail for users, with Debian's real OpenFOAM and the
// application's real message boxes (the failed-step suites share it): a base
// flume opened in the window, meshed and set by clicks, what the user does
// to make each step fail, and what the box and the window then show.

#include "BoxStl.h"
#include "BoxWatcher.h"
#include "StepOutput.h"
#include "FileSizeLimit.h"
#include "FlumeJourney.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "ProjectTestKit.h"
#include "TimeFolders.h"

#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>

using Access = MainTIDLOXTestAccess;

namespace FailedStepsKit {

const int StepTimeoutMs = 300000;

template <class T = QWidget>
T *child(const QObject &parent, const QString &name)
{
    return parent.findChild<T *>(name);
}

/// Stops the process \a id (SIGSTOP) and waits until the kernel shows it
/// stopped: kill() returns before a solver busy on another core has halted,
/// and a look at its folders before that would race its writes.
inline bool holdStill(int id)
{
    if (::kill(id, SIGSTOP) != 0)
        return false;
    const QString stat = QStringLiteral("/proc/%1/stat").arg(id);
    return QTest::qWaitFor(
        [&stat] {
            // "pid (comm) S ...": the state follows the last parenthesis.
            const QByteArray text = GoldenFile::read(stat).toLatin1();
            const int close = text.lastIndexOf(')');
            return close >= 0 && text.mid(close + 2, 1) == "T";
        },
        5000);
}

/// Kills the solvers still working in \a folder when the test leaves: a
/// failed check must not leave a run going that the window would wait for.
struct SolversEnded
{
    explicit SolversEnded(QString f) : folder(std::move(f)) {}
    ~SolversEnded()
    {
        for (const int id : ProjectTestKit::processIdsIn(folder, QStringLiteral("interFoam")))
            ::kill(id, SIGKILL);
    }
    QString folder;
};

// The base case of the test kit (a 2D flume 20 x 10 cells, water below 0.5 m)
// opened as a project in the window, meshed and set by clicks.
struct Flume : FlumeJourney
{
    Flume() : FlumeJourney(StepTimeoutMs) { open(); }

    bool make()
    {
        if (!window || !newProject())
            return false;
        QTest::mouseClick(ui->btnSave, Qt::LeftButton);
        if (!OpenFoamCase::writeBaseCaseAsProject(folder)
            || !OpenFoamCase::replaceInFile(path("system/controlDict"), "application     interFoam;",
                                            "application     tiDlox;"))
            return false;
        files.answer(folder);
        if (!Access::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionLoad")))
            return false;
        project = Access::project(*window);
        project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
        return Access::clickRow(*window, QStringLiteral("btnBlockMesh")) && step(ui->btnExecBlockMesh)
               && Access::clickRow(*window, QStringLiteral("btnGravity")) && step(ui->btnExecSetFields)
               && messages().texts(MessageSink::Critical).isEmpty();
    }

    /// Clicks \a button and waits until no step of any panel runs.
    bool step(QPushButton *button)
    {
        if (!button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return waitForSteps();
    }
    bool waitForSteps()
    {
        const QList<ClassProcess *> panels = {Access::mesh(*window), Access::numericalSetup(*window),
                                              Access::numericalSimulation(*window)};
        return QTest::qWaitFor(
            [&] {
                return !project->isCommandRunning()
                       && std::none_of(panels.cbegin(), panels.cend(), [](auto *p) { return p->isStepRunning(); });
            },
            StepTimeoutMs);
    }
    /// What a user sees of the window: whether Stop, the action bar, the
    /// project's own button and Exit are usable, the run flag and the busy cursor.
    QString state() const
    {
        return QStringLiteral("stop %1, action bar %2, project %3, exit %4, running %5, busy %6")
            .arg(ui->btnExecStopSimulation->isEnabled() ? "on" : "off", ui->dockWidgetBtns->isEnabled() ? "on" : "off",
                 ui->btnNameProject->isEnabled() ? "on" : "off", ui->actionExit->isEnabled() ? "on" : "off",
                 project && project->running ? "yes" : "no", QApplication::overrideCursor() ? "yes" : "no");
    }

    ProcessProject *project = nullptr;
};

// What a user does to each flume before the step that fails.
enum class Failure { Diverging, Killed, OutsideTheMesh, FullDisk, MissingSurface };

/// Imports reef.stl on Mesh > Import Geometry and types the point that
/// tells snappyHexMesh the flume's side on Castellated Controls, Save.
inline bool importObstacle(Flume &f, const QStringList &location)
{
    const QString stl = f.dir.filePath(QStringLiteral("reef.stl"));
    if (!GoldenFile::write(stl, boxStl(0.8, -1, -1, 1.2, 1, 0.3)))
        return false;
    if (!Access::clickRow(*f.window, QStringLiteral("btnImpGeo")))
        return false;
    f.files.answer(stl);
    if (!f.user->clickRowButton(QStringLiteral("Add Row"))
        || !Access::clickRow(*f.window, QStringLiteral("btnCastellatedMeshControls")))
        return false;
    for (int axis = 0; axis < 3; ++axis) {
        if (!f.user->typeValue(QStringLiteral("locationInMesh/") + "XYZ"[axis], location.at(axis)))
            return false;
    }
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    return true;
}

/// Makes the flume fail as \a failure says, by clicks, and checks the box
/// (its first line starts with \a firstLine, its second paragraph with
/// \a hint), the window and, after a run, what a second run starts from.
inline void failedStepByClicks(Failure failure, const QString &firstLine, const QString &hint)
{
    Flume f;
    QVERIFY2(f.make(), qPrintable(f.messages().texts().join('\n')));
    const bool run = failure == Failure::Diverging || failure == Failure::Killed;
    const QString uField = GoldenFile::read(f.path("0/U"));
    const QString origU = GoldenFile::read(f.path("0.orig/U"));

    // What the user did that makes the step fail, and the step's button.
    QPushButton *button = nullptr;
    std::unique_ptr<FileSizeLimit> limit;
    switch (failure) {
    case Failure::Diverging:
        // A velocity that overflows within the first steps, in 0.orig and
        // in the 0 setFields made of it alike (else Run offers setFields again).
        for (const char *folder : {"0.orig/U", "0/U"})
            QVERIFY(OpenFoamCase::replaceInFile(f.path(folder), "internalField   uniform (0 0 0);",
                                                "internalField   uniform (1e140 0 0);"));
        QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnSimulation")));
        button = f.ui->btnExecRun;
        break;
    case Failure::Killed:
        // A long run with steps of 1 ms, written every 10 ms, whose vorticity
        // is written at every step (folders without the solver's fields).
        QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnParameters")));
        QVERIFY(f.user->pickCombo(QStringLiteral("startFrom"), QStringLiteral("latestTime")));
        QVERIFY(f.user->typeValue(QStringLiteral("endTime"), QStringLiteral("100")));
        QVERIFY(f.user->typeValue(QStringLiteral("writeInterval"), QStringLiteral("0.01")));
        QVERIFY(f.user->typeValue(QStringLiteral("maxDeltaT"), QStringLiteral("0.001")));
        QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
        QVERIFY(GoldenFile::write(f.path("system/controlDict"),
                                  GoldenFile::read(f.path("system/controlDict"))
                                      + "\nfunctions\n{\n    vorticityEveryStep\n    {\n        type vorticity;\n"
                                        "        libs (\"libfieldFunctionObjects.so\");\n        writeControl timeStep;\n"
                                        "        writeInterval 1;\n    }\n}\n"));
        QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnSimulation")));
        button = f.ui->btnExecRun;
        break;
    case Failure::OutsideTheMesh:
        // The box moved on after blockMesh, which was not run again: the
        // point follows the new box, out of the mesh that exists.
        QVERIFY(importObstacle(f, {"0.3", "0.05", "0.5"}));
        QVERIFY(f.step(f.ui->btnExecSurfaceExtract));
        QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnBlockMesh")));
        QVERIFY(f.user->typeValue(QStringLiteral("Mesh main/Xmax"), QStringLiteral("5")));
        QVERIFY(f.user->typeValue(QStringLiteral("Mesh main/Xmin"), QStringLiteral("3")));
        QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
        button = f.ui->btnExecSnappyHexMesh;
        break;
    case Failure::FullDisk:
        // The log may not grow beyond its size now: OpenFOAM's first lines fail.
        button = f.ui->btnExecSetFields;
        limit = std::make_unique<FileSizeLimit>(QFileInfo(f.path("TIDlox.log")).size() + 256);
        QVERIFY(limit->isActive());
        break;
    case Failure::MissingSurface:
        QVERIFY(importObstacle(f, {"0.3", "0.05", "0.5"}));
        QVERIFY(QFile::remove(f.path("constant/triSurface/reef.stl")));
        button = f.ui->btnExecSurfaceExtract;
        break;
    }

    BoxWatcher watcher([&f] { return f.state(); });
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    const SolversEnded solversEnded(f.folder);
    if (failure == Failure::Killed) {
        // Killed once it has written 0.02 and gone on, while its newest
        // folder holds only the vorticity: held still (SIGSTOP) to look.
        QVERIFY2(QTest::qWaitFor(
                     [&f] {
                         const QList<TimeFolder> times = listTimeFolders(f.folder);
                         return !times.isEmpty() && times.last().time > 0.0205;
                     },
                     StepTimeoutMs),
                 "the solver wrote nothing after t = 0.02");
        const QList<int> solver = ProjectTestKit::processIdsIn(f.folder, QStringLiteral("interFoam"));
        QCOMPARE(solver.size(), 1);
        // Most steps write the vorticity alone, so few looks are needed; the
        // bound turns a case that writes every field at each step into a
        // failure instead of a run to the end time.
        bool caught = false;
        QString newest;
        for (int look = 0; look < 200 && !caught; ++look) {
            QVERIFY2(holdStill(solver.first()), "the solver did not stop on SIGSTOP");
            const QList<TimeFolder> times = listTimeFolders(f.folder);
            newest = times.isEmpty() ? QString() : times.last().name;
            caught = !newest.isEmpty() && !QFileInfo::exists(f.path(newest + "/uniform/time"))
                     && !QFileInfo::exists(f.path(newest + "/U"));
            if (!caught) {
                QCOMPARE(::kill(solver.first(), SIGCONT), 0);
                QTest::qWait(5);
            }
        }
        QVERIFY2(caught, qPrintable("no newest folder without the solver's fields in 200 looks; last " + newest));
        QCOMPARE(::kill(solver.first(), SIGKILL), 0);
    }
    QVERIFY(f.waitForSteps());
    const auto errors = [&watcher] {
        QList<BoxWatcher::Seen> shown;
        for (const BoxWatcher::Seen &box : watcher.boxes) {
            if (box.text.startsWith("ERROR!! "))
                shown.append(box);
        }
        return shown;
    };
    QVERIFY(QTest::qWaitFor([&errors] { return !errors().isEmpty(); }, 10000));
    limit.reset();

    // One error box (the step may have said first which dictionary it writes).
    QCOMPARE(errors().size(), 1);
    const BoxWatcher::Seen box = errors().first();
    QVERIFY2(box.text.startsWith("ERROR!! " + firstLine), qPrintable(box.text));
    const QStringList paragraphs = box.text.split("\n\n");
    if (!hint.isEmpty())
        QVERIFY2(paragraphs.value(1).startsWith(hint), qPrintable(box.text));
    QVERIFY2(box.frame.width() <= 1366 && box.frame.height() <= 768,
             qPrintable(QString("%1 x %2").arg(box.frame.width()).arg(box.frame.height())));
    // Wholly on the screen: its OK button can be reached.
    QVERIFY2(f.window->screen()->availableGeometry().contains(box.frame),
             qPrintable(QString("%1,%2 %3 x %4").arg(box.frame.x()).arg(box.frame.y()).arg(box.frame.width()).arg(box.frame.height())));
    QCOMPARE(box.parent, f.window.get());
    // Idle before the box was closed.
    QCOMPARE(box.state, QStringLiteral("stop off, action bar on, project on, exit on, running no, busy no"));
    if (!run)
        return;

    // The charts of what the run wrote, the bar at 0, and no time folder a
    // run could not start from.
    QVERIFY(child(*f.window, QStringLiteral("widgetPerformance"))->isEnabled());
    QVERIFY(child(*f.window, QStringLiteral("widgetResiduals"))->isEnabled());
    QCOMPARE(f.ui->statusBar->findChild<QProgressBar *>()->value(), 0);
    const QList<TimeFolder> times = listTimeFolders(f.folder);
    for (const char *field : {"U", "p_rgh", "alpha.water"})
        QVERIFY2(QFileInfo(f.path(times.last().name + "/" + field)).isFile(), qPrintable(times.last().name));
    // The start time is the case's own (setFields made it): a time the run wrote is whole.
    if (times.size() > 1)
        QVERIFY2(StepOutput::unfinishedFiles(f.path(times.last().name)).isEmpty(),
                 qPrintable(times.last().name + ": " + StepOutput::unfinishedFiles(f.path(times.last().name)).join(' ')));
    if (failure == Failure::Killed) {
        QVERIFY(times.last().time >= 0.02);
        QVERIFY2(GoldenFile::read(f.path("TIDlox.log")).contains("The failed run left "),
                 qPrintable(GoldenFile::read(f.path("TIDlox.log")).right(2000)));
    }

    // The case mended (the velocity as it was; a near end), Run again: it
    // starts from the last whole time and ends.
    if (failure == Failure::Diverging) {
        QVERIFY(GoldenFile::write(f.path("0.orig/U"), origU));
        QVERIFY(GoldenFile::write(f.path("0/U"), uField));
    } else {
        // In the file, as the vorticity was added: the window keeps a
        // controlDict changed on disk since it read it, so a Save of the
        // page would leave the end at 100 and the run would go on for hours.
        QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "endTime         100;",
                                            "endTime         " + QString::number(times.last().time + 0.01) + ";"));
    }
    const int boxes = watcher.boxes.size();
    QVERIFY2(f.step(f.ui->btnExecRun), qPrintable("the second run did not end: " + listTimeFolders(f.folder).last().name));
    QVERIFY(QTest::qWaitFor([&] { return watcher.boxes.size() > boxes; }, 10000));
    QCOMPARE(watcher.boxes.last().text, QStringLiteral("OK!! tiDlox End"));
}

// The obstacle's own surface chosen for a porous zone: Save warns (the zone

} // namespace FailedStepsKit

Q_DECLARE_METATYPE(FailedStepsKit::Failure)
