// The turbulence page as a user meets it: laminar, kEpsilon and kOmegaSST
// projects, a 2D flume before and after RAS is chosen; the model switched,
// patch conditions picked and values typed by mouse and keyboard; Save and
// Save All against k, epsilon, omega, nut and turbulenceProperties goldens
// with their report lines; a field file that cannot be written; the page
// before the mesh exists.

#include "NumericalSetupKit.h"
#include "TurbulencePageUser.h"

#include "FileEpsilon.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileControlDict.h"
#include "FileFvSolution.h"
#include "FileTurbulenceProperties.h"
#include "PageDump.h"
#include "ResidualChartFields.h"

#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

using namespace NumericalSetupKit;

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/NumericalSetup/");

/// A 3D flume: no patch is empty.
Patches flume3D()
{
    return {{"inlet", "patch"}, {"outlet", "patch"}, {"front", "wall"},
            {"back", "wall"},   {"bottom", "wall"},  {"top", "patch"}};
}

QString rasProperties(const QString &model)
{
    return "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
           "    location    \"constant\";\n    object      turbulenceProperties;\n}\n\n"
           "simulationType  RAS;\nRAS\n{\n    RASModel        "
           + model + ";\n    turbulence      on;\n    printCoeffs     on;\n}\n";
}

// k of an opened project: a wall function on the bottom, inflow at the top.
const QString OpenedK = QStringLiteral(R"(FoamFile
{
    version     2.0;
    format      ascii;
    class       volScalarField;
    location    "0.orig";
    object      k;
}
dimensions      [0 2 -2 0 0 0 0];
internalField   uniform 2e-05;
boundaryField
{
    bottom
    {
        type            kqRWallFunction;
        value           uniform 3e-05;
    }
    top
    {
        type            inletOutlet;
        inletValue      uniform 4e-05;
        value           uniform 5e-05;
    }
}
)");

/// A project with the Numerical Setup panel: "laminar" (new), "kEpsilon" or
/// "kOmegaSST" (opened, k as OpenedK), on a 3D flume or, with \a flat, a 2D one.
bool makeProject(Setup &s, const QString &turbulence, bool flat = false)
{
    if (!s.f.createProject())
        return false;
    const Patches patches = flat ? flume2D() : flume3D();
    if (turbulence == "laminar")
        return s.makePanel() && s.mesh(patches);
    return GoldenFile::write(s.f.path("constant/turbulenceProperties"), rasProperties(turbulence))
           && GoldenFile::write(s.f.path("0.orig/k"), OpenedK)
           && GoldenFile::write(s.f.path("constant/polyMesh/boundary"), boundaryText(patches)) && s.f.openProject()
           && s.makePanel();
}

QString pageDump(const PanelFixture &f)
{
    return PageDump::tree(f.pageTree());
}

/// The dump without the rows' colours: what is shown and usable, not what differs from the files.
QString withoutColours(const QString &dump)
{
    QString text = dump;
    return text.replace(QRegularExpression(QStringLiteral(" \\| [-GRW](?= \\||$)"), QRegularExpression::MultilineOption),
                        QString());
}

/// The top-level rows shown, by name.
QStringList shownTopRows(const PanelFixture &f)
{
    QStringList shown;
    for (int top = 0; top < f.pageTree()->topLevelItemCount(); ++top) {
        if (!f.pageTree()->topLevelItem(top)->isHidden())
            shown.append(f.pageTree()->topLevelItem(top)->text(DataTree.name));
    }
    return shown;
}

/// Which value rows under the field row at \a rowPath are enabled, "value inletValue".
QString enabledValueRows(const PanelFixture &f, const QString &rowPath)
{
    QStringList enabled;
    QTreeWidgetItem *fieldRow = f.row(rowPath);
    for (int child = 0; fieldRow && child < fieldRow->childCount(); ++child) {
        if (fieldRow->child(child)->flags() & Qt::ItemIsEnabled)
            enabled.append(fieldRow->child(child)->text(DataTree.name));
    }
    return enabled.join(' ');
}

} // namespace

