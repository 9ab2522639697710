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
    /// alive by the caller's full expression, unlike a qPrintable returned).
    QByteArray failure()
    {
        return (messages().texts().join('\n') + GoldenFile::read(path("TIDlox.log")).right(4000)).toLocal8Bit();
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
        window->activateWindow();
        return !dialog->isVisible() && QTest::qWaitForWindowActive(window.get());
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
