// Cases received from OpenFOAM's own tutorials, opened by clicks as a new
// user does: a surface with an OBJ of its name that another program wrote,
// a RAS case whose files this program cannot show whole, a 2D case
// whose front and back are one patch, and cases without a small file
// (transportProperties, g) that a page writes whole.
#include "DataViewer.h"
#include "FileChooserRecorder.h"
#include "FileBlockMeshDict.h"
#include "FileU.h"
#include "GoldenFile.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "ReceivedCase.h"
#include "ReceivedWindow.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DItem>
#include <QtTest>

#include <algorithm>
#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {

/// The numbers of \a text in order, OpenFOAM's words and brackets left out.
QList<double> numbersIn(const QString &text)
{
    QList<double> numbers;
    for (const QString &token : text.split(QRegularExpression(QStringLiteral("[\\s()]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = token.toDouble(&ok);
        if (ok)
            numbers.append(value);
    }
    return numbers;
}

/// The names of the viewer's items, in the graph's order.
QStringList viewerItems(const MainTIDLOX &window)
{
    QStringList names;
    for (const QtDataVisualization::QCustom3DItem *item : Access::viewer(window)->graph()->customItems())
        names.append(item->objectName());
    return names;
}

} // namespace

class tst_MainTIDLOXReceivedCases : public QObject, ReceivedWindow
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void surfaceBesideAnotherProgramsObj_data();
    void surfaceBesideAnotherProgramsObj();
    void waterChannelOpens();
    void damBreakPatchesThroughSetNamePatches();
    void emptyGravityWrittenFromItsPage();
    void bigFieldReadWhileTheWindowAnswers();
    void absentFileCreatedByItsPage_data();
    void absentFileCreatedByItsPage();
    void waterBoxOverTwoLinesEditedByClicks();
    void blockMeshDictInTheOlderPlace_data();
    void blockMeshDictInTheOlderPlace();
    void fieldStartedFromItsOrig();
};

void tst_MainTIDLOXReceivedCases::init()
{
    if (!QFileInfo(Interfoam).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this suite opens.");
    QVERIFY(setUp());
}

void tst_MainTIDLOXReceivedCases::cleanup()
{
    tearDown();
}

void tst_MainTIDLOXReceivedCases::surfaceBesideAnotherProgramsObj_data()
{
    QTest::addColumn<QString>("obj"); // "surfaceConvert", or the text of a hand-made OBJ
    QTest::newRow("OpenFOAM's surfaceConvert") << "surfaceConvert";
    QTest::newRow("hand-made faces without normals") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
}

// Qt's OBJ loader crashed the window at its first frame on such a file:
// the surface is drawn from a twin this program made, and the file stays.
void tst_MainTIDLOXReceivedCases::surfaceBesideAnotherProgramsObj()
{
    QFETCH(QString, obj);
    const QString folder = received(QStringLiteral("laminar/waves/mangroveInteraction"));
    QVERIFY(!folder.isEmpty());
    const QString surfaces = folder + QStringLiteral("/constant/triSurface/");
    if (obj == "surfaceConvert") {
        const OpenFoamCase::Result converted = OpenFoamCase::run(
            surfaces, QStringLiteral("surfaceConvert seaweed.stl seaweed.obj"));
        QVERIFY2(converted.exitCode == 0, qPrintable(converted.report()));
    } else {
        QVERIFY(GoldenFile::write(surfaces + QStringLiteral("seaweed.obj"), obj));
    }
    const QByteArray before = bytesOf(surfaces + QStringLiteral("seaweed.obj"));

    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    QCOMPARE(messages->texts(), QStringList());
    QVERIFY(viewerItems(*window).contains(QStringLiteral("STLItem_seaweed")));
    QVERIFY(!Access::viewer(*window)->graph()->renderToImage(0, QSize(64, 64)).isNull());
    QCOMPARE(bytesOf(surfaces + QStringLiteral("seaweed.obj")), before);
    // The case has mangroves and no porous zone: the box says so before its page is seen.
    QVERIFY(!window->findChild<QCheckBox *>(QStringLiteral("chkPorous"))->isChecked());
}

// waterChannel (RAS): its U starts from a vector and its extrusion follows a
// direction, neither of which a page shows; the case opens, those pages say
// where and why, and the others work.
void tst_MainTIDLOXReceivedCases::waterChannelOpens()
{
    const QString folder = received(QStringLiteral("RAS/waterChannel"));
    QVERIFY(!folder.isEmpty());
    QVERIFY(ReceivedCase::meshPatches(folder, dir->filePath(QStringLiteral("coarse"))));
    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    const QString u = folder + QStringLiteral("/0.orig/U");
    QCOMPARE(messages->texts(),
             QStringList(QStringLiteral("ERROR!! 0.orig/U is shown read only: in ") + u
                         + QStringLiteral(", line 19, the value of \"internalField\" is \"uniform (1 0 0)\", which this "
                                          "page cannot show (one uniform number, for a vector the same in all three "
                                          "components)")));
    messages->clear();
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnExtrudeMesh")));
    const auto *notice = window->findChild<QLabel *>(QStringLiteral("lblReadOnly"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY2(notice->text().startsWith(QStringLiteral("system/extrudeMeshDict is shown read only: in ") + folder
                                       + QStringLiteral("/system/extrudeMeshDict, line 23, the extrusion model is "
                                                        "\"linearDirection\"")),
             qPrintable(notice->text()));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnGravity")));
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("lblReadOnly")));
    QCOMPARE(messages->texts(), QStringList());
}

// damBreak's sides are one empty patch (v1912 names it defaultFaces): Set
// Name Patches gives it both roles, and the Patches page opens.
void tst_MainTIDLOXReceivedCases::damBreakPatchesThroughSetNamePatches()
{
    const QString folder = received(QStringLiteral("laminar/damBreak/damBreak"));
    QVERIFY(!folder.isEmpty());
    QVERIFY(ReceivedCase::meshPatches(folder, dir->filePath(QStringLiteral("coarse"))));
    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    QCOMPARE(messages->texts(), QStringList());

    QVERIFY(Access::chooseMenuEntry(*window, QStringLiteral("menuEdit"), QStringLiteral("actionSetNamePatches")));
    QMainWindow *dialog = Access::namePatchesWindow(*window);
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    auto *roles = dialog->findChild<QTreeWidget *>(QStringLiteral("treeNamePatches"));
    for (const char *choice : {"inlet=leftWall", "outlet=rightWall", "front=defaultFaces", "back=defaultFaces",
                               "bottom=lowerWall", "top=atmosphere"}) {
        const QString text = QLatin1String(choice);
        QVERIFY2(Access::choosePatchRole(roles, text.section('=', 0, 0), text.section('=', 1)), choice);
    }
    QCOMPARE(messages->texts(), QStringList());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk_NamePatches")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(messages->texts(), QStringList());
    ProcessProject *project = Access::project(*window);
    QCOMPARE(project->mapBoundaryName.value(QStringLiteral("front")), QStringLiteral("defaultFaces"));
    QCOMPARE(project->mapBoundaryName.value(QStringLiteral("back")), QStringLiteral("defaultFaces"));

    QVERIFY(Access::clickRow(*window, QStringLiteral("btnPatches")));
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("treeInput"));
    QVERIFY(tree);
    QStringList patches;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        patches.append(tree->topLevelItem(i)->text(0));
    QCOMPARE(patches, QStringList({"leftWall", "rightWall", "lowerWall", "atmosphere", "defaultFaces"}));
    QCOMPARE(messages->texts(), QStringList());
}

// An empty constant/g refused the whole case; now it is named, its page
// says its rows are this program's, and Save writes a g OpenFOAM reads.
void tst_MainTIDLOXReceivedCases::emptyGravityWrittenFromItsPage()
{
    const QString folder = received(QStringLiteral("laminar/damBreak/damBreak"));
    QVERIFY(!folder.isEmpty());
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/constant/g"), QString()));
    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    QCOMPARE(messages->texts(),
             QStringList(QStringLiteral("ERROR!! constant/g was not read (it is empty): its page shows this "
                                        "application's values, and its Save writes the file anew with them.")));
    messages->clear();

    QVERIFY(Access::clickRow(*window, QStringLiteral("btnGravity")));
    const auto *notice = window->findChild<QLabel *>(QStringLiteral("lblNotRead"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("lblReadOnly")));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    QCOMPARE(messages->texts(MessageSink::Critical), QStringList());
    const OpenFoamCase::Result read =
        OpenFoamCase::run(folder, QStringLiteral("foamDictionary -entry value -value constant/g"));
    QVERIFY2(read.exitCode == 0, qPrintable(read.report()));
    QCOMPARE(read.output.simplified(), QStringLiteral("( 0 0 -9.81 )"));
}

// A field file of megabytes takes seconds to read: it is read aside while
// the window's timers run, and the project then holds what the file says,
// as a project that read it in place does.
void tst_MainTIDLOXReceivedCases::bigFieldReadWhileTheWindowAnswers()
{
    const QString folder = received(QStringLiteral("laminar/damBreak/damBreak"));
    QVERIFY(!folder.isEmpty());
    QVERIFY(ReceivedCase::growVectorField(folder + QStringLiteral("/0.orig/U"), ClassFileText::bigFileBytes));

    // A zero timer fires at every pass of the event loop: it sees whether
    // the project being read had its U read yet.
    QStringList seen;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] {
        for (const ProcessProject *loading : window->findChildren<ProcessProject *>()) {
            if (loading == Access::project(*window))
                continue;
            const QString state = loading->U->patch().patches.isEmpty() ? QStringLiteral("U being read")
                                                                         : QStringLiteral("U read");
            if (seen.isEmpty() || seen.last() != state)
                seen.append(state);
        }
    });
    tick.start(0);
    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    tick.stop();
    QCOMPARE(seen, QStringList({QStringLiteral("U being read"), QStringLiteral("U read")}));

    ProcessProject inPlace(folder);
    QString failed;
    QCOMPARE(inPlace.loadProject(failed), 0);
    const FileU *shown = Access::project(*window)->U;
    QCOMPARE(shown->readOnlyReason(), inPlace.U->readOnlyReason());
    QCOMPARE(shown->write_Patch(shown->patch(), true), inPlace.U->write_Patch(inPlace.U->patch(), true));
    QStringList patches;
    for (const DataPatches &patch : shown->patch().patches)
        patches.append(patch.name);
    QCOMPARE(patches, QStringList({"leftWall", "rightWall", "lowerWall", "atmosphere", "defaultFaces"}));
    const QString u = folder + QStringLiteral("/0.orig/U");
    QCOMPARE(messages->texts(),
             QStringList(QStringLiteral("ERROR!! 0.orig/U is shown read only: in ") + u
                         + QStringLiteral(", line 20, the value of \"internalField\" is \"nonuniform List<vector>\", "
                                          "which this page cannot show (one uniform number, for a vector the same in "
                                          "all three components)")));
}

