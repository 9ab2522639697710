// Leaving the open project by mouse and keyboard in the main window: Exit,
// Ctrl+Q and the frame's close button, asked when something is unsaved or a
// step runs.
#include "CommandsSession.h"

#include <QtTest>

namespace {

/// The question on leaving with one unsaved page.
const QString UnsavedQuestion =
    QStringLiteral("These pages have changes that are not saved:\n    %1\n\nSave them before TIDLOX closes?");

} // namespace

class tst_MainTIDLOXClosing : public QObject
{
    Q_OBJECT

private slots:
    void exitAndCloseAskWhenUnsaved_data();
    void exitAndCloseAskWhenUnsaved();
    void closingDuringAStepStopsIt();
};

void tst_MainTIDLOXClosing::exitAndCloseAskWhenUnsaved_data()
{
    QTest::addColumn<QString>("road"); // "Exit": File > Exit; "Ctrl+Q"; "frame": the window closed
    QTest::addColumn<QString>("edit"); // "none", "gravity" or "preferences"
    QTest::addColumn<int>("answer");   // MessageSink::SaveChoice
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    for (const QString road : {"Exit", "Ctrl+Q", "frame"}) {
        const QByteArray name = road.toUtf8();
        QTest::newRow(name + ", nothing unsaved") << road << "none" << int(MessageSink::Cancel) << false << true;
        QTest::newRow(name + ", gravity edited, Cancel") << road << "gravity" << int(MessageSink::Cancel) << true << false;
        QTest::newRow(name + ", gravity edited, Discard") << road << "gravity" << int(MessageSink::Discard) << true << true;
    }
    QTest::newRow("Exit, preferences edited, Cancel") << "Exit" << "preferences" << int(MessageSink::Cancel) << true
                                                      << false;
}

void tst_MainTIDLOXClosing::exitAndCloseAskWhenUnsaved()
{
    QFETCH(QString, road);
    QFETCH(QString, edit);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    Session s;
    QVERIFY(s.ready);
    if (edit == QLatin1String("gravity")) {
        QVERIFY(s.editGravity());
    } else if (edit == QLatin1String("preferences")) {
        auto *author = child<QLineEdit>(*s.window, QStringLiteral("txtAuthorPreferences"));
        QTest::keyClicks(author, QStringLiteral("x"));
        QTest::keyClick(author, Qt::Key_Return);
        QVERIFY(s.ui->btnNameProject->text().contains(QLatin1Char('*')));
    }
    s.messages().clear();
    s.messages().saveAnswers = {MessageSink::SaveChoice(answer)};
    const QPointer<ProcessProject> project = s.project;

    if (road == QLatin1String("Exit"))
        QVERIFY(Access::chooseMenuEntry(*s.window, "menuFile", "actionExit"));
    else if (road == QLatin1String("Ctrl+Q"))
        QVERIFY(s.pressKeys(Qt::Key_Q));
    else
        s.window->close(); // what the frame's close button sends

    const QString page = edit == QLatin1String("gravity") ? "Gravity" : "Preferences";
    QCOMPARE(s.messages().texts(), asked ? QStringList(UnsavedQuestion.arg(page)) : QStringList());
    QCOMPARE(s.window->isVisible(), !closed);
    // The project goes with the window, not before.
    QVERIFY(project);
    if (!closed)
        QVERIFY(s.ui->dockPanelOptions->isVisible());
}

// Closing by the frame while a step runs asks first; the step is then stopped
// and its shell gone before the window is.
void tst_MainTIDLOXClosing::closingDuringAStepStopsIt()
{
    Session s;
    QVERIFY(s.ready);
    const QString openFoam = s.dir.filePath(QStringLiteral("openfoam"));
    QVERIFY(StandInOpenFoam::write(openFoam, {{"blockMesh", "sleep 60\n"}}));
    QVERIFY(s.useOpenFoam(openFoam));
    QVERIFY(Access::clickRow(*s.window, QStringLiteral("btnBlockMesh")));
    QTest::mouseClick(s.ui->btnExecBlockMesh, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ProjectTestKit::processesIn(s.folder).contains("sleep"), 10000);
    QVERIFY(!s.ui->actionExit->isEnabled());
    s.messages().clear();

    s.messages().answers = {false};
    s.window->close();
    QCOMPARE(s.messages().texts(), QStringList("A step is still running. Stop it and close TIDLOX?"));
    QVERIFY(s.window->isVisible());
    QVERIFY(Access::mesh(*s.window)->isStepRunning());

    s.messages().clear();
    // Looking at the block-mesh page left nothing unsaved: one question.
    s.messages().answers = {true};
    s.window->close();
    QCOMPARE(s.messages().texts(), QStringList({"A step is still running. Stop it and close TIDLOX?"}));
    QVERIFY(!s.window->isVisible());
    s.window.reset();
    QCOMPARE(ProjectTestKit::processesIn(s.folder), QStringList());
    QCOMPARE(s.messages().texts(MessageSink::Information), QStringList());
}

QTEST_MAIN(tst_MainTIDLOXClosing)
#include "tst_MainTIDLOXClosing.moc"
