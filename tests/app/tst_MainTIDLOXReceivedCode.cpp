// Code a received case would make OpenFOAM load or compile, by clicks with
// Debian's real OpenFOAM: named before the step, run only when agreed.

#include "RunAgainKit.h"

#include <QProcess>

#include <sys/stat.h>

using namespace RunAgainKit;

class tst_MainTIDLOXReceivedCode : public QObject
{
    Q_OBJECT

private slots:
    void receivedCodeAskedFirst_data();
    void receivedCodeAskedFirst();
    void refusedBeforeTheStepOrByOpenFoam_data();
    void refusedBeforeTheStepOrByOpenFoam();
};

void tst_MainTIDLOXReceivedCode::receivedCodeAskedFirst_data()
{
    QTest::addColumn<QString>("code");   // what the received case holds
    QTest::addColumn<QString>("step");   // the page and the step's button: "btnBlockMesh/btnExecCheckMesh"
    QTest::addColumn<QString>("asked");  // the line the question names it by (<case> the case)

    const QString library = "system/controlDict, libs (library): lib/libwaves.so (<case>/lib/libwaves.so)";
    QTest::newRow("a library shipped with the case, checkMesh")
        << "library" << "btnBlockMesh/btnExecCheckMesh" << library;
    QTest::newRow("a library shipped with the case, the run") << "library" << "btnSimulation/btnExecRun" << library;
    QTest::newRow("#codeStream in a patch of the boundary file, the run")
        << "boundary" << "btnSimulation/btnExecRun"
        << "constant/polyMesh/boundary, inlet/nFaces (#codeStream): #codeStream { code #{ os << 10; #}; }";
}

// A received case that makes OpenFOAM load its own library (controlDict's
// libs, every program loads them) or compile code in a patch of the mesh's
// boundary file: the step names it first, and No runs nothing (the
// library's constructor, which leaves a file behind, never runs). Yes runs
// it, and is kept: the next step asks nothing.
void tst_MainTIDLOXReceivedCode::receivedCodeAskedFirst()
{
    QFETCH(QString, code);
    QFETCH(QString, step);
    QFETCH(QString, asked);
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.01")));
    const QString loaded = f.path(QStringLiteral("loaded"));
    if (code == QLatin1String("library")) {
        // A library whose constructor leaves a file in the folder it runs in.
        const QString source = f.dir.filePath(QStringLiteral("waves.c"));
        QVERIFY(GoldenFile::write(source, "#include <stdio.h>\n__attribute__((constructor)) static void loaded(void)\n"
                                          "{\n    FILE *f = fopen(\"loaded\", \"a\");\n    if (f) {\n"
                                          "        fputs(\"loaded\\n\", f);\n        fclose(f);\n    }\n}\n"));
        QVERIFY(QDir(f.folder).mkpath(QStringLiteral("lib")));
        QProcess cc;
        cc.start(QStringLiteral("cc"), {"-shared", "-fPIC", "-o", f.path("lib/libwaves.so"), source});
        QVERIFY2(cc.waitForFinished(60000) && cc.exitCode() == 0, cc.readAllStandardError().constData());
        QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "application     tiDlox;",
                                            "application     tiDlox;\nlibs            (\"lib/libwaves.so\");"));
    } else {
        const QString boundary = f.path(QStringLiteral("constant/polyMesh/boundary"));
        QString text = GoldenFile::read(boundary);
        const int inlet = text.indexOf(QStringLiteral("    inlet\n"));
        const int faces = text.indexOf(QStringLiteral("nFaces"), inlet);
        const int end = text.indexOf(QLatin1Char(';'), faces);
        QVERIFY(inlet > 0 && faces > inlet && end > faces);
        QCOMPARE(text.mid(faces, end - faces).simplified(), QStringLiteral("nFaces 10"));
        text.replace(faces, end - faces, QStringLiteral("nFaces          #codeStream { code #{ os << 10; #}; }"));
        QVERIFY(GoldenFile::write(boundary, text));
    }
    const QString question = "The case's dictionaries make OpenFOAM run commands or compile and load code when "
                             + QString(step.endsWith("Run") ? "the solver" : "checkMesh")
                             + " runs, which was not confirmed on this computer:\n- "
                             + QString(asked).replace("<case>", f.folder)
                             + "\n\nThey run with your rights. Run " + (step.endsWith("Run") ? "the solver" : "checkMesh")
                             + " with them?";
    QPushButton *button = f.window->findChild<QPushButton *>(step.section('/', 1));
    QVERIFY(button);
    const auto stepAnswering = [&](const QList<bool> &answers) {
        f.messages().answers = answers;
        const int boxes = f.messages().boxes.size();
        f.logBefore = GoldenFile::read(f.path(QStringLiteral("TIDlox.log"))).size();
        QStringList questions;
        if (!Access::clickRow(*f.window, step.section('/', 0, 0)) || !f.step(button))
            return QStringList{QStringLiteral("no step")};
        for (const MessageRecorder::Box &box : f.messages().boxes.mid(boxes)) {
            if (box.icon == MessageSink::Question)
                questions.append(box.text);
        }
        return questions;
    };

    QCOMPARE(stepAnswering({false}), QStringList(question));
    QVERIFY2(f.runLog().contains(" did not start: the commands and code of the case's dictionaries were not "
                                 "confirmed.\n"),
             qPrintable(f.runLog()));
    QVERIFY2(!QFileInfo::exists(loaded), "the library was loaded although the question was answered No");
    QCOMPARE(f.times(), QStringList{"0"});
    if (code != QLatin1String("library"))
        return;
    QCOMPARE(stepAnswering({true}), QStringList(question));
    QVERIFY2(QFileInfo::exists(loaded), qPrintable(f.runLog().right(2000)));
    QVERIFY2(f.runLog().contains("\nEnd\n"), qPrintable(f.runLog().right(2000)));
    // Kept for the user: asked no more.
    QCOMPARE(stepAnswering({}), QStringList());
}