class tst_NumericalSetupTurbulence : public QObject
{
    Q_OBJECT

private slots:
    void pageStates_data();
    void pageStates();
    void flatFlumeKeepsEmptyPatchesHidden();
    void modelSwitches();
    void conditionTypes_data();
    void conditionTypes();
    void saveWritesTheFields_data();
    void saveWritesTheFields();
    void unwritableFieldFile();
    void untickedTurbulenceStaysLaminar();
    void laminarAgainIsWritten_data();
    void laminarAgainIsWritten();
    void pageWithoutMesh();
    void screenshot();
};

void tst_NumericalSetupTurbulence::pageStates_data()
{
    QTest::addColumn<QString>("turbulence");
    QTest::newRow("laminar") << "laminar";
    QTest::newRow("kEpsilon") << "kEpsilon";
    QTest::newRow("kOmegaSST") << "kOmegaSST";
}

// A laminar page shows only the simulation type; a RAS page the model, the
// internal values and every patch with the fields the model solves.
void tst_NumericalSetupTurbulence::pageStates()
{
    QFETCH(QString, turbulence);
    Setup s(false);
    QVERIFY(makeProject(s, turbulence));
    QVERIFY(s.open(10));
    QCOMPARE(s.setup->pageIndex(), 10);
    COMPARE_GOLDEN_FILE(pageDump(s.f), DataDir + "pages/turbulence-" + turbulence + ".expected");
    // The page looked at is no edit, whatever its file holds.
    QVERIFY(!Setup::isMarked(s.f.ui->btnTurb));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

// The empty front and back of a 2D flume carry no conditions: hidden when the
// page is built and still hidden after RAS and a model are chosen.
void tst_NumericalSetupTurbulence::flatFlumeKeepsEmptyPatchesHidden()
{
    Setup s(false);
    QVERIFY(makeProject(s, "laminar", true));
    QVERIFY(s.open(10));
    COMPARE_GOLDEN_FILE(pageDump(s.f), DataDir + "pages/turbulence-2D-laminar.expected");
    QVERIFY(s.f.pickCombo("simulationType", "RAS"));
    COMPARE_GOLDEN_FILE(pageDump(s.f), DataDir + "pages/turbulence-2D-RAS.expected");
    QCOMPARE(shownTopRows(s.f), QStringList({"simulationType", "RASModel", "internalField", "inlet", "outlet",
                                             "bottom", "top"}));
    QVERIFY(s.f.pickCombo("RASModel", "kOmegaSST"));
    QCOMPARE(shownTopRows(s.f), QStringList({"simulationType", "RASModel", "internalField", "inlet", "outlet",
                                             "bottom", "top"}));
    QVERIFY(Setup::isMarked(s.f.ui->btnTurb));
    QCOMPARE(s.f.project->turbulenceProperties->simulationType(), QStringLiteral("RAS"));
}

// A switch of type or model gives the page the one built for them; laminar
// hides all but the simulation type.
void tst_NumericalSetupTurbulence::modelSwitches()
{
    Setup s(false);
    QVERIFY(makeProject(s, "laminar"));
    QVERIFY(s.open(10));
    QVERIFY(s.f.pickCombo("simulationType", "RAS"));
    // The wall's entries the files lack are shown as they will be written.
    QCOMPARE(s.line("bottom/k"), QStringLiteral("k | m2/s2 | [kqRWallFunction] | -"));
    QCOMPARE(s.line("bottom/epsilon"), QStringLiteral("epsilon | m2/s3 | [epsilonWallFunction] | -"));
    QCOMPARE(s.line("bottom/omega"), QStringLiteral("omega | 1/s | [omegaWallFunction] | - | disabled | hidden"));
    for (const char *model : {"kOmegaSST", "realizableKE", "kOmega"}) {
        QVERIFY(s.f.pickCombo("RASModel", model));
        const QString switched = withoutColours(pageDump(s.f));
        QVERIFY(s.open(10));
        QCOMPARE(switched, withoutColours(pageDump(s.f)));
    }
    QCOMPARE(s.f.project->turbulenceProperties->RAS().RASModel, QStringLiteral("kOmega"));
    QVERIFY(s.f.pickCombo("simulationType", "laminar"));
    QCOMPARE(shownTopRows(s.f), QStringList("simulationType"));
    QCOMPARE(s.f.project->turbulenceProperties->simulationType(), QStringLiteral("laminar"));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupTurbulence::conditionTypes_data()
{
    QTest::addColumn<QString>("fieldRow");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("k wall function") << "inlet/k" << "kqRWallFunction" << "value";
    // A patch without an entry shows the condition of its kind (a wall
    // function on a wall, inletOutlet or calculated at an opening): each row
    // picks another one, so the pick is an edit.
    QTest::newRow("k inletOutlet") << "bottom/k" << "inletOutlet" << "value inletValue";
    QTest::newRow("k zeroGradient (was a wall function)") << "bottom/k" << "zeroGradient" << "";
    QTest::newRow("epsilon wall function") << "inlet/epsilon" << "epsilonWallFunction" << "value";
    QTest::newRow("nut rough wall") << "bottom/nut" << "nutkRoughWallFunction" << "value Ks Cs";
    QTest::newRow("nut calculated") << "bottom/nut" << "calculated" << "value";
    QTest::newRow("nut inletOutlet") << "top/nut" << "inletOutlet" << "value inletValue";
}

// The type picked enables the value rows it has; a value typed there is the
// patch's in the project's field.
void tst_NumericalSetupTurbulence::conditionTypes()
{
    QFETCH(QString, fieldRow);
    QFETCH(QString, type);
    QFETCH(QString, enabled);
    Setup s(false);
    QVERIFY(makeProject(s, "kEpsilon"));
    QVERIFY(s.open(10));
    s.f.ui->btnTurb->setText(s.f.ui->btnTurb->text().remove(" *"));
    QVERIFY(s.f.pickCombo(fieldRow, type));
    QCOMPARE(enabledValueRows(s.f, fieldRow), enabled);
    QVERIFY(Setup::isMarked(s.f.ui->btnTurb));
    const QString patch = fieldRow.section('/', 0, 0);
    const QString field = fieldRow.section('/', 1);
    const ClassTurbulence *held = field == "k"         ? static_cast<ClassTurbulence *>(s.f.project->k)
                                  : field == "epsilon" ? static_cast<ClassTurbulence *>(s.f.project->epsilon)
                                                       : static_cast<ClassTurbulence *>(s.f.project->nut);
    QCOMPARE(held->get_Patch_Type(patch), type);
    if (!enabled.isEmpty()) {
        QVERIFY(s.f.typeValue(fieldRow + "/value", "0.25"));
        QVERIFY(s.line(fieldRow + "/value").endsWith("| 0.25 | green"));
        QCOMPARE(held->get_Patches_Data_Value(patch), 0.25);
    }
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupTurbulence::saveWritesTheFields_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("saveAll");
    QTest::addColumn<QStringList>("files");
    const QStringList epsilonFiles = {"0.orig/k", "0.orig/epsilon", "0.orig/nut", "constant/turbulenceProperties"};
    QTest::newRow("kEpsilon") << "kEpsilon" << false << epsilonFiles;
    QTest::newRow("kEpsilon by Save All from another page") << "kEpsilon" << true << epsilonFiles;
    QTest::newRow("kOmegaSST") << "kOmegaSST" << false
                               << QStringList{"0.orig/k", "0.orig/omega", "0.orig/nut",
                                              "constant/turbulenceProperties"};
    QTest::newRow("laminar") << "laminar" << false << QStringList{"constant/turbulenceProperties"};
}

// A 2D flume's turbulence made on the page reaches the files whole, reported
// one line per file in order; other field files are not written.
void tst_NumericalSetupTurbulence::saveWritesTheFields()
{
    QFETCH(QString, model);
    QFETCH(bool, saveAll);
    QFETCH(QStringList, files);
    Setup s(false);
    QVERIFY(makeProject(s, "laminar", true));
    QVERIFY(s.open(10));
    if (model != "laminar")
        QVERIFY(TurbulencePageUser::makeRasFlume(s.f, model));
    QString report;
    QVERIFY(s.save(saveAll, report));
    if (saveAll) {
        report.remove(QRegularExpression("(Created|Modified): [^\n]*/constant/g\n"));
    } else {
        // Rows of fields the model does not use stay hidden, and unsaved.
        QVERIFY(!pageDump(s.f).contains("| G"));
    }
    QString expected;
    for (const QString &file : files) {
        COMPARE_GOLDEN_FILE(s.f.read(file),
                            DataDir + "files/" + model + "-" + file.section('/', -1) + ".expected");
        // The new project had none of them.
        expected += "Created: " + (saveAll ? s.f.folder : "~") + "/" + file + "\n";
    }
    QCOMPARE(report, expected);
    for (const QString field : {"0.orig/k", "0.orig/epsilon", "0.orig/omega", "0.orig/nut"})
        QCOMPARE(QFileInfo::exists(s.f.path(field)), files.contains(field));
    QVERIFY(!Setup::isMarked(s.f.ui->btnTurb));
    QVERIFY2(s.f.messages.texts().isEmpty(), qPrintable(s.f.messages.texts().join("\n")));

    // What was saved is what the page shows again, unmarked.
    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());
    QVERIFY(s.open(10));
    QVERIFY(!pageDump(s.f).contains("| G"));
    QVERIFY(!Setup::isMarked(s.f.ui->btnTurb));
}

// A field file that cannot be written is reported as not saved, with the
// reason, and gives no "Modified" line; the others are written and the page
// keeps its mark. (Root writes read-only files, so a folder takes k's place.)
void tst_NumericalSetupTurbulence::unwritableFieldFile()
{
    Setup s(false);
    QVERIFY(makeProject(s, "kEpsilon", true));
    QVERIFY(s.open(10));
    QVERIFY(s.f.typeValue("internalField/k", "1e-05"));
    QVERIFY(QFile::remove(s.f.path("0.orig/k")));
    QVERIFY(QDir().mkpath(s.f.path("0.orig/k")));
    s.setup->saveRow();
    const QString log = s.f.read("TIDlox.log");
    QVERIFY2(!log.contains("Modified: ~/0.orig/k\n"), qPrintable(log));
    QVERIFY2(log.contains("The file has not been saved. ~/0.orig/k: "), qPrintable(log));
    // The project held only k and turbulenceProperties.
    QVERIFY2(log.contains("Created: ~/0.orig/epsilon\nCreated: ~/0.orig/nut\nUnchanged: ~/constant/turbulenceProperties\n"),
             qPrintable(log));
    QCOMPARE(s.f.messages.boxes.size(), 1);
    QVERIFY2(s.f.messages.texts().first().contains("The file has not been saved. " + s.f.path("0.orig/k")),
             qPrintable(s.f.messages.texts().first()));
    QVERIFY(Setup::isMarked(s.f.ui->btnTurb));
    QVERIFY(pageDump(s.f).contains("  k | m2/s2 | 1e-05 | G"));
}

// Unticking the workflow row's turbulence box (the window's slot calls
// setSimulationTypeDefault) makes the case laminar for everything that reads
// it: the page built next, its Save, and the residual chart's series.
void tst_NumericalSetupTurbulence::untickedTurbulenceStaysLaminar()
{
    Setup s(false);
    QVERIFY(makeProject(s, "kEpsilon", true));
    FileTurbulenceProperties *turbulence = s.f.project->turbulenceProperties;
    QCOMPARE(turbulence->setSimulationTypeDefault(), 0);
    QCOMPARE(turbulence->simulationType(), QStringLiteral("laminar"));
    QVERIFY(s.open(10));
    QCOMPARE(shownTopRows(s.f), QStringList{"simulationType"});
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(), QStringList());
    COMPARE_GOLDEN_FILE(s.f.read("constant/turbulenceProperties"),
                        DataDir + "files/unticked-turbulenceProperties.expected");

    // Every velocity series on, so only the turbulence decides the rest.
    ResidualChartSettings settings = ResidualChartSettings::fromCase(
        *s.f.project->controlDict, *s.f.project->fvSolution, *turbulence, QStringLiteral("3D"));
    settings.residualsOn = true;
    settings.momentumPredictor = QStringLiteral("yes");
    QStringList fields;
    for (const ResidualChartField &field : residualChartFields(settings))
        fields.append(field.field);
    QCOMPARE(fields, QStringList({"p_rgh", "Ux", "Uz", "Uy"}));

    QVERIFY(s.f.openProject());
    QCOMPARE(s.f.project->turbulenceProperties->simulationType(), QStringLiteral("laminar"));
}

