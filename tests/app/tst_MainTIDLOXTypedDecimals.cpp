// A received OpenFOAM case on a desktop of any language: damBreak opened
// through Load Project with no page refused for the numbers of its files, a
// decimal typed on the Parameters page in the user's own convention, saved,
// and read back by foamDictionary. The suite also runs under a German locale
// (its "_de" entry), where the C library reads and writes a decimal comma:
// "version 2.0;" in every header was then no number, and every page read only.
// A value typed with more digits than the files' six keeps them, in the file
// and on the page, however the page is saved.
#include "FileChooserRecorder.h"
#include "MainTIDLOXTestAccess.h"
#include "NumericalSimulation.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "FileControlDict.h"
#include "ClassFileText.h"
#include "ReceivedCase.h"

#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QtTest>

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
    QTest::addColumn<bool>("fileBefore"); // controlDict written before the edit
    QTest::addColumn<bool>("saveAll");    // Save All after leaving the page, else Save on it
    QTest::newRow("new project, Save") << false << false;
    QTest::newRow("new project, Save All") << false << true;
    QTest::newRow("written file, Save All") << true << true;
}

// endTime typed with seven digits, in the user's convention: the file holds
// the seven, as foamDictionary reads it, and the page opened again shows them.
// The file written whole from the values held, and the page Save All builds
// from them, rounded to six.
void tst_MainTIDLOXTypedDecimals::typedDigitsAreWhatTheFileHolds()
{
    QFETCH(bool, fileBefore);
    QFETCH(bool, saveAll);
    PanelFixture f(false);
    QVERIFY(f.createProject());
    if (fileBefore)
        QVERIFY(f.project->controlDict->createFile() == 0);
    auto *panel = f.makePanel<NumericalSimulation>();
    f.showPage(panel->createForm_Parameters());
    QVERIFY(f.typeValue(QStringLiteral("endTime"), QStringLiteral("0") + QLocale().decimalPoint() + "1234567"));
    if (saveAll) {
        f.leavePage();
        QVERIFY(!ClassFileText::isFailedReport(panel->saveMarkedPages()));
    } else {
        panel->saveRow();
    }
    QCOMPARE(f.messages.texts(MessageSink::Critical), QStringList());

    // foamDictionary prints six digits unless told otherwise.
    const OpenFoamCase::Result read = OpenFoamCase::run(
        f.folder, QStringLiteral("foamDictionary -precision 15 -entry endTime -value system/controlDict"));
    QVERIFY2(read.exitCode == 0, qPrintable(read.report()));
    QCOMPARE(read.output.trimmed(), QStringLiteral("0.1234567"));
    f.showPage(panel->createForm_Parameters());
    QVERIFY2(f.dumpLine(QStringLiteral("endTime")).contains(QLatin1String("| 0.1234567 |")),
             qPrintable(f.dumpLine(QStringLiteral("endTime"))));
}

QTEST_MAIN(tst_MainTIDLOXTypedDecimals)
#include "tst_MainTIDLOXTypedDecimals.moc"