void tst_MainTIDLOXReceivedCases::absentFileCreatedByItsPage_data()
{
    QTest::addColumn<QString>("rowButton");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rowPath");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("read"); // what OpenFOAM reads for the entry after the first Save
    QTest::newRow("fluids, no transportProperties")
        << "btnFluidProp" << "constant/transportProperties" << "water/rho" << "998" << "water/rho" << "998";
    QTest::newRow("gravity, no g") << "btnGravity" << "constant/g" << "gz" << "-9.80665" << "value"
                                   << "( 0 0 -9.80665 )";
}

// A received case without the file: its page says the rows are this
// program's, its first Save reports the file as created (a later one as
// modified), and OpenFOAM reads the typed value from it.
void tst_MainTIDLOXReceivedCases::absentFileCreatedByItsPage()
{
    QFETCH(QString, rowButton);
    QFETCH(QString, file);
    QFETCH(QString, rowPath);
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(QString, read);
    const QString folder = received(QStringLiteral("laminar/damBreak/damBreak"));
    QVERIFY(!folder.isEmpty());
    QVERIFY(QFile::remove(folder + QLatin1Char('/') + file));
    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    messages->clear();
    PanelFixture user(window.get(), Access::form(*window));

    QVERIFY(Access::clickRow(*window, rowButton));
    const auto *notice = window->findChild<QLabel *>(QStringLiteral("lblNotRead"));
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->text(), file + QStringLiteral(" does not exist: the rows show this application's values, and "
                                                   "Save creates the file with them."));
    QVERIFY(user.typeValue(rowPath, typed));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    QCOMPARE(user.messages.texts(MessageSink::Critical), QStringList());
    const QString log = QString::fromUtf8(bytesOf(folder + QStringLiteral("/TIDlox.log")));
    QVERIFY2(log.endsWith(QStringLiteral("Created: ~/") + file + QLatin1Char('\n')), qPrintable(log));
    QVERIFY2(!window->findChild<QLabel *>(QStringLiteral("lblNotRead")), "the notice outlives the file it names");
    const OpenFoamCase::Result written =
        OpenFoamCase::run(folder, QStringLiteral("foamDictionary -entry %1 -value %2").arg(entry, file));
    QVERIFY2(written.exitCode == 0, qPrintable(written.report()));
    QCOMPARE(written.output.simplified(), read);

    // Now there is a file: no notice, and the next Save modifies it.
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnGravity") == rowButton ? QStringLiteral("btnFluidProp")
                                                                                  : QStringLiteral("btnGravity")));
    QVERIFY(Access::clickRow(*window, rowButton));
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("lblNotRead")));
    QVERIFY(user.typeValue(rowPath, QStringLiteral("2")));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    QCOMPARE(user.messages.texts(MessageSink::Critical), QStringList());
    const QString again = QString::fromUtf8(bytesOf(folder + QStringLiteral("/TIDlox.log")));
    QVERIFY2(again.endsWith(QStringLiteral("Modified: ~/") + file + QLatin1Char('\n')), qPrintable(again));
}

