#pragma once

// A user at the main window of a new flume project, by clicks, with Debian's
// real OpenFOAM: the kit of the suites that make a flume and run it.

#include "FileChooserRecorder.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "PanelFixture.h"

#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtTest>

#include <algorithm>
#include <memory>

/// A user at the main window; its folder is kept when the test fails.
struct FlumeJourney
{
    using Access = MainTIDLOXTestAccess;

    /// \a stepTimeoutMs: how long step() waits for the longest step of the suite.
    explicit FlumeJourney(int stepTimeoutMs) : stepTimeoutMs(stepTimeoutMs) {}
    ~FlumeJourney()
    {
        user.reset();
        window.reset();
        dir.setAutoRemove(!QTest::currentTestFailed());
    }

    /// The window, with no project yet.
    bool open()
    {
        window = Access::makeWindow(dir.filePath(QStringLiteral("recentProject.dat")));
        if (!window)
            return false;
        ui = Access::form(*window);
        user = std::make_unique<PanelFixture>(window.get(), ui);
        folder = dir.filePath(QStringLiteral("flume"));
        return true;
    }
    /// New Project "flume" by clicks, the OpenFOAM folder chosen on its
    /// preferences page (not saved yet).
    bool newProject()
    {
        if (!Access::newProjectByClicks(*window, files, dir.path(), QStringLiteral("flume")))
            return false;
        files.answer(PanelFixture::testOpenFoam());
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOpenFoamPreferences")), Qt::LeftButton);
        return true;
    }
    /// The window, a new project and its OpenFOAM folder, saved.
    bool start()
    {
        if (!open() || !newProject())
            return false;
        QTest::mouseClick(ui->btnSave, Qt::LeftButton);
        return true;
    }