void tst_NumericalSetupTurbulence::laminarAgainIsWritten_data()
{
    QTest::addColumn<bool>("saveAll");
    QTest::newRow("Save") << false;
    QTest::newRow("Save All from another page") << true;
}

// A RAS case switched back to laminar on the page is laminar in the file,
// saved from the page or by Save All, whose tree is built anew and shows the
// type unmarked: the file once kept "RAS" without its block.
void tst_NumericalSetupTurbulence::laminarAgainIsWritten()
{
    QFETCH(bool, saveAll);
    Setup s(false);
    QVERIFY(makeProject(s, "kEpsilon", true));
    QVERIFY(s.open(10));
    QVERIFY(s.f.pickCombo("simulationType", "laminar"));
    if (saveAll) {
        QVERIFY(s.open(7));
        s.setup->saveMarkedPages();
    } else {
        s.setup->saveRow();
    }
    QCOMPARE(s.f.messages.texts(), QStringList());
    QString expected = rasProperties("kEpsilon");
    expected.replace(QRegularExpression("\n+simulationType  RAS;\nRAS\n\\{[^}]*\\}\n"), "\nsimulationType  laminar;\n");
    COMPARE_TEXT(s.f.read("constant/turbulenceProperties"), expected);
    QVERIFY(s.f.openProject());
    QCOMPARE(s.f.project->turbulenceProperties->simulationType(), QStringLiteral("laminar"));
}