// A box laid out over two lines shows its bounds, and a typed bound lands
// where OpenFOAM reads it, the others kept.
void tst_MainTIDLOXReceivedCases::waterBoxOverTwoLinesEditedByClicks()
{
    const QString folder = received(QStringLiteral("laminar/damBreak/damBreak"));
    QVERIFY(!folder.isEmpty());
    const QString path = folder + QStringLiteral("/system/setFieldsDict");
    QString text = QString::fromUtf8(bytesOf(path));
    QVERIFY(text.contains(QStringLiteral("box (0 0 -1) (0.1461 0.292 1);")));
    text.replace(QStringLiteral("box (0 0 -1) (0.1461 0.292 1);"), QStringLiteral("box (0 0 -1)\n    (0.1461 0.292 1);"));
    QVERIFY(GoldenFile::write(path, text));
    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    messages->clear();
    PanelFixture user(window.get(), Access::form(*window));

    QVERIFY(Access::clickRow(*window, QStringLiteral("btnInitFields")));
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("lblReadOnly")));
    QVERIFY(user.typeValue(QStringLiteral("water/box xMax"), QStringLiteral("0.2")));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    QCOMPARE(user.messages.texts(MessageSink::Critical), QStringList());
    const OpenFoamCase::Result read =
        OpenFoamCase::run(folder, QStringLiteral("foamDictionary -entry regions -value system/setFieldsDict"));
    QVERIFY2(read.exitCode == 0, qPrintable(read.report()));
    QVERIFY2(read.output.simplified().contains(QStringLiteral("box ( 0 0 -1 ) ( 0.2 0.292 1 ) ;")),
             qPrintable(read.output));
}

