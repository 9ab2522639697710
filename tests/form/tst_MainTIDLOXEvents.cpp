// The main form driven with real mouse and keyboard events on a shown window
// built with setupUi: shortcuts, the slots connected by name, the docks'
// handles and the workflow tree's fixed width.

#include "MainTIDLOXForm.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

// One slot per connection the form makes by name, each noting its own name.
#define NAMED(slot) void slot() { calls << QStringLiteral(#slot); }
// The slot takes the signal's argument type only so that its signature matches the signal; the
// value is ignored and only the slot's name is recorded.
#define NAMED_ARG(slot, type) void slot(type) { calls << QStringLiteral(#slot); }

/// A window with the main window's by-name slots, which only record that they ran.
class SlotWindow : public QMainWindow
{
    Q_OBJECT

public:
    // setupUi connects the on_<object>_<signal> slots to the objects that exist when it runs, so
    // anything added to the window later is never connected this way.
    SlotWindow() { ui.setupUi(this); }
    Ui::MainTIDLOX ui;
    // Slot names in the order the slots ran. Showing the window already adds dock visibility
    // entries, so tests clear the list before the event they check.
    QStringList calls;

public slots:
    // Each name is on_, then an object name from the form, then a signal name; a slot is connected
    // only when an object with that name and a matching signal exist.
    NAMED(on_btnOptionsStartNew_clicked)
    NAMED(on_btnOptionsStartLoad_clicked)
    NAMED(on_btnLoadTutorials_clicked)
    NAMED(on_actionNew_triggered)
    NAMED(on_actionLoad_triggered)
    NAMED(on_actionSave_triggered)
    NAMED(on_actionSaveAll_triggered)
    NAMED(on_actionExit_triggered)
    NAMED(on_actionPreferences_triggered)
    NAMED(on_actionSetNamePatches_triggered)
    NAMED(on_actionAbout_triggered)
    NAMED(on_actionBrenmoor_triggered)
    NAMED_ARG(on_actionOutput_toggled, bool)
    NAMED_ARG(on_actionDomainViewer_toggled, bool)
    NAMED(on_btnNameProject_clicked)
    NAMED(on_btnSave_clicked)
    NAMED(on_btnSaveAll_clicked)
    NAMED(on_btnParaview_clicked)
    NAMED(on_btnExecStopSimulation_clicked)
    NAMED(on_btnExecCleanCase_clicked)
    NAMED(on_btnMesh_clicked)
    NAMED(on_btnNumSetup_clicked)
    NAMED(on_btnPreProcess_clicked)
    NAMED(on_btnNumSim_clicked)
    NAMED(on_btnPostProcess_clicked)
    NAMED(on_btnSnappyHexMesh_clicked)
    NAMED(on_btnBlockMesh_clicked)
    NAMED(on_btnImpGeo_clicked)
    NAMED(on_btnRefinement_clicked)
    NAMED(on_btnCastellatedMeshControls_clicked)
    NAMED(on_btnExtrudeMesh_clicked)
    NAMED(on_btnPatches_clicked)
    NAMED(on_btnFluidProp_clicked)
    NAMED(on_btnGravity_clicked)
    NAMED(on_btnWaveProp_clicked)
    NAMED(on_btnDynamicMeshDict_clicked)
    NAMED(on_btnTurb_clicked)
    NAMED(on_btnPorous_clicked)
    NAMED(on_btnMangroves_clicked)
    NAMED(on_btnInitFields_clicked)
    NAMED(on_btnFvSchemes_clicked)
    NAMED(on_btnFvSolution_clicked)
    NAMED(on_btnPrePunProbes_clicked)
    NAMED(on_btnPreLineProbes_clicked)
    NAMED(on_btnPreForces_clicked)
    NAMED(on_btnPrePress_clicked)
    NAMED(on_btnParameters_clicked)
    NAMED(on_btnSimulation_clicked)
    NAMED(on_btnPerformance_clicked)
    NAMED(on_btnResiduals_clicked)
    NAMED(on_btnPostPunProbes_clicked)
    NAMED(on_btnPostLineProbes_clicked)
    NAMED(on_btnPostForces_clicked)
    NAMED_ARG(on_chkTurb_stateChanged, int)
    NAMED_ARG(on_chkFreeSurface_stateChanged, int)
    NAMED_ARG(on_dockOutput_topLevelChanged, bool)
    NAMED_ARG(on_dockOutput_visibilityChanged, bool)
    NAMED_ARG(on_dockLog_topLevelChanged, bool)
    NAMED_ARG(on_dockLog_visibilityChanged, bool)
    NAMED_ARG(on_HSlider_X_valueChanged, int)
    NAMED_ARG(on_HSlider_Y_valueChanged, int)
    NAMED_ARG(on_HSlider_Z_valueChanged, int)
    // A button of this name is made only after setupUi.
    NAMED(on_btnLateArrival_clicked)
};

