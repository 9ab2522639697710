// Cases made elsewhere: OpenFOAM v1912's own wave and dam-break tutorials
// opened through Load Project, every page saved without an edit and Save All
// clicked; each dictionary must still say what it said, and the cheap ones
// are meshed and run a few time steps by v1912 afterwards.
#include "FileChooserRecorder.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "ReceivedCase.h"

#include <QDirIterator>
#include <QLabel>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {


/// The case's dictionaries by relative path: every file of 0.orig, constant
/// and system (the scripts and the surfaces are no dictionaries).
QMap<QString, QString> dictionaries(const QString &folder)
{
    QMap<QString, QString> texts;
    for (const char *sub : {"0.orig", "constant", "system"}) {
        QDirIterator it(QDir(folder).filePath(QLatin1String(sub)), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QLatin1String("/triSurface/")) || path.contains(QLatin1String("/polyMesh/")))
                continue;
            texts.insert(QDir(folder).relativeFilePath(path), GoldenFile::read(path));
        }
    }
    return texts;
}

/// The text with blank lines, indentation and line wrapping no longer
/// counting: one line per non-blank line, brackets and semicolons set apart,
/// words separated by one blank.
QString normalisedLines(const QString &text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        for (const char *mark : {"(", ")", ";"})
            line.replace(QLatin1String(mark), QLatin1Char(' ') + QLatin1String(mark) + QLatin1Char(' '));
        line = line.simplified();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

/// Equal but for blank lines, indentation and where the lines wrap.
bool sameWords(const QString &a, const QString &b)
{
    return normalisedLines(a).simplified() == normalisedLines(b).simplified();
}

/// endTime set to three time steps after the start, so that a run is short.
bool shortenRun(const QString &folder)
{
    const QString path = folder + QStringLiteral("/system/controlDict");
    QString text = GoldenFile::read(path);
    const QRegularExpressionMatch deltaT = QRegularExpression(QStringLiteral("\\ndeltaT\\s+([^;]+);")).match(text);
    const QRegularExpressionMatch start = QRegularExpression(QStringLiteral("\\nstartTime\\s+([^;]+);")).match(text);
    if (!deltaT.hasMatch() || !start.hasMatch())
        return false;
    const double end = start.captured(1).toDouble() + 3 * deltaT.captured(1).toDouble();
    text.replace(QRegularExpression(QStringLiteral("\\nendTime\\s+[^;]+;")),
                 QStringLiteral("\nendTime %1;").arg(end, 0, 'g', 10));
    return GoldenFile::write(path, text);
}

} // namespace

class tst_MainTIDLOXTutorials : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openedSavedAndRun_data();
    void openedSavedAndRun();

private:
    // One window opens every tutorial in turn, as a user goes from case to case.
    QTemporaryDir home;
    std::unique_ptr<MessageRecorder> messages;
    std::unique_ptr<FileChooserRecorder> files;
    std::unique_ptr<MainTIDLOX> window;
};

