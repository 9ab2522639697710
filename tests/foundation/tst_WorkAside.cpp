#include "WorkAside.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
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
    void quickWorkShowsNoNotice();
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

void tst_WorkAside::quickWorkShowsNoNotice()
{
    QWidget window;
    int ran = 0;
    WorkAside::run(&window, QStringLiteral("Reading"), [&] { ++ran; });
    QCOMPARE(ran, 1);
    QVERIFY(window.findChildren<QDialog *>().isEmpty());
}

QTEST_MAIN(tst_WorkAside)
#include "tst_WorkAside.moc"