namespace {

/// Shows \a window on screen, active, so that shortcuts and clicks reach it.
bool showActive(QMainWindow &window, const QSize &size = QSize(1500, 1000))
{
    // The window is resized before it is shown, so its first layout already has the requested
    // size; workflowTreeKeepsItsWidth passes in 800 or 2500 wide windows.
    window.resize(size);
    window.show();
    // With no window manager on the test display, focus is asked for only
    // once the window is mapped.
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // The result is false when activation does not happen in time. Callers wrap this in QVERIFY,
    // so the test stops instead of sending keys to a window that is not active.
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

/// Enables \a widget and every parent, as a project does before a click.
void enableUpTo(QWidget *widget)
{
    // Walks from the widget up to the top level. A disabled parent would still block the click
    // even if the button itself is enabled.
    for (QWidget *w = widget; w; w = w->parentWidget())
        w->setEnabled(true);
}

// Finds a dock's title-bar button by object name. The result is null when the dock has no child
// with that name, and actionBarStaysPut treats that the same as a hidden button.
QAbstractButton *titleButton(QDockWidget *dock, const char *name)
{
    return dock->findChild<QAbstractButton *>(QLatin1String(name));
}

} // namespace

class tst_MainTIDLOXEvents : public QObject
{
    Q_OBJECT

private slots:
    void shortcutTriggersOnlyWhileEnabled_data();
    void shortcutTriggersOnlyWhileEnabled();
    void viewShortcutsToggle();
    void clickReachesSlotByName_data();
    void clickReachesSlotByName();
    void otherSignalsReachSlotsByName();
    void objectMadeAfterSetupIsNotConnected();
    void actionBarStaysPut();
    void outputDocksFloatAndClose_data();
    void outputDocksFloatAndClose();
    void workflowTreeKeepsItsWidth_data();
    void workflowTreeKeepsItsWidth();
};

// Each row gives an action's object name and the key sequence expected to trigger it.
void tst_MainTIDLOXEvents::shortcutTriggersOnlyWhileEnabled_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Save") << "actionSave" << QKeySequence(Qt::CTRL + Qt::Key_S);
    QTest::newRow("Save All") << "actionSaveAll" << QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_S);
    QTest::newRow("New Project") << "actionNew" << QKeySequence(Qt::CTRL + Qt::Key_N);
    QTest::newRow("Load Project") << "actionLoad" << QKeySequence(Qt::CTRL + Qt::Key_O);
    QTest::newRow("Exit") << "actionExit" << QKeySequence(Qt::CTRL + Qt::Key_Q);
    QTest::newRow("About") << "actionAbout" << QKeySequence(Qt::Key_F1);
    QTest::newRow("Output") << "actionOutput" << QKeySequence(Qt::Key_F9);
    QTest::newRow("Domain Viewer") << "actionDomainViewer" << QKeySequence(Qt::Key_F10);
}