void tst_MainTIDLOXTutorials::initTestCase()
{
    if (!QFileInfo(ReceivedCase::TutorialsRoot).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this suite opens.");
    messages = std::make_unique<MessageRecorder>();
    files = std::make_unique<FileChooserRecorder>();
    window = Access::makeWindow(home.filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(window);
}

void tst_MainTIDLOXTutorials::cleanupTestCase()
{
    window.reset();
    files.reset();
    messages.reset();
}

void tst_MainTIDLOXTutorials::openedSavedAndRun_data()
{
    QTest::addColumn<QString>("tutorial"); // below the laminar interFoam tutorials
    QTest::addColumn<bool>("dynamic");     // its dynamicMeshDict moves the mesh
    QTest::addColumn<bool>("readOnly");    // its blockMeshDict is not in the block-mesh page's layout
    QTest::addColumn<bool>("run");         // cheap enough to mesh and run here
    QTest::addColumn<bool>("always");      // the two that hold every fault between them; the rest: TIDLOX_TUTORIALS=all

    // One block, the page's own corner order; mangroveInteraction samples
    // p_rgh along its lines.
    for (const char *wave : {"cnoidal", "irregularMultiDirection", "solitary", "solitaryGrimshaw", "solitaryMcCowan",
                             "stokesI", "stokesV", "streamFunction"})
        QTest::newRow(wave) << QStringLiteral("waves/") + QLatin1String(wave) << false << false << false << false;
    QTest::newRow("mangroveInteraction") << "waves/mangroveInteraction" << false << false << false << false;
    QTest::newRow("stokesII") << "waves/stokesII" << false << false << true << false;
    // Two blocks with their corners (and, for waveMakerSolitary, the second
    // block's) in another order, and a moving paddle whose settings no page
    // shows; waveMakerSolitary decomposes with hierarchicalCoeffs.
    for (const char *paddle : {"waveMakerFlap", "waveMakerMultiPaddleFlap", "waveMakerPiston"})
        QTest::newRow(paddle) << QStringLiteral("waves/") + QLatin1String(paddle) << true << true << false << false;
    QTest::newRow("waveMakerMultiPaddlePiston") << "waves/waveMakerMultiPaddlePiston" << true << true << false
                                                << false;
    QTest::newRow("waveMakerSolitary") << "waves/waveMakerSolitary" << true << true << true << true;
    // Five blocks at scale 0.146, static.
    QTest::newRow("damBreak") << "damBreak/damBreak" << false << true << true << true;
    // Meshes the block-mesh page cannot show: $ references, a projection
    // onto a cylinder and five blocks; the older "patches" list.
    QTest::newRow("sloshingCylinder") << "sloshingCylinder" << true << true << false << true;
    QTest::newRow("lagrangianDistributionInjection") << "vofToLagrangian/lagrangianDistributionInjection" << false
                                                     << true << false << true;
    // The other laminar cases; those whose blockMeshDict is an m4 template have none until it is expanded.
    QTest::newRow("capillaryRise") << "capillaryRise" << false << true << false << false;
    // Its dynamicMeshDict refines the mesh: a dynamic mesh to the application.
    QTest::newRow("damBreakWithObstacle") << "damBreakWithObstacle" << true << false << false << false;
    QTest::newRow("mixerVessel2D") << "mixerVessel2D" << false << false << false << false;
    for (const char *tank : {"sloshingTank2D", "sloshingTank2D3DoF", "sloshingTank3D", "sloshingTank3D3DoF",
                             "sloshingTank3D6DoF"})
        QTest::newRow(tank) << QString::fromLatin1(tank) << true << false << false << false;
    QTest::newRow("testTubeMixer") << "testTubeMixer" << true << true << false << false;
    QTest::newRow("eulerianInjection") << "vofToLagrangian/eulerianInjection" << false << true << false << false;
    QTest::newRow("lagrangianParticleInjection") << "vofToLagrangian/lagrangianParticleInjection" << false << true
                                                 << false << false;
}

void tst_MainTIDLOXTutorials::openedSavedAndRun()
{
    QFETCH(QString, tutorial);
    QFETCH(bool, dynamic);
    QFETCH(bool, readOnly);
    QFETCH(bool, run);
    QFETCH(bool, always);

    if (!always && qgetenv("TIDLOX_TUTORIALS") != "all")
        QSKIP("like the others of its kind: TIDLOX_TUTORIALS=all opens it too");
    const QString source = QDir(ReceivedCase::TutorialsRoot).filePath(tutorial);
    if (!QFileInfo(source).isDir())
        QSKIP(qPrintable(QStringLiteral("tutorial not installed: ") + source));
    QTemporaryDir dir;
    auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    const QString folder = dir.filePath(QFileInfo(tutorial).fileName());
    QVERIFY(ReceivedCase::copyTutorial(source, folder));
    // damBreak keeps its initial fields in 0; a project keeps them in 0.orig.
    if (!QFileInfo::exists(folder + QStringLiteral("/0.orig")))
        QVERIFY(QDir(folder).rename(QStringLiteral("0"), QStringLiteral("0.orig")));
    const QMap<QString, QString> before = dictionaries(folder);
    const bool blockMeshDict = QFileInfo::exists(folder + QStringLiteral("/system/blockMeshDict"));
    QVERIFY(!blockMeshDict || ReceivedCase::meshPatches(folder, dir.filePath(QStringLiteral("coarse"))));

    messages->clear();
    files->answer(folder);
    // Before any project only the start page opens one; then File > Load Project.
    auto *start = window->findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad"));
    if (start->isVisible())
        QTest::mouseClick(start, Qt::LeftButton);
    else
        QVERIFY(Access::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionLoad")));
    QVERIFY2(Access::project(*window) && Access::project(*window)->pathGlobalProject() == folder,
             qPrintable(messages->texts().join('\n')));
    // sloshingCylinder's surface is an OBJ file, which snappyHexMesh reads and
    // the 3D view does not draw: said, and nothing called missing.
    const QStringList notes = QFileInfo(tutorial).fileName() == QLatin1String("sloshingCylinder")
                                  ? QStringList{QStringLiteral("ERROR!! constant/triSurface/sloshingCylinder.obj is "
                                                               "not drawn: the 3D view draws STL surfaces only, and "
                                                               "snappyHexMesh still reads it.")}
                                  : QStringList();
    QCOMPARE(messages->texts(MessageSink::Critical), notes);
    messages->clear(); // what follows checks the saves
    QCOMPARE(Access::project(*window)->typeMesh(), QString(dynamic ? "dynamic" : "static"));
    // The patch page asks for the roles the user gives in Edit > Set Name Patches.
    ProcessProject *project = Access::project(*window);
    const QStringList patches = project->boundary->LstNameBoundary();
    QVERIFY(!blockMeshDict || !patches.isEmpty());
    if (!patches.isEmpty())
        project->loadMapBoundaryName(QStringLiteral("inlet"),
                                     patches.contains(QStringLiteral("inlet")) ? QStringLiteral("inlet")
                                                                               : patches.first(),
                                     true);

    // The workflow tree settles before its rows are clicked.
    const auto *tree = window->findChild<QWidget *>(QStringLiteral("dockWidgetPanelOptions"));
    QTRY_VERIFY(!tree->findChild<QPropertyAnimation *>());
    // Only a dynamic mesh has a motion page; the mangrove page comes with mangroves.
    QStringList offeredOnlySometimes = {QStringLiteral("btnMangroves")};
    if (!dynamic)
        offeredOnlySometimes.append(QStringLiteral("btnDynamicMeshDict"));
    QStringList saved;
    for (const QString &row : Access::pageRows()) {
        // A second click opens a group the first found half drawn and closed.
        if (!Access::clickRow(*window, row) && !Access::clickRow(*window, row)) {
            QVERIFY2(offeredOnlySometimes.contains(row), qPrintable(row));
            continue;
        }
        if (row == QLatin1String("btnBlockMesh")) {
            const auto *notice = window->findChild<QLabel *>(QStringLiteral("lblReadOnly"));
            QCOMPARE(notice && notice->isVisible(), readOnly);
        }
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
        saved.append(row);
    }
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSaveAll")), Qt::LeftButton);
    // A page shown read only answers its Save with the reason it writes nothing.
    QStringList failures = messages->texts(MessageSink::Critical);
    if (readOnly)
        failures = failures.filter(QRegularExpression(QStringLiteral("^(?!.*is shown read only)")));
    // Without a mesh, a page that needs one says so and saves nothing.
    if (!blockMeshDict)
        failures = failures.filter(QRegularExpression(QStringLiteral(
            "^(?!(.*You must execute the blockMesh command|ERROR!! The file has not been saved\\.$))")));
    QVERIFY2(failures.isEmpty(), qPrintable(messages->texts().join('\n')));
    // Nothing is left unsaved, so the next case opens without a question.
    QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("btnSaveAll"))->accessibleName(),
             QStringLiteral("SaveAll"));
    qInfo("pages saved: %s", qPrintable(saved.join(' ')));

    const QMap<QString, QString> after = dictionaries(folder);
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString now = after.value(it.key());
        if (now == it.value() || sameWords(now, it.value()))
            continue;
        changed.append(it.key() + QLatin1Char('\n')
                       + GoldenFile::diff(normalisedLines(it.value()), normalisedLines(now)));
    }
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
    // No dictionary that changes how the case runs came with the saves.
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/constant/dynamicMeshDict")), dynamic);

    if (!run)
        return;
    QVERIFY(shortenRun(folder));
    for (const QString &step : {QStringLiteral("blockMesh"), QStringLiteral("cp -r 0.orig 0"),
                                QStringLiteral("setFields")}) {
        const OpenFoamCase::Result result = OpenFoamCase::run(folder, step);
        QVERIFY2(result.exitCode == 0, qPrintable(result.report()));
    }
    const OpenFoamCase::Result solver = OpenFoamCase::run(folder, QStringLiteral("interFoam"));
    QVERIFY2(solver.ranToEnd(), qPrintable(solver.report()));
}

QTEST_MAIN(tst_MainTIDLOXTutorials)
#include "tst_MainTIDLOXTutorials.moc"
