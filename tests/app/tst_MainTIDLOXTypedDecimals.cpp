// A received OpenFOAM case on a desktop of any language: damBreak opened
// through Load Project with no page refused for the numbers of its files, a
// decimal typed on the Parameters page in the user's own convention, saved,
// and read back by foamDictionary. The suite also runs under a German locale
// (its "_de" entry), where the C library reads and writes a decimal comma:
// "version 2.0;" in every header was then no number, and every page read only.
// A value typed with more digits than the files' six keeps them, in the file
// and on the page, however the page is saved, tables and block mesh too.
#include "FileChooserRecorder.h"
#include "MainTIDLOXTestAccess.h"
#include "Mesh.h"
#include "NumericalSimulation.h"
#include "PreProcess.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"
#include "ClassFileText.h"
#include "ReceivedCase.h"

#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using Access = MainTIDLOXTestAccess;

class tst_MainTIDLOXTypedDecimals : public QObject
{
    Q_OBJECT

private slots:
    void receivedCaseEditedInTheUsersConvention();
    void typedDigitsAreWhatTheFileHolds_data();
    void typedDigitsAreWhatTheFileHolds();
};

void tst_MainTIDLOXTypedDecimals::receivedCaseEditedInTheUsersConvention()
{
    const QString source = QDir(ReceivedCase::TutorialsRoot).filePath(QStringLiteral("damBreak/damBreak"));
    if (!QFileInfo(source).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its damBreak is what this suite opens.");
    QTemporaryDir dir;
    auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    const QString folder = dir.filePath(QStringLiteral("damBreak"));
    QVERIFY(ReceivedCase::copyTutorial(source, folder));
    // damBreak keeps its initial fields in 0; a project keeps them in 0.orig.
    QVERIFY(QDir(folder).rename(QStringLiteral("0"), QStringLiteral("0.orig")));

    FileChooserRecorder files;
    // The window goes first: its messages still reach the user's recorder.
    std::unique_ptr<PanelFixture> user;
    std::unique_ptr<MainTIDLOX> window = Access::makeWindow(dir.filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(window);
    user = std::make_unique<PanelFixture>(window.get(), Access::form(*window));
    files.answer(folder);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad")), Qt::LeftButton);
    QVERIFY2(Access::project(*window) && Access::project(*window)->pathGlobalProject() == folder,
             qPrintable(user->messages.texts().join('\n')));
    QCOMPARE(user->messages.texts(MessageSink::Critical), QStringList());

    // Every page reads its file. Only the block mesh is shown read only, as
    // everywhere: its five blocks are not the page's layout.
    const auto *workflow = window->findChild<QWidget *>(QStringLiteral("dockWidgetPanelOptions"));
    QTRY_VERIFY(!workflow->findChild<QPropertyAnimation *>());
    QStringList readOnly;
    for (const QString &row : Access::pageRows()) {
        if (!Access::clickRow(*window, row) && !Access::clickRow(*window, row))
            continue; // a page this case does not offer
        const auto *notice = window->findChild<QLabel *>(QStringLiteral("lblReadOnly"));
        if (notice && notice->isVisible())
            readOnly.append(row + QStringLiteral(": ") + notice->text());
    }
    QCOMPARE(readOnly.size(), 1);
    QVERIFY2(readOnly.first().startsWith(QLatin1String("btnBlockMesh: "))
                 && !readOnly.first().contains(QLatin1String("no number")),
             qPrintable(readOnly.first()));

    // Typed as the user writes decimals: "0,0025" under a decimal comma.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnParameters")));
    const QString typed = QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("0025");
    user->messages.clear();
    QVERIFY(user->typeValue(QStringLiteral("deltaT"), typed));
    QCOMPARE(user->messages.texts(), QStringList());
    QVERIFY2(user->dumpLine(QStringLiteral("deltaT")).contains(QLatin1String("| 0.0025 |")),
             qPrintable(user->dumpLine(QStringLiteral("deltaT"))));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    QCOMPARE(user->messages.texts(MessageSink::Critical), QStringList());

    const OpenFoamCase::Result read =
        OpenFoamCase::run(folder, QStringLiteral("foamDictionary -entry deltaT -value system/controlDict"));
    QVERIFY2(read.exitCode == 0, qPrintable(read.report()));
    QCOMPARE(read.output.trimmed(), QStringLiteral("0.0025"));
}

void tst_MainTIDLOXTypedDecimals::typedDigitsAreWhatTheFileHolds_data()
{
    QTest::addColumn<QString>("page");    // Parameters, BlockMesh, PunProbes, LineProbes
    QTest::addColumn<bool>("fileBefore"); // its file written before the edit
    QTest::addColumn<bool>("saveAll");    // Save All after leaving the page, else Save on it
    QTest::addColumn<QString>("typed");   // in the user's convention: "," for the decimal point
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("entry");   // where foamDictionary reads it
    QTest::addColumn<int>("times");       // how often the entry holds it
    QTest::newRow("Parameters, new project, Save") << "Parameters" << false << false << "0,1234567"
                                                   << "system/controlDict" << "endTime" << 1;
    QTest::newRow("Parameters, new project, Save All") << "Parameters" << false << true << "0,1234567"
                                                       << "system/controlDict" << "endTime" << 1;
    QTest::newRow("Parameters, written file, Save All") << "Parameters" << true << true << "0,1234567"
                                                        << "system/controlDict" << "endTime" << 1;
    // Xmax is x of four corners.
    QTest::newRow("BlockMesh, new project, Save") << "BlockMesh" << false << false << "2,12345678901234"
                                                  << "system/blockMeshDict" << "vertices" << 4;
    QTest::newRow("BlockMesh, written file, Save All") << "BlockMesh" << true << true << "2,12345678901234"
                                                       << "system/blockMeshDict" << "vertices" << 4;
    QTest::newRow("point probe, Save") << "PunProbes" << true << false << "2,12345678901234" << "system/controlDict"
                                       << "functions/probes/probeLocations" << 1;
    QTest::newRow("point probe, Save All") << "PunProbes" << true << true << "2,12345678901234"
                                           << "system/controlDict" << "functions/probes/probeLocations" << 1;
    // X is the start's and the end's.
    QTest::newRow("line probe, Save") << "LineProbes" << true << false << "2,12345678901234" << "system/controlDict"
                                      << "functions/line/sets" << 2;
    QTest::newRow("line probe, Save All") << "LineProbes" << true << true << "2,12345678901234"
                                          << "system/controlDict" << "functions/line/sets" << 2;
}

// A number typed with more digits than the files' six, in the user's
// convention: the file holds every digit, as foamDictionary reads it, and the
// page opened again shows them, on every page and table that takes numbers.
// The file written whole from the values held, and the page Save All builds
// from them, rounded to six.
void tst_MainTIDLOXTypedDecimals::typedDigitsAreWhatTheFileHolds()
{
    QFETCH(QString, page);
    QFETCH(bool, fileBefore);
    QFETCH(bool, saveAll);
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(QString, entry);
    QFETCH(int, times);
    PanelFixture f(false);
    QVERIFY(f.createProject());
    const QString digits = QString(typed).replace(QLatin1Char(','), QLatin1Char('.'));
    typed.replace(QLatin1Char(','), QLocale().decimalPoint());
    if (fileBefore || page.endsWith(QLatin1String("Probes"))) {
        QVERIFY(f.project->controlDict->createFile() == 0);
        QVERIFY(f.project->blockMeshDict->createFile() == 0);
    }

    ClassProcess *panel = nullptr;
    std::function<void()> open;
    std::function<bool()> shows;
    if (page == QLatin1String("Parameters")) {
        auto *simulation = f.makePanel<NumericalSimulation>();
        panel = simulation;
        open = [&f, simulation] { f.showPage(simulation->createForm_Parameters()); };
        shows = [&f, digits] { return f.dumpLine(QStringLiteral("endTime")).contains("| " + digits + " |"); };
        open();
        QVERIFY(f.typeValue(QStringLiteral("endTime"), typed));
    } else if (page == QLatin1String("BlockMesh")) {
        auto *mesh = f.makePanel<Mesh>();
        panel = mesh;
        open = [&f, mesh] { f.showPage(mesh->createForm_BlockMesh(nullptr)); };
        shows = [&f, digits] { return f.dumpLine(QStringLiteral("Mesh main/Xmax")).contains("| " + digits + " |"); };
        open();
        QVERIFY(f.typeValue(QStringLiteral("Mesh main/Xmax"), typed));
    } else {
        auto *pre = f.makePanel<PreProcess>();
        panel = pre;
        const bool points = page == QLatin1String("PunProbes");
        open = [&f, pre, points] {
            if (points) {
                f.showPage(pre->createForm_PunProbes(nullptr, f.ui->chkPrePunProbes));
                pre->connection_PunProbes();
            } else {
                f.showPage(pre->createForm_LineProbes(nullptr, f.ui->chkPreLineProbes));
                pre->connection_LineProbes();
            }
        };
        shows = [&f, digits] { return f.tableRows().value(0).contains(digits + QLatin1Char(' ')); };
        open();
        QVERIFY(f.clickRowButton(QStringLiteral("Add Row")));
        QVERIFY(f.typeCell(0, 0, typed));
        // A block that samples no field is not saved.
        QVERIFY(f.clickPageCheck(points ? QStringLiteral("chkFieldsU") : QStringLiteral("chkFieldsAlphaWater")));
    }
    if (saveAll) {
        f.leavePage();
        QVERIFY(!ClassFileText::isFailedReport(panel->saveMarkedPages()));
    } else {
        panel->saveRow();
    }
    QCOMPARE(f.messages.texts(MessageSink::Critical), QStringList());

    // foamDictionary prints six digits unless told otherwise.
    const OpenFoamCase::Result read = OpenFoamCase::run(
        f.folder, QStringLiteral("foamDictionary -precision 15 -entry ") + entry + QStringLiteral(" -value ") + file);
    QVERIFY2(read.exitCode == 0, qPrintable(read.report()));
    QVERIFY2(read.output.count(digits) == times, qPrintable(read.output));
    open();
    QVERIFY2(shows(), qPrintable(f.dumpPage() + f.tableRows().join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_MainTIDLOXTypedDecimals)
#include "tst_MainTIDLOXTypedDecimals.moc"