void tst_MainTIDLOXReceivedCases::blockMeshDictInTheOlderPlace_data()
{
    QTest::addColumn<bool>("inSystemToo"); // a system/blockMeshDict of another box beside it

    QTest::newRow("only in constant/polyMesh") << false;
    QTest::newRow("in system too, another box") << true;
}

// A case kept as older OpenFOAM versions kept it: stokesI's blockMeshDict in
// constant/polyMesh. v1912's blockMesh meshes from that file whatever stands
// in system; the page, the 3D view and Save must not take the other.
void tst_MainTIDLOXReceivedCases::blockMeshDictInTheOlderPlace()
{
    QFETCH(bool, inSystemToo);
    const QString folder = received(QStringLiteral("laminar/waves/stokesI"));
    QVERIFY(!folder.isEmpty());
    const QString older = folder + QStringLiteral("/constant/polyMesh/blockMeshDict");
    const QString system = folder + QStringLiteral("/system/blockMeshDict");
    QString text = QString::fromUtf8(bytesOf(system));
    QVERIFY(text.contains(QStringLiteral("(500 1 75)")));
    QVERIFY(QDir().mkpath(QFileInfo(older).path()) && QFile::remove(system));
    QVERIFY(GoldenFile::write(older, text.replace(QStringLiteral("(500 1 75)"), QStringLiteral("(40 1 6)"))));
    if (inSystemToo)
        QVERIFY(GoldenFile::write(system, QString(text).replace(QStringLiteral("20.0"), QStringLiteral("10.0"))
                                               .replace(QStringLiteral("(40 1 6)"), QStringLiteral("(12 4 3)"))));
    const QByteArray systemBefore = bytesOf(system);
    const QByteArray olderBefore = bytesOf(older);

    // OpenFOAM says which file it meshes from, on a copy of the case.
    const QString twin = dir->filePath(QStringLiteral("twin"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), folder, twin}), 0);
    const OpenFoamCase::Result meshed = OpenFoamCase::run(twin, QStringLiteral("blockMesh"));
    QVERIFY2(meshed.exitCode == 0, qPrintable(meshed.report()));
    const QRegularExpressionMatch used =
        QRegularExpression(QStringLiteral("Creating block mesh from \"([^\"]+)\"")).match(meshed.output);
    QVERIFY2(used.hasMatch(), qPrintable(meshed.report()));
    QCOMPARE(used.captured(1), QStringLiteral("constant/polyMesh/blockMeshDict"));
    const auto entry = [&](const QString &key) {
        const OpenFoamCase::Result read = OpenFoamCase::run(
            folder, QStringLiteral("foamDictionary -entry %1 -value %2").arg(key, used.captured(1)));
        return read.exitCode == 0 ? numbersIn(read.output) : QList<double>();
    };
    const QList<double> vertices = entry(QStringLiteral("vertices"));
    const QList<double> blocks = entry(QStringLiteral("blocks"));
    QCOMPARE(vertices.size(), 24);
    QCOMPARE(entry(QStringLiteral("scale")), QList<double>{1});
    QStringList expected; // the page's rows as OpenFOAM reads the file: box, then counts
    for (int axis = 0; axis < 3; ++axis) {
        QList<double> along;
        for (int i = axis; i < vertices.size(); i += 3)
            along.append(vertices.at(i));
        expected << QString::number(*std::min_element(along.cbegin(), along.cend()))
                 << QString::number(*std::max_element(along.cbegin(), along.cend()));
    }
    for (int axis = 0; axis < 3; ++axis)
        expected << QString::number(blocks.value(8 + axis));

    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    QCOMPARE(messages->texts(), QStringList());
    PanelFixture user(window.get(), Access::form(*window));
    QVERIFY(Access::clickRow(*window, QStringLiteral("btnBlockMesh")));
    // One notice says it; the rows are not listed again under it.
    const QList<QLabel *> notices = window->findChildren<QLabel *>(QStringLiteral("lblReadOnly"));
    QCOMPARE(notices.size(), 1);
    const QLabel *notice = notices.first();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("system/blockMeshDict is shown read only: OpenFOAM reads %1 in its place, "
                                            "and the rows show that file; move it to %2 and open the project again "
                                            "to edit it here. Save leaves it as it is; edit the file itself to "
                                            "change the mesh.")
                                 .arg(older, system));
    QStringList shown;
    for (const char *row : {"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax", "Nx", "Ny", "Nz"}) {
        const QTreeWidgetItem *item = user.row(QStringLiteral("Mesh main/") + QLatin1String(row));
        QVERIFY2(item, row);
        shown.append(QString::number(item->text(2).toDouble()));
    }
    QCOMPARE(shown, expected);
    // One cell across y: the mesh blockMesh makes is 2D.
    QCOMPARE(user.comboOf(QStringLiteral("Space Mesh"))->currentText(), QStringLiteral("2D"));
    // The 3D view's domain box is the file's: 20 m long, centred at 10 m.
    const QtDataVisualization::QCustom3DItem *box = nullptr;
    for (const QtDataVisualization::QCustom3DItem *item : Access::viewer(*window)->graph()->customItems())
        box = item->objectName() == QLatin1String("BlockMeshItem") ? item : box;
    QVERIFY(box);
    QCOMPARE(box->scaling().x(), 20.0f);
    QCOMPARE(box->position().x(), 10.0f);

    // No row takes an edit, and Save writes nothing while saying why.
    QVERIFY(!user.typeValue(QStringLiteral("Mesh main/Xmax"), QStringLiteral("30")));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    // The fixture's recorder answers the boxes from here on.
    QCOMPARE(user.messages.texts(), QStringList(QStringLiteral("WARNING!! ") + notice->text()));
    QCOMPARE(bytesOf(system), systemBefore);
    QCOMPARE(QFileInfo::exists(system), inSystemToo);
    QCOMPARE(bytesOf(older), olderBefore);
    const QString log = QString::fromUtf8(bytesOf(folder + QStringLiteral("/TIDlox.log")));
    QVERIFY2(!log.contains(QStringLiteral("blockMeshDict")), qPrintable(log));

    // The step writes no file in system for it, and meshes what the page shows.
    QCOMPARE(Access::project(*window)->loadPathOpenFoam(PanelFixture::testOpenFoam(), true), 0);
    user.messages.clear();
    QTest::mouseClick(Access::form(*window)->btnExecBlockMesh, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([this] { return !Access::mesh(*window)->isStepRunning(); }, 120000));
    QCOMPARE(user.messages.texts(), QStringList(QStringLiteral("OK!! blockMesh End")));
    QCOMPARE(bytesOf(system), systemBefore);
    QCOMPARE(QFileInfo::exists(system), inSystemToo);
    const QString points = QString::fromUtf8(bytesOf(folder + QStringLiteral("/constant/polyMesh/points")));
    QCOMPARE(points, QString::fromUtf8(bytesOf(twin + QStringLiteral("/constant/polyMesh/points"))));
}