void tst_MainTIDLOXEvents::shortcutTriggersOnlyWhileEnabled()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    SlotWindow window;
    QVERIFY(showActive(window));
    auto *target = window.findChild<QAction *>(action);
    QVERIFY(target);
    QSignalSpy triggered(target, &QAction::triggered);

    // The first press must emit triggered exactly once. After the action is disabled, the same
    // keys must leave the count at 1.
    QTest::keySequence(&window, keys);
    QCOMPARE(triggered.count(), 1);

    target->setEnabled(false);
    QTest::keySequence(&window, keys);
    QCOMPARE(triggered.count(), 1);
}

// F9 and F10 toggle checkable actions. Pressing F9 a second time unchecks Output and leaves Domain
// Viewer checked.
void tst_MainTIDLOXEvents::viewShortcutsToggle()
{
    SlotWindow window;
    QVERIFY(showActive(window));
    QTest::keyClick(&window, Qt::Key_F9);
    QTest::keyClick(&window, Qt::Key_F10);
    QVERIFY(window.ui.actionOutput->isChecked());
    QVERIFY(window.ui.actionDomainViewer->isChecked());
    QTest::keyClick(&window, Qt::Key_F9);
    QVERIFY(!window.ui.actionOutput->isChecked());
    QVERIFY(window.ui.actionDomainViewer->isChecked());
    // Only the _toggled entries are compared, so other slots recorded while the window is shown do
    // not matter. Their order must follow the three key presses.
    QCOMPARE(window.calls.filter(QStringLiteral("_toggled")),
             QStringList({"on_actionOutput_toggled", "on_actionDomainViewer_toggled", "on_actionOutput_toggled"}));
}