// Before blockMesh the page has nothing to show: an error box, the central
// area hidden, an empty layout; Save writes nothing and keeps the mark, Save
// All says nothing, hides nothing and keeps the mark too.
void tst_NumericalSetupTurbulence::pageWithoutMesh()
{
    Setup s;
    QVERIFY(s.ready);
    QLayout *layout = s.setup->createForm_Turbulence();
    QVERIFY(layout);
    QCOMPARE(layout->count(), 0);
    QCOMPARE(s.setup->pageIndex(), 10);
    s.f.showPage(layout);
    QCOMPARE(s.f.messages.texts(),
             QStringList("ERROR!! Unable to load patch options. You must execute the blockMesh command. "
                         "The file does not exist (boundary)."));
    QVERIFY(!s.f.ui->widgetInputData->isVisible());
    checkSavesOfUnbuiltPage(s, s.f.ui->btnTurb, "constant/turbulenceProperties");
}

void tst_NumericalSetupTurbulence::screenshot()
{
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("TIDLOX_SCREENSHOT_DIR names the folder for the page's pictures");
    Setup s(false);
    QVERIFY(makeProject(s, "kEpsilon", true));
    QVERIFY(s.open(10));
    QVERIFY(s.f.pickCombo("top/nut", "nutkRoughWallFunction"));
    QVERIFY(s.f.ui->widgetInputData->grab().save(folder + "/turbulence-page.png"));
}

QTEST_MAIN(tst_NumericalSetupTurbulence)
#include "tst_NumericalSetupTurbulence.moc"