    QString path(const QString &relative) const { return folder + QLatin1Char('/') + relative; }
    MessageRecorder &messages() { return user->messages; }
    /// Clicks \a button and waits for its step: true when it ended with "OK!! <ended> End".
    bool step(QPushButton *button, const QString &ended)
    {
        const int boxes = messages().boxes.size();
        QTest::mouseClick(button, Qt::LeftButton);
        const QList<ClassProcess *> panels = {Access::mesh(*window), Access::numericalSetup(*window),
                                              Access::numericalSimulation(*window)};
        const bool done = QTest::qWaitFor(
            [&] { return std::none_of(panels.cbegin(), panels.cend(), [](auto *p) { return p->isStepRunning(); }); },
            stepTimeoutMs);
        const QStringList shown = messages().texts().mid(boxes);
        return done && !shown.isEmpty() && shown.last() == "OK!! " + ended + " End";
    }
    /// The boxes and the end of the log, for a failed step's message (kept
    /// alive by the caller's full expression, unlike a qPrintable returned);
    /// says so when the project's folder is gone, whose files the window
    /// then reports missing one by one.
    QByteArray failure()
    {
        const QString gone = QFileInfo(folder).isDir() ? QString() : "The project folder " + folder + " is gone.\n";
        return (gone + messages().texts().join('\n') + GoldenFile::read(path("TIDlox.log")).right(4000)).toLocal8Bit();
    }
    bool typeRows(const QList<std::pair<QString, QString>> &rows)
    {
        for (const auto &[row, value] : rows) {
            if (!user->typeValue(row, value)) {
                qWarning("row %s", qPrintable(row));
                return false;
            }
        }
        return true;
    }
    /// Each "row=choice" picked in its combo.
    bool pickRows(const QStringList &choices)
    {
        for (const QString &choice : choices) {
            if (!user->pickCombo(choice.section('=', 0, 0), choice.section('=', 1))) {
                qWarning("row %s", qPrintable(choice));
                return false;
            }
        }
        return true;
    }
    /// Numerical Simulation > Simulation: parallel in two pieces along x, Save.
    bool inTwoPieces()
    {
        if (!Access::clickRow(*window, QStringLiteral("btnSimulation"))
            || !user->pickCombo(QStringLiteral("Execution Type"), QStringLiteral("Parallel"))
            || !typeRows({{"Execution Type/Decompose X", "2"}, {"Execution Type/Decompose Y", "1"},
                          {"Execution Type/Decompose Z", "1"}}))
            return false;
        QTest::mouseClick(ui->btnSave, Qt::LeftButton);
        return true;
    }
    /// Edit > Set Name Patches: each role on the patch of \a patches at its place.
    bool setRoles(const QStringList &roles, const QStringList &patches)
    {
        if (!Access::chooseMenuEntry(*window, QStringLiteral("menuEdit"), QStringLiteral("actionSetNamePatches")))
            return false;
        QMainWindow *dialog = Access::namePatchesWindow(*window);
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return false;
        auto *roleTree = dialog->findChild<QTreeWidget *>(QStringLiteral("treeNamePatches"));
        for (int i = 0; i < roles.size(); ++i) {
            if (!Access::choosePatchRole(roleTree, roles.at(i), patches.at(i))) {
                qWarning("role %s", qPrintable(roles.at(i)));
                return false;
            }
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk_NamePatches")), Qt::LeftButton);
        // The main window is active again, as a window manager makes it once
        // the dialog has gone (Xvfb has none): the editors need the focus.
        return !dialog->isVisible() && PanelFixture::activate(window.get());
    }
    /// A piston flume of two blocks, x 0 to 1 m where the mesh moves and 1 to
    /// 4 m, 0.7 m high: by clicks on the pages, blockMesh, the patch roles,
    /// the piston on the inlet and shallow-water absorption on the outlet,
    /// the wave of the wave page, still water \a depth deep, setFields.
    struct Piston
    {
        QString cellsMain = QStringLiteral("20");    ///< along x, x 0 to 1 m, where the mesh moves
        QString cellsDynamic = QStringLiteral("60"); ///< along x, x 1 to 4 m
        QString cellsHigh = QStringLiteral("40");
        double height = 0.05;
        double period = 1.5;
        double ramp = 1;
        double depth = 0.25;
    };
    bool makePistonFlume(const Piston &piston)
    {
        const auto said = [](bool ok, const char *what) {
            if (!ok)
                qWarning("piston flume: %s", what);
            return ok;
        };
        // Mesh > BlockMesh: the two blocks, each showing its own length.
        if (!said(Access::clickRow(*window, QStringLiteral("btnBlockMesh")) && pickRows({"Space Mesh=2D", "Type Mesh=dynamic"})
                      && typeRows({{"Mesh main/Xmax", "4"}, {"Mesh main/Zmax", "0.7"}, {"Mesh main/Ymax", "0.1"},
                                   {"Mesh main/Nx", piston.cellsMain}, {"Mesh main/Nz", piston.cellsHigh},
                                   {"Mesh dynamic/X", "1"}, {"Mesh dynamic/Nx", piston.cellsDynamic},
                                   {"Mesh dynamic/Nz", piston.cellsHigh}}),
                  "block mesh page")
            || !said(user->row(QStringLiteral("Mesh main"))->text(DataTree.value) == QStringLiteral("x from 0 to 1 m")
                         && user->row(QStringLiteral("Mesh dynamic"))->text(DataTree.value)
                                == QStringLiteral("x from 1 to 4 m"),
                     "the blocks' lengths"))
            return false;
        QTest::mouseClick(ui->btnSave, Qt::LeftButton);
        if (!said(step(ui->btnExecBlockMesh, "blockMesh"), "blockMesh")
            || !said(setRoles({"inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1", "bottom2", "top1", "top2"},
                              {"inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1", "bottom2", "top1",
                               "top2"}),
                     "patch roles"))
            return false;

        // Mesh > Patches: the piston, the absorbing outlet, the floor, the open top.
        QStringList conditions = {"inlet/U=movingWallVelocity", "inlet/pointDisplacement=waveMaker",
                                  "inlet/pointDisplacement/motionType=piston", "outlet/U=waveVelocity",
                                  "outlet/pointDisplacement=fixedValue"};
        for (const QString floor : {"bottom1", "bottom2"})
            conditions << floor + "/U=fixedValue";
        conditions << "bottom1/pointDisplacement=zeroGradient" << "bottom2/pointDisplacement=fixedValue";
        for (const QString top : {"top1", "top2"})
            conditions << top + "/alpha.water=inletOutlet" << top + "/U=pressureInletOutletVelocity"
                       << top + "/p_rgh=totalPressure";
        conditions << "top1/pointDisplacement=zeroGradient" << "top2/pointDisplacement=fixedValue";
        for (const QString patch : {"inlet", "outlet", "bottom1", "bottom2"})
            conditions << patch + "/p_rgh=fixedFluxPressure" << patch + "/alpha.water=zeroGradient";
        if (!said(Access::clickRow(*window, QStringLiteral("btnPatches")) && pickRows(conditions), "patches"))
            return false;
        QTest::mouseClick(ui->btnSave, Qt::LeftButton);

        // Numerical Setup > Wave Properties: the paddle's wave and depth, the absorption.
        if (!said(Access::clickRow(*window, QStringLiteral("btnWaveProp")) && user->clickCheck(QStringLiteral("waveGeneration"))
                      && typeRows({{"waveGeneration/wavePeriod", QString::number(piston.period)},
                                   {"waveGeneration/waveHeight", QString::number(piston.height)},
                                   {"waveGeneration/rampTime", QString::number(piston.ramp)}})
                      && user->clickCheck(QStringLiteral("waveGeneration/waterDepth"))
                      && typeRows({{"waveGeneration/waterDepth/waterDepth", QString::number(piston.depth)}})
                      && user->clickCheck(QStringLiteral("waveAbsorption"))
                      && pickRows({"waveAbsorption/patch=outlet"}),
                  "wave page"))
            return false;
        QTest::mouseClick(ui->btnSave, Qt::LeftButton);
        const QString paddle = GoldenFile::read(path(QStringLiteral("0.orig/pointDisplacement")));
        for (const QString &setting :
             {"wavePeriod      " + QString::number(piston.period) + ";", "waveHeight      " + QString::number(piston.height) + ";",
              "rampTime        " + QString::number(piston.ramp) + ";", "initialDepth    " + QString::number(piston.depth) + ";",
              QStringLiteral("motionType      piston;")}) {
            if (!said(paddle.contains(setting), qPrintable("paddle lacks " + setting + "\n" + paddle)))
                return false;
        }

        // Initial Fields: the still water, then setFields.
        if (!said(Access::clickRow(*window, QStringLiteral("btnInitFields"))
                      && typeRows({{"water/box xMin", "-1"}, {"water/box xMax", "5"}, {"water/box yMin", "-1"},
                                   {"water/box yMax", "1"}, {"water/box zMin", "-1"},
                                   {"water/box zMax", QString::number(piston.depth)}}),
                  "initial fields"))
            return false;
        QTest::mouseClick(ui->btnSave, Qt::LeftButton);
        return said(step(ui->btnExecSetFields, "setFields"), "setFields");
    }

    /// Preprocess > LineProbes: one line probe (x, y, zmin, zmax, points)
    /// that samples the water, Save.
    bool addFreeSurfaceProbe(const QStringList &line)
    {
        // A refused click names its step and what the window showed then.
        const auto said = [this](bool ok, const QString &what) {
            if (!ok)
                qWarning("free-surface probe: %s; window %s, focus %s, table: %s", qPrintable(what),
                         window->isActiveWindow() ? "active" : "inactive",
                         QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none",
                         qPrintable(user->tableRows().join(QStringLiteral(" / "))));
            return ok;
        };
        if (!said(Access::clickRow(*window, QStringLiteral("btnPreLineProbes")), QStringLiteral("line-probe row"))
            || !said(user->clickRowButton("Add Row"), QStringLiteral("Add Row")))
            return false;
        for (int column = 0; column < line.size(); ++column) {
            if (!said(user->typeCell(0, column, line.at(column)), QStringLiteral("cell %1").arg(column)))
                return false;
        }
        if (!said(user->clickPageCheck("chkFieldsAlphaWater"), QStringLiteral("alpha.water box")))
            return false;
        QTest::mouseClick(ui->btnSave, Qt::LeftButton);
        return true;
    }

    /// The points of the first series of the chart shown in the central area.
    QVector<QPointF> chartPoints() const
    {
        const auto *view = ui->widgetMainData->findChild<QtCharts::QChartView *>();
        const auto *series = view ? qobject_cast<QtCharts::QXYSeries *>(view->chart()->series().value(0)) : nullptr;
        return series ? series->pointsVector() : QVector<QPointF>();
    }

    QTemporaryDir dir;
    FileChooserRecorder files;
    std::unique_ptr<MainTIDLOX> window;
    Ui::MainTIDLOX *ui = nullptr;
    std::unique_ptr<PanelFixture> user;
    QString folder;
    const int stepTimeoutMs;
};
