/*
 * Checks how SupportFunctions reaches MessageSink. With no sink installed, a question answers no
 * and every box is refused with a warning that names its text. A MessageRecorder installed for a
 * scope receives each box with its title and icon, its answers drive questions, and the refusing
 * sink returns when it is destroyed. The tests also cover choose on a sink that only knows yes and
 * no, and msgError called at the same time from several worker threads.
 */
#include "MessageRecorder.h"
#include "SupportFunctions.h"

#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

// The sink is reached from the GUI thread and, by mistake or by design, from
// worker threads; a GUI-less build (QTEST_GUILESS_MAIN: any widget would
// abort) proves the interface needs none.
class tst_MessageSink : public QObject
{
    Q_OBJECT

private slots:
    void withoutSinkMessagesAreRefusedLoudly();
    void installedSinkReceivesEveryBoxAndRestores();
    void callsFromManyThreadsAreAllRecorded();
    void choiceAskedOfASinkThatOnlyShows();
};

void tst_MessageSink::withoutSinkMessagesAreRefusedLoudly()
{
    SupportFunctions support;
    // ignoreMessage must come before the call. Its pattern expects "refused" and then the message
    // text in the warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused.*Are you sure\\?")));
    QVERIFY(!support.msgQuestion(QStringLiteral("Are you sure?")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused.*ERROR!! disk full")));
    // An error box is sent with the "ERROR!! " prefix, which the warning shows.
    support.msgError(QStringLiteral("disk full"));
}

void tst_MessageSink::installedSinkReceivesEveryBoxAndRestores()
{
    SupportFunctions support;
    {
        MessageRecorder recorder;
        // The recorder answers questions from this list, so the first question gets yes.
        recorder.answers = {true};
        QVERIFY(support.msgQuestion(QStringLiteral("Save?")));
        support.msgWarning(QStringLiteral("careful"));
        QCOMPARE(recorder.texts(), QStringList({QStringLiteral("Save?"), QStringLiteral("WARNING!! careful")}));
        // Box 1 is the warning. Its title and icon are recorded with it.
        QCOMPARE(recorder.boxes.at(1).title, QStringLiteral("TIDLOX"));
        QCOMPARE(recorder.boxes.at(1).icon, MessageSink::Warning);
    }
    // The recorder is gone: the refusing sink answers again.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    QVERIFY(!support.msgQuestion(QStringLiteral("Save?")));
}

// A sink that knows only yes and no asks the first, safest choice: a no, or
// no sink at all, never takes another.
void tst_MessageSink::choiceAskedOfASinkThatOnlyShows()
{
    struct YesNo : MessageSink
    {
        // Records the text only for a Question box and answers every box with the preset yes.
        bool show(const QString &, const QString &text, Icon icon) override
        {
            asked = icon == Question ? text : QString();
            return yes;
        }
        bool yes = false;
        QString asked;
    } sink;
    const QStringList choices = {QStringLiteral("Remove them and run"), QStringLiteral("Carry omega")};
    sink.yes = true;
    // choose asks one question about the first choice: the text, a blank line, then the choice
    // with "?". Yes picks index 0.
    QCOMPARE(sink.choose(QStringLiteral("TIDLOX"), QStringLiteral("Later times stand."), choices), 0);
    QCOMPARE(sink.asked, QStringLiteral("Later times stand.\n\nRemove them and run?"));
    sink.yes = false;
    // No returns -1; the second choice is never offered.
    QCOMPARE(sink.choose(QStringLiteral("TIDLOX"), QStringLiteral("Later times stand."), choices), -1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused.*Later times stand")));
    // current() with no sink installed is the refusing sink, which answers -1 and warns.
    QCOMPARE(MessageSink::current().choose(QStringLiteral("TIDLOX"), QStringLiteral("Later times stand."), choices), -1);
}

void tst_MessageSink::callsFromManyThreadsAreAllRecorded()
{
    MessageRecorder recorder;
    const int threads = 4;
    const int perThread = 200;
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < threads; ++t) {
        // Each thread captures t by value and makes its own SupportFunctions, so all 800 calls (4
        // × 200) go through the one recorder installed above.
        workers.emplace_back(QThread::create([t] {
            SupportFunctions support;
            for (int i = 0; i < perThread; ++i)
                support.msgError(QStringLiteral("%1-%2").arg(t).arg(i));
        }));
        workers.back()->start();
    }
    for (auto &worker : workers)
        QVERIFY(worker->wait(30000));
    QCOMPARE(recorder.boxes.size(), threads * perThread);
    // The last message of the last thread must be there, prefix and all.
    QVERIFY(recorder.texts().contains(QStringLiteral("ERROR!! 3-199")));
}

QTEST_GUILESS_MAIN(tst_MessageSink)
#include "tst_MessageSink.moc"
