#include "WorkAside.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>

class tst_WorkAside : public QObject
{
    Q_OBJECT

private slots:
    void windowAnswersWhileWorkRuns();
    void keysGivenMeanwhileAreTakenAfter();
    void quickWorkShowsNoNotice();
    void cancelledFromTheNotice_data();
    void cancelledFromTheNotice();
};

// A 20 ms timer keeps firing while the work sleeps on its helper thread, the
// notice names the work, and a click given meanwhile reaches no button.
void tst_WorkAside::windowAnswersWhileWorkRuns()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Add Row"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int clicked = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicked; });

    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    QString notice;
    QTimer::singleShot(WorkAside::NoticeAfterMs + 200, [&] {
        for (QDialog *dialog : window.findChildren<QDialog *>()) {
            if (dialog->isVisible())
                notice = dialog->findChild<QLabel *>()->text();
        }
        QTest::mouseClick(button, Qt::LeftButton);
    });
    std::atomic<bool> workThread{false};
    clock.start();
    tick.start(20);
    WorkAside::run(&window, QStringLiteral("Reading reef.stl"), [&] {
        workThread = QThread::currentThread() != qApp->thread();
        QThread::msleep(WorkAside::NoticeAfterMs + 600);
    });
    const qint64 took = clock.elapsed();
    tick.stop();

    QVERIFY(workThread);
    QVERIFY(took >= WorkAside::NoticeAfterMs + 600);
    // Timers are not exact on a busy machine; a frozen window would show the whole second.
    QVERIFY2(longestGap < 500, qPrintable(QString::number(longestGap)));
    QCOMPARE(notice, QStringLiteral("Reading reef.stl"));
    QCOMPARE(clicked, 0);
    QVERIFY(!QApplication::overrideCursor());
    for (QDialog *dialog : window.findChildren<QDialog *>())
        QVERIFY(!dialog->isVisible());

    // Input goes through again afterwards.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked, 1);
}

// Ctrl+S and typing while the work runs reach nothing meanwhile, and are
// taken when it ended, in order: the save runs once, the text is typed.
// A disabled action takes no replayed shortcut, as it takes no key.
void tst_WorkAside::keysGivenMeanwhileAreTakenAfter()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *save = new QAction(QStringLiteral("Save"), &window);
    save->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_S));
    auto *exit = new QAction(QStringLiteral("Exit"), &window);
    exit->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_Q));
    window.addActions({save, exit});
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QStringList taken;
    connect(save, &QAction::triggered, [&] { taken.append(QStringLiteral("save, field \"") + field->text() + "\""); });
    connect(exit, &QAction::triggered, [&] { taken.append(QStringLiteral("exit")); });

    QStringList duringWork;
    bool noticeUp = false;
    // Given while the notice is up, as a user waiting on it does.
    QTimer::singleShot(WorkAside::NoticeAfterMs + 200, [&] {
        for (QDialog *dialog : window.findChildren<QDialog *>())
            noticeUp = noticeUp || dialog->isVisible();
        QTest::keyClicks(field, QStringLiteral("ab"));
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        // Disabled before the work ends: the shortcut held for it goes nowhere.
        exit->setEnabled(false);
        duringWork = taken;
        duringWork.append(field->text());
    });
    WorkAside::run(&window, QStringLiteral("Preparing reef for the 3D view"),
                   [] { QThread::msleep(WorkAside::NoticeAfterMs + 600); });

    QVERIFY(noticeUp);
    QCOMPARE(duringWork, QStringList(QString()));
    QTRY_COMPARE(taken, QStringList(QStringLiteral("save, field \"ab\"")));
    QCOMPARE(field->text(), QStringLiteral("ab"));
    // Nothing is given twice.
    QTest::qWait(100);
    QCOMPARE(taken.size(), 1);
    // The window kept its focus, and keys go straight through again.
    QVERIFY(window.isActiveWindow());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(taken.size(), 2);
}

void tst_WorkAside::quickWorkShowsNoNotice()
{
    QWidget window;
    int ran = 0;
    WorkAside::run(&window, QStringLiteral("Reading"), [&] { ++ran; });
    QCOMPARE(ran, 1);
    QVERIFY(window.findChildren<QDialog *>().isEmpty());
}

void tst_WorkAside::cancelledFromTheNotice_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("its Cancel button clicked") << "click";
    QTest::newRow("Escape pressed") << "escape";
    QTest::newRow("the notice closed") << "close";
    QTest::newRow("not cancelled") << "";
}

// Work the user may cancel ends soon after the notice's Cancel, Escape or
// closing the notice, and says so; a click on the window meanwhile still
// reaches nothing, and work left alone ends as it would.
void tst_WorkAside::cancelledFromTheNotice()
{
    QFETCH(QString, how);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Add Row"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int clicked = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicked; });

    QTimer::singleShot(WorkAside::NoticeAfterMs + 200, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QDialog *notice = nullptr;
        for (QDialog *dialog : window.findChildren<QDialog *>()) {
            if (dialog->isVisible())
                notice = dialog;
        }
        if (!notice)
            return;
        if (how == QLatin1String("click"))
            QTest::mouseClick(notice->findChild<QPushButton *>(), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&window, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            notice->close();
    });
    std::atomic<bool> sawCancel{false};
    QElapsedTimer clock;
    clock.start();
    const bool ended = WorkAside::runCancellable(&window, QStringLiteral("Reading what the case makes OpenFOAM run"),
                                                 [&](const std::atomic_bool &cancelled) {
                                                     while (!cancelled && clock.elapsed() < 2000)
                                                         QThread::msleep(10);
                                                     sawCancel = cancelled.load();
                                                 });
    QCOMPARE(ended, how.isEmpty());
    QCOMPARE(sawCancel.load(), !how.isEmpty());
    // Ended at the cancel, not when the work would have.
    if (!how.isEmpty())
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(clicked, 0);
    for (QDialog *dialog : window.findChildren<QDialog *>())
        QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(tst_WorkAside)
#include "tst_WorkAside.moc"