void tst_MainTIDLOXEvents::clickReachesSlotByName_data()
{
    QTest::addColumn<QString>("button");
    // Every push button that has a clicked slot in SlotWindow. Each name becomes its own data row.
    const char *const buttons[] = {
        "btnOptionsStartNew", "btnOptionsStartLoad", "btnLoadTutorials", "btnNameProject", "btnSave", "btnSaveAll",
        "btnParaview", "btnExecStopSimulation", "btnExecCleanCase", "btnMesh", "btnNumSetup", "btnPreProcess",
        "btnNumSim", "btnPostProcess", "btnSnappyHexMesh", "btnBlockMesh", "btnImpGeo", "btnRefinement",
        "btnCastellatedMeshControls", "btnExtrudeMesh", "btnPatches", "btnFluidProp", "btnGravity", "btnWaveProp",
        "btnDynamicMeshDict", "btnTurb", "btnPorous", "btnMangroves", "btnInitFields", "btnFvSchemes", "btnFvSolution",
        "btnPrePunProbes", "btnPreLineProbes", "btnPreForces", "btnPrePress", "btnParameters", "btnSimulation",
        "btnPerformance", "btnResiduals", "btnPostPunProbes", "btnPostLineProbes", "btnPostForces"};
    for (const char *name : buttons)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_MainTIDLOXEvents::clickReachesSlotByName()
{
    QFETCH(QString, button);
    SlotWindow window;
    QVERIFY(showActive(window));
    auto *target = window.findChild<QPushButton *>(button);
    QVERIFY(target);
    enableUpTo(target);
    // Scrolls the option panel until the button is inside its viewport. QTRY_VERIFY then waits
    // until the button reports itself visible before it is clicked.
    window.ui.dockPanelOptions->ensureWidgetVisible(target);
    QTRY_VERIFY(target->isVisible());

    // Showing the window already told the docks' slots they became visible.
    window.calls.clear();
    QTest::mouseClick(target, Qt::LeftButton);
    // The list must hold exactly one entry. For example, the row "btnMesh" must give only
    // "on_btnMesh_clicked", and any second slot fired by the click would fail the comparison.
    QCOMPARE(window.calls, QStringList(QStringLiteral("on_") + button + QStringLiteral("_clicked")));
}

void tst_MainTIDLOXEvents::otherSignalsReachSlotsByName()
{
    SlotWindow window;
    QVERIFY(showActive(window));
    const Ui::MainTIDLOX &ui = window.ui;
    window.calls.clear();
    // A click on a checkbox changes its state, and that fires stateChanged.
    QTest::mouseClick(ui.chkTurb, Qt::LeftButton);
    window.ui.dockPanelOptions->ensureWidgetVisible(ui.chkFreeSurface);
    QTRY_VERIFY(ui.chkFreeSurface->isVisible());
    // chkFreeSurface may lie below the scrolled area, so it is scrolled into view before it is
    // clicked.
    QTest::mouseClick(ui.chkFreeSurface, Qt::LeftButton);
    // Tabs on the Output dock's pages are not by name; the sliders are.
    ui.HSlider_X->setFocus();
    QTest::keyClick(ui.HSlider_X, Qt::Key_Right);
    ui.HSlider_Y->setFocus();
    QTest::keyClick(ui.HSlider_Y, Qt::Key_Right);
    ui.HSlider_Z->setFocus();
    QTest::keyClick(ui.HSlider_Z, Qt::Key_Left);
    QCOMPARE(window.calls, QStringList({"on_chkTurb_stateChanged", "on_chkFreeSurface_stateChanged",
                                        "on_HSlider_X_valueChanged", "on_HSlider_Y_valueChanged",
                                        "on_HSlider_Z_valueChanged"}));

    // Menu entries without shortcuts, chosen from their menus.
    window.calls.clear();
    // trigger() emits triggered directly, without opening any menu.
    for (QAction *action : {ui.actionPreferences, ui.actionSetNamePatches, ui.actionBrenmoor})
        action->trigger();
    QCOMPARE(window.calls, QStringList({"on_actionPreferences_triggered", "on_actionSetNamePatches_triggered",
                                        "on_actionBrenmoor_triggered"}));
}

void tst_MainTIDLOXEvents::objectMadeAfterSetupIsNotConnected()
{
    SlotWindow window;
    // The button is created before the window is shown but after the constructor's setupUi. Its
    // name matches the on_btnLateArrival_clicked slot, yet clicking it must record nothing.
    auto *late = new QPushButton(QStringLiteral("late"), window.ui.widgetInputData);
    late->setObjectName(QStringLiteral("btnLateArrival"));
    // Placed at a fixed position inside its parent, so it has a spot that can be clicked.
    late->move(10, 10);
    QVERIFY(showActive(window));
    window.calls.clear();
    QTest::mouseClick(late, Qt::LeftButton);
    QVERIFY(window.calls.isEmpty());
}

void tst_MainTIDLOXEvents::actionBarStaysPut()
{
    SlotWindow window;
    QVERIFY(showActive(window));
    QDockWidget *bar = window.ui.dockBtns;
    // The action bar must sit in the top dock area. Its close and float buttons may be missing or
    // hidden, but neither may be visible.
    QCOMPARE(window.dockWidgetArea(bar), Qt::TopDockWidgetArea);
    for (const char *handle : {"qt_dockwidget_closebutton", "qt_dockwidget_floatbutton"}) {
        QAbstractButton *button = titleButton(bar, handle);
        QVERIFY(!button || !button->isVisible());
    }

    // A double-click and a long drag on its top edge, where a title bar would be.
    const QPoint edge(bar->width() / 2, 2);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, edge);
    QTest::mousePress(bar, Qt::LeftButton, {}, edge);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(bar, edge + QPoint(0, step * 40));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, edge + QPoint(0, 400));
    // Gives time for any pending dock changes to take effect before the checks below.
    QTest::qWait(50);
    QVERIFY(!bar->isFloating());
    QVERIFY(bar->isVisible());
    QCOMPARE(window.dockWidgetArea(bar), Qt::TopDockWidgetArea);
}

void tst_MainTIDLOXEvents::outputDocksFloatAndClose_data()
{
    QTest::addColumn<QString>("dock");
    QTest::addColumn<int>("area");
    // The area is stored as an int, so the enum can be compared directly with QCOMPARE.
    QTest::newRow("Output") << "dockOutput" << int(Qt::RightDockWidgetArea);
    QTest::newRow("Message output") << "dockLog" << int(Qt::BottomDockWidgetArea);
}