void tst_MainTIDLOXReceivedCode::refusedBeforeTheStepOrByOpenFoam_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("step");  // the page and the step's button
    QTest::addColumn<QString>("said");  // the box that tells (<case>: the case)
    QTest::addColumn<QString>("log");   // a line the log ends its report with

    QTest::newRow("a named pipe controlDict includes, blockMesh")
        << "pipe" << "btnBlockMesh/btnExecBlockMesh"
        << "ERROR!! blockMesh did not start: system/controlDict includes system/settings: that is a named pipe, not a "
           "file, which OpenFOAM would wait on or read without end."
        << "blockMesh did not start: system/controlDict includes system/settings: that is a named pipe";
    // controlDict includes more than the reading takes: its function object
    // is not asked about, and OpenFOAM, its switch off, refuses it.
    QTest::newRow("a command in a dictionary too large to read, the run")
        << "large" << "btnSimulation/btnExecRun"
        << "WARNING!! tiDlox End\n\nOpenFOAM refused code of the case that was not allowed when the step started:\n"
           "- system/controlDict, functions/housekeeping (system call)\n"
           "The case's code runs only where you said Yes to it before the step.\n\n"
           "The solver ran, but dropped function objects it could not load; they wrote nothing:\n"
           "--> while loading function object 'housekeeping'"
        << "The run starts without these files read for the case's code, too large for one step's checks: "
           "system/controlDict. OpenFOAM refuses any code they hold.";
}

// What the window cannot ask about is refused all the same, and said: a
// pipe among the includes before the step starts, never waited on; code in
// a file too large to read by OpenFOAM itself, named as the case's code.
// (Run as root, OpenFOAM refuses its administrator's command whatever its
// switch says: tst_CaseCodeOpenFoam proves the switch as an ordinary user.)
void tst_MainTIDLOXReceivedCode::refusedBeforeTheStepOrByOpenFoam()
{
    QFETCH(QString, form);
    QFETCH(QString, step);
    QFETCH(QString, said);
    QFETCH(QString, log);
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.01")));
    const QString controlDict = f.path(QStringLiteral("system/controlDict"));
    if (form == QLatin1String("pipe")) {
        QVERIFY(::mkfifo(QFile::encodeName(f.path(QStringLiteral("system/settings"))).constData(), 0600) == 0);
        QVERIFY(GoldenFile::write(controlDict, GoldenFile::read(controlDict) + "#include \"settings\"\n"));
    } else {
        QFile large(f.path(QStringLiteral("system/housekeeping")));
        QVERIFY(large.open(QIODevice::WriteOnly));
        const QByteArray comment = "// " + QByteArray(97, 'x') + "\n";
        for (int i = 0; i < (65 << 20) / comment.size() + 1; ++i)
            QVERIFY(large.write(comment) == comment.size());
        large.write("housekeeping { type systemCall; libs (utilityFunctionObjects); executeCalls (\"touch ran\"); "
                    "writeCalls (); endCalls (); }\n");
        large.close();
        QVERIFY(GoldenFile::write(controlDict, GoldenFile::read(controlDict) + "functions\n{\n    #include \"housekeeping\"\n}\n"));
    }
    QPushButton *button = f.window->findChild<QPushButton *>(step.section('/', 1));
    QVERIFY(button);
    const int boxes = f.messages().boxes.size();
    f.logBefore = GoldenFile::read(f.path(QStringLiteral("TIDlox.log"))).size();
    QVERIFY(Access::clickRow(*f.window, step.section('/', 0, 0)));
    QVERIFY(f.step(button));
    QStringList shown;
    for (const MessageRecorder::Box &box : f.messages().boxes.mid(boxes))
        shown.append(box.text);
    QVERIFY2(shown.contains(said), qPrintable(shown.join("\n---\n")));
    QVERIFY2(f.runLog().contains(log), qPrintable(f.runLog().right(2000)));
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("ran"))));
}

QTEST_MAIN(tst_MainTIDLOXReceivedCode)
#include "tst_MainTIDLOXReceivedCode.moc"