// weirOverflow as received: its 0.orig holds alpha.water.orig, which its
// Allrun copies to alpha.water before setFields. setFields by clicks copies
// it too, naming it in the warning, so that 0 holds what the case's own
// scripts make (its variableHeightFlowRate inlet and inletOutlet atmosphere),
// not a field written from defaults.
void tst_MainTIDLOXReceivedCases::fieldStartedFromItsOrig()
{
    const QString folder = received(QStringLiteral("RAS/weirOverflow"));
    QVERIFY(!folder.isEmpty());
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/0.orig/alpha.water")));
    // The case's own way, on a copy: blockMesh, restore0Dir, the copy, setFields.
    const QString twin = dir->filePath(QStringLiteral("twin"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), folder, twin}), 0);
    const OpenFoamCase::Result allrun = OpenFoamCase::run(
        twin, QStringLiteral("blockMesh && cp -r 0.orig 0 && cp 0/alpha.water.orig 0/alpha.water && setFields"));
    QVERIFY2(allrun.exitCode == 0, qPrintable(allrun.report()));

    QVERIFY2(open(folder), qPrintable(messages->texts().join('\n')));
    QCOMPARE(Access::project(*window)->loadPathOpenFoam(PanelFixture::testOpenFoam(), true), 0);
    const auto step = [this](const QString &row, QPushButton *button) {
        QVERIFY(Access::clickRow(*window, row));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([this] {
            return !Access::mesh(*window)->isStepRunning() && !Access::numericalSetup(*window)->isStepRunning();
        }, 120000));
    };
    step(QStringLiteral("btnBlockMesh"), Access::form(*window)->btnExecBlockMesh);
    if (QTest::currentTestFailed())
        return;
    messages->clear();
    step(QStringLiteral("btnGravity"), Access::form(*window)->btnExecSetFields);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(messages->texts(), (QStringList{"WARNING!! The field does not exist; it is copied from the file the "
                                             "case's own scripts start it from:\n ( " + folder
                                                 + "/0.orig/alpha.water ) from alpha.water.orig",
                                             "OK!! setFields End"}));
    QCOMPARE(bytesOf(folder + QStringLiteral("/0.orig/alpha.water")),
             bytesOf(folder + QStringLiteral("/0.orig/alpha.water.orig")));
    const QByteArray made = bytesOf(folder + QStringLiteral("/0/alpha.water"));
    QVERIFY2(made.contains("variableHeightFlowRate") && made.contains("nonuniform List<scalar>"), made.left(2000));
    QCOMPARE(made, bytesOf(twin + QStringLiteral("/0/alpha.water")));
}

QTEST_MAIN(tst_MainTIDLOXReceivedCases)
#include "tst_MainTIDLOXReceivedCases.moc"