void tst_MainTIDLOXEvents::outputDocksFloatAndClose()
{
    QFETCH(QString, dock);
    QFETCH(int, area);
    SlotWindow window;
    QVERIFY(showActive(window));
    auto *target = window.findChild<QDockWidget *>(dock);
    QVERIFY(target);
    // For example "on_dockOutput", followed below by _topLevelChanged or _visibilityChanged.
    const QString slotPrefix = QStringLiteral("on_") + dock;

    QAbstractButton *floatButton = titleButton(target, "qt_dockwidget_floatbutton");
    QVERIFY(floatButton && floatButton->isVisible());
    QTest::mouseClick(floatButton, Qt::LeftButton);
    QTRY_VERIFY(target->isFloating());
    QVERIFY(window.calls.contains(slotPrefix + QStringLiteral("_topLevelChanged")));

    // Docked again, a drag on its title bar does not carry it to another area.
    target->setFloating(false);
    QTRY_COMPARE(int(window.dockWidgetArea(target)), area);
    // The drag starts 8 px down from the top, a third of the way across the title bar. It moves 60
    // px left and 30 px up per step, ending 600 px left and 300 px up, and the dock must still be
    // in the same area afterwards.
    const QPoint title(target->width() / 3, 8);
    QTest::mousePress(target, Qt::LeftButton, {}, title);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(target, title + QPoint(-step * 60, -step * 30));
    QTest::mouseRelease(target, Qt::LeftButton, {}, title + QPoint(-600, -300));
    QTest::qWait(50);
    QCOMPARE(int(window.dockWidgetArea(target)), area);

    // Cleared so that visibility entries recorded when the window was shown cannot satisfy the
    // check after the close.
    window.calls.clear();
    QAbstractButton *closeButton = titleButton(target, "qt_dockwidget_closebutton");
    QVERIFY(closeButton && closeButton->isVisible());
    QTest::mouseClick(closeButton, Qt::LeftButton);
    QTRY_VERIFY(!target->isVisible());
    QVERIFY(window.calls.contains(slotPrefix + QStringLiteral("_visibilityChanged")));
}

void tst_MainTIDLOXEvents::workflowTreeKeepsItsWidth_data()
{
    QTest::addColumn<int>("windowWidth");
    // A narrow window and a wide one. The tree must be exactly 200 px wide in both.
    QTest::newRow("800 wide") << 800;
    QTest::newRow("2500 wide") << 2500;
}

void tst_MainTIDLOXEvents::workflowTreeKeepsItsWidth()
{
    QFETCH(int, windowWidth);
    SlotWindow window;
    QVERIFY(showActive(window, QSize(windowWidth, 700)));
    QScrollArea *tree = window.ui.dockPanelOptions;
    QCOMPARE(tree->width(), 200);

    // Taller than its area, so it scrolls; only ever up and down.
    QTRY_VERIFY(tree->verticalScrollBar()->isVisible());
    QVERIFY(!tree->horizontalScrollBar()->isVisible());
    const QPoint inside = tree->viewport()->rect().center();
    // An angleDelta of (0, -120) is one wheel notch downward. It is sent straight to the viewport,
    // which must raise the vertical scroll value above 0.
    QWheelEvent down(inside, tree->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tree->viewport(), &down);
    QVERIFY(tree->verticalScrollBar()->value() > 0);
    // A horizontal notch of -120. The horizontal scroll value must stay at 0 and the tree's width
    // must stay at 200.
    QWheelEvent sideways(inside, tree->viewport()->mapToGlobal(inside), QPoint(), QPoint(-120, 0), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tree->viewport(), &sideways);
    QCOMPARE(tree->horizontalScrollBar()->value(), 0);
    QCOMPARE(tree->width(), 200);
}

// QTEST_MAIN creates the application and runs each private slot as a test, using the matching
// _data slot for its rows. The .moc include is needed because Q_OBJECT classes are declared in
// this .cpp file.
QTEST_MAIN(tst_MainTIDLOXEvents)
#include "tst_MainTIDLOXEvents.moc"
