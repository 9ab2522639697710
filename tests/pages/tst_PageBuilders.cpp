#include "BlockMeshPage.h"
#include "BoxStl.h"
#include "CaseFolder.h"
#include "CastellatedMeshControlsPage.h"
#include "ControlDictKit.h"
#include "DynamicMeshDictPage.h"
#include "EntryRows.h"
#include "ExtrudeMeshPage.h"
#include "FileAlphaWater.h"
#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileDynamicMeshDict.h"
#include "FileEpsilon.h"
#include "FileExtrudeMeshDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileG.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityDict.h"
#include "FilePorosityIndex.h"
#include "FileSetFieldsDict.h"
#include "InitialFieldsRows.h"
#include "FileSnappyHexMeshDict.h"
#include "FileTransportProperties.h"
#include "FileTurbulenceProperties.h"
#include "FileU.h"
#include "FileWaveProperties.h"
#include "FluidsPropPage.h"
#include "ForcesPage.h"
#include "FvSchemesPage.h"
#include "FvSolutionPage.h"
#include "GoldenFile.h"
#include "GravityPage.h"
#include "ImportGeometryPage.h"
#include "InitFieldsPage.h"
#include "LineProbesPage.h"
#include "MangrovesPage.h"
#include "MessageRecorder.h"
#include "PageDump.h"
#include "ParametersPage.h"
#include "PatchesPage.h"
#include "PorousPage.h"
#include "PressPage.h"
#include "PunProbesPage.h"
#include "RefinementPage.h"
#include "SimulationPage.h"
#include "SimulationRows.h"
#include "SnappyRows.h"
#include "TurbulencePage.h"
#include "WavePropPage.h"

#include <QDir>
#include <QGroupBox>
#include <QTableWidget>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

// Every page builder's page, as text, against a golden file: the one
// definition of each page's rows (order, names, kinds, values, marks and
// states) that the panels and the page kits build through.
namespace {

const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/pages/");

/// The text of a received dictionary \a object holding \a body.
QString dictionaryText(const QString &object, const QString &body)
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                          "    class       dictionary;\n    object      ")
           + object + QStringLiteral(";\n}\n") + body;
}

const QString fieldsDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/");

// The patches of the two-block test mesh, in the boundary file's order.
const QStringList patchNames = {QStringLiteral("inlet"), QStringLiteral("outlet"), QStringLiteral("front"),
                                QStringLiteral("back"),  QStringLiteral("bottom"), QStringLiteral("top")};
const QStringList emptyPatches = {QStringLiteral("front"), QStringLiteral("back")};

template <typename Page>
QString dumpTree(Page *built)
{
    const std::unique_ptr<QTreeWidget> tree(built);
    return PageDump::tree(tree.get());
}

QString dumpTable(QTableWidget *built)
{
    const std::unique_ptr<QTableWidget> table(built);
    return PageDump::table(table.get());
}

QString dumpGroup(QGroupBox *built)
{
    const std::unique_ptr<QGroupBox> group(built);
    return PageDump::group(group.get());
}

// One condition of a field file: patch name and the entry lines of its block.
using Condition = QPair<QString, QStringList>;

QString fieldText(const QString &className, const QString &object, const QString &dimensions,
                  const QString &internal, const QList<Condition> &conditions)
{
    QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                  "    class       %1;\n    object      %2;\n}\n"
                                  "dimensions      %3;\ninternalField   uniform %4;\nboundaryField\n{\n")
                       .arg(className, object, dimensions, internal);
    for (const Condition &condition : conditions) {
        text += QStringLiteral("    %1\n    {\n").arg(condition.first);
        for (const QString &entry : condition.second)
            text += QStringLiteral("        %1;\n").arg(entry);
        text += QStringLiteral("    }\n");
    }
    return text + QStringLiteral("}\n");
}

// A project holding the case files the pages read, each written as a first
// Save writes it, with the additions a page shows rows for.
struct Project : CaseFolder {
    Project()
    {
        write(QStringLiteral("constant/triSurface/reef.stl"), boxStl(0.5, 0, 0, 1, 0.1, 0.3));
        write(QStringLiteral("constant/polyMesh/boundary"),
              GoldenFile::read(fieldsDir + QStringLiteral("boundary_blockMesh.input")));
    }

    QString surfaces() const { return filePath(QStringLiteral("constant/triSurface")); }

    // alpha.water, U and p_rgh as a wave flume sets them.
    bool writePatchFields() const
    {
        const QStringList empty = {QStringLiteral("type            empty")};
        const QStringList zeroGradient = {QStringLiteral("type            zeroGradient")};
        return write(QStringLiteral("0.orig/alpha.water"),
                     fieldText(QStringLiteral("volScalarField"), QStringLiteral("alpha.water"),
                               QStringLiteral("[0 0 0 0 0 0 0]"), QStringLiteral("0"),
                               {{QStringLiteral("inlet"), {QStringLiteral("type            waveAlpha"),
                                                           QStringLiteral("value           uniform 0")}},
                                {QStringLiteral("outlet"), zeroGradient},
                                {QStringLiteral("front"), empty},
                                {QStringLiteral("back"), empty},
                                {QStringLiteral("bottom"), zeroGradient},
                                {QStringLiteral("top"), {QStringLiteral("type            inletOutlet"),
                                                         QStringLiteral("inletValue      uniform 0"),
                                                         QStringLiteral("value           uniform 0")}}}))
               && write(QStringLiteral("0.orig/U"),
                        fieldText(QStringLiteral("volVectorField"), QStringLiteral("U"),
                                  QStringLiteral("[0 1 -1 0 0 0 0]"), QStringLiteral("(0 0 0)"),
                                  {{QStringLiteral("inlet"), {QStringLiteral("type            waveVelocity"),
                                                              QStringLiteral("value           uniform (0 0 0)")}},
                                   {QStringLiteral("outlet"), {QStringLiteral("type            fixedValue"),
                                                               QStringLiteral("value           uniform (0.1 0 0)")}},
                                   {QStringLiteral("front"), empty},
                                   {QStringLiteral("back"), empty},
                                   {QStringLiteral("bottom"), {QStringLiteral("type            slip")}},
                                   {QStringLiteral("top"),
                                    {QStringLiteral("type            pressureInletOutletVelocity"),
                                     QStringLiteral("value           uniform (0 0 0)")}}}))
               && write(QStringLiteral("0.orig/p_rgh"),
                        fieldText(QStringLiteral("volScalarField"), QStringLiteral("p_rgh"),
                                  QStringLiteral("[1 -1 -2 0 0 0 0]"), QStringLiteral("0"),
                                  {{QStringLiteral("inlet"), {QStringLiteral("type            fixedFluxPressure"),
                                                              QStringLiteral("value           uniform 0")}},
                                   {QStringLiteral("outlet"), zeroGradient},
                                   {QStringLiteral("front"), empty},
                                   {QStringLiteral("back"), empty},
                                   {QStringLiteral("bottom"), zeroGradient},
                                   {QStringLiteral("top"), {QStringLiteral("type            totalPressure"),
                                                            QStringLiteral("value           uniform 0")}}}));
    }
};

// A case-file object of the project, saved once so that the file exists,
// then loaded as the project model loads it.
template <typename CaseFile>
std::unique_ptr<CaseFile> saved(const Project &project)
{
    auto object = std::make_unique<CaseFile>(project.path());
    object->save();
    object->load();
    return object;
}

template <typename CaseFile>
std::unique_ptr<CaseFile> loaded(const Project &project)
{
    auto object = std::make_unique<CaseFile>(project.path());
    object->load();
    return object;
}

using PageText = std::function<QString(const Project &)>;

} // namespace

Q_DECLARE_METATYPE(PageText)

class TestPageBuilders : public QObject
{
    Q_OBJECT

private slots:
    void init() { messages.reset(new MessageRecorder); }
    void cleanup();

    void pageAsBuilt_data();
    void pageAsBuilt();
    void buildersKeepNoParentAndConnectNothing();
    void rulesOfShownRows();
    void initFieldsNamesRegionsItDoesNotShow_data();
    void initFieldsNamesRegionsItDoesNotShow();
    void physicsRowsOverTheFile_data();
    void physicsRowsOverTheFile();

private:
    std::unique_ptr<MessageRecorder> messages;
};

void TestPageBuilders::cleanup()
{
    const QStringList boxes = messages->texts();
    messages.reset();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
}

void TestPageBuilders::pageAsBuilt_data()
{
    QTest::addColumn<PageText>("page");

    // Mesh panel.
    QTest::newRow("blockMesh_3D_static") << PageText([](const Project &p) {
        const auto dict = saved<FileBlockMeshDict>(p);
        return dumpTree(BlockMeshPage().build(*dict, *dict, SpaceMeshValues.threeD, TypeMeshValues.staticMesh));
    });
    QTest::newRow("blockMesh_2D_dynamic") << PageText([](const Project &p) {
        const auto dict = saved<FileBlockMeshDict>(p);
        return dumpTree(BlockMeshPage().build(*dict, *dict, SpaceMeshValues.twoD, TypeMeshValues.dynamicMesh));
    });
    // A received mesh of two blocks whose corners the page does not write
    // (waveMakerPiston's): read only, the cells of the whole box along each
    // axis, 100 + 300 along x, not the first block's 100.
    QTest::newRow("blockMesh_received_twoBlocks") << PageText([](const Project &p) {
        p.write(QStringLiteral("system/blockMeshDict"),
                dictionaryText(QStringLiteral("blockMeshDict"),
                               QStringLiteral("vertices\n(\n    (0 0 0)\n    (2 0 0)\n    (2 0 0.7)\n    (0 0 0.7)\n"
                                              "    (0 0.01 0)\n    (2 0.01 0)\n    (2 0.01 0.7)\n    (0 0.01 0.7)\n"
                                              "    (4 0 0)\n    (4 0 0.7)\n    (4 0.01 0.7)\n    (4 0.01 0)\n);\n"
                                              "blocks\n(\n    hex (0 1 5 4 3 2 6 7) (100 1 140) simpleGrading (1 1 1)\n"
                                              "    hex (1 8 11 5 2 9 10 6) (300 1 140) simpleGrading (1 1 1)\n);\n"
                                              "edges\n(\n);\nboundary\n(\n    leftwall\n    {\n        type patch;\n"
                                              "        faces\n        (\n            (0 4 7 3)\n        );\n    }\n);\n")));
        const auto dict = loaded<FileBlockMeshDict>(p);
        return dumpTree(BlockMeshPage().build(*dict, *dict, SpaceMeshValues.twoD, TypeMeshValues.dynamicMesh));
    });
    const auto snappy = [](const Project &p) {
        auto dict = saved<FileSnappyHexMeshDict>(p);
        dict->new_Geometry_Import(QStringLiteral("reef.stl"), p.surfaces());
        dict->new_MeshRefiment(1);
        return dict;
    };
    QTest::newRow("importGeometry") << PageText([snappy](const Project &p) {
        const auto dict = snappy(p);
        return dumpTree(ImportGeometryPage().build(*dict, *dict));
    });
    QTest::newRow("refinement") << PageText([snappy](const Project &p) {
        const auto dict = snappy(p);
        return dumpTree(RefinementPage().build(*dict, *dict));
    });
    QTest::newRow("castellatedMeshControls") << PageText([](const Project &p) {
        const auto dict = saved<FileSnappyHexMeshDict>(p);
        return dumpTree(CastellatedMeshControlsPage().build(*dict, *dict));
    });
    QTest::newRow("castellatedMeshControls_edited") << PageText([](const Project &p) {
        // An accepted edit not yet saved: only its row is marked.
        auto dict = saved<FileSnappyHexMeshDict>(p);
        const auto onDisk = loaded<FileSnappyHexMeshDict>(p);
        {
            const std::unique_ptr<QTreeWidget> before(CastellatedMeshControlsPage().build(*dict, *onDisk));
            QTreeWidgetItem *row = before->topLevelItem(SnappyRows::MaxGlobalCells);
            ControlDictKit::editItem(row, QStringLiteral("200000"));
            dict->checkValues_CastellatedMeshControls(before.get());
        }
        return dumpTree(CastellatedMeshControlsPage().build(*dict, *onDisk));
    });
    QTest::newRow("extrudeMesh") << PageText([](const Project &p) {
        const auto dict = saved<FileExtrudeMeshDict>(p);
        return dumpTree(ExtrudeMeshPage().build(*dict, *dict, patchNames));
    });
    // A received file: its one-patch list shows the patch, an absent name says
    // so, and another extrusion model keeps every row read only.
    QTest::newRow("extrudeMesh_received") << PageText([](const Project &p) {
        p.write(QStringLiteral("system/extrudeMeshDict"),
                dictionaryText(QStringLiteral("extrudeProperties"),
                               QStringLiteral("constructFrom   mesh;\nsourceCase      \"<case>\";\n"
                                              "sourcePatches   (outlet);\nflipNormals     false;\n"
                                              "extrudeModel    linearDirection;\nnLayers         40;\n"
                                              "expansionRatio  1.0;\nlinearDirectionCoeffs\n{\n"
                                              "    direction       (1 -0.2 -0.03);\n    thickness       40;\n}\n"
                                              "mergeFaces      false;\n")));
        const auto dict = loaded<FileExtrudeMeshDict>(p);
        return dumpTree(ExtrudeMeshPage().build(*dict, *dict, patchNames));
    });
    const auto patches = [](const Project &p, bool marked) {
        p.writePatchFields();
        const auto boundary = loaded<FileBoundary>(p);
        const auto alpha = loaded<FileAlphaWater>(p);
        const auto u = loaded<FileU>(p);
        const auto pRgh = loaded<FileP_rgh>(p);
        const auto displacement = saved<FilePointDisplacement>(p);
        const PatchFields fields{alpha.get(), u.get(), pRgh.get(), displacement.get(), nullptr};
        // Against field files of no patch every condition shows as changed.
        const FileAlphaWater blankAlpha{QString()};
        const FileU blankU{QString()};
        const FileP_rgh blankPRgh{QString()};
        const FilePointDisplacement blankDisplacement{QString()};
        const PatchFields blank{&blankAlpha, &blankU, &blankPRgh, &blankDisplacement, nullptr};
        return dumpTree(PatchesPage().build(*boundary, fields, marked ? blank : fields, emptyPatches));
    };
    QTest::newRow("patches") << PageText([patches](const Project &p) { return patches(p, false); });
    QTest::newRow("patches_marked") << PageText([patches](const Project &p) { return patches(p, true); });
    // Values given as $internalField: the rows are read only and show the
    // vector OpenFOAM reads, also under a condition whose value the page
    // does not edit (the outlet), never zeros of their own; porosityIndex
    // shows the value its inlet holds.
    QTest::newRow("patches_referenced") << PageText([patches](const Project &p) {
        p.writePatchFields();
        const QStringList empty = {QStringLiteral("type empty")};
        const QStringList slip = {QStringLiteral("type slip")};
        const QStringList internal = {QStringLiteral("value $internalField")};
        p.write(QStringLiteral("0.orig/U"),
                fieldText(QStringLiteral("volVectorField"), QStringLiteral("U"), QStringLiteral("[0 1 -1 0 0 0 0]"),
                          QStringLiteral("(1 0 0)"),
                          {{QStringLiteral("inlet"), QStringList{QStringLiteral("type fixedValue")} + internal},
                           {QStringLiteral("outlet"), QStringList{QStringLiteral("type inletOutlet"),
                                                                  QStringLiteral("inletValue uniform (0 0 0)")}
                                                          + internal},
                           {QStringLiteral("front"), empty},
                           {QStringLiteral("back"), empty},
                           {QStringLiteral("bottom"), slip},
                           {QStringLiteral("top"), slip}}));
        const auto boundary = loaded<FileBoundary>(p);
        const auto alpha = loaded<FileAlphaWater>(p);
        const auto u = loaded<FileU>(p);
        const auto pRgh = loaded<FileP_rgh>(p);
        p.write(QStringLiteral("0.orig/porosityIndex"),
                fieldText(QStringLiteral("volScalarField"), QStringLiteral("porosityIndex"),
                          QStringLiteral("[0 0 0 0 0 0 0]"), QStringLiteral("0"),
                          {{QStringLiteral("inlet"), {QStringLiteral("type fixedValue"), QStringLiteral("value uniform 3")}},
                           {QStringLiteral("outlet"), slip},
                           {QStringLiteral("front"), empty},
                           {QStringLiteral("back"), empty},
                           {QStringLiteral("bottom"), slip},
                           {QStringLiteral("top"), slip}}));
        const auto porosity = loaded<FilePorosityIndex>(p);
        const PatchFields fields{alpha.get(), u.get(), pRgh.get(), nullptr, porosity.get()};
        return dumpTree(PatchesPage().build(*boundary, fields, fields, emptyPatches));
    });

    // p_rgh gives the walls their condition as a group and leaves the top to
    // a file of OpenFOAM's: the bottom shows the group's condition, the top
    // is read only, neither as an entry of its own.
    QTest::newRow("patches_group") << PageText([](const Project &p) {
        p.writePatchFields();
        p.write(QStringLiteral("0.orig/p_rgh"),
                QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                               "    class       volScalarField;\n    object      p_rgh;\n}\n"
                               "dimensions      [1 -1 -2 0 0 0 0];\ninternalField   uniform 0;\nboundaryField\n{\n"
                               "    #includeEtc \"caseDicts/setConstraintTypes\"\n"
                               "    inlet\n    {\n        type zeroGradient;\n    }\n"
                               "    outlet\n    {\n        type zeroGradient;\n    }\n"
                               "    front\n    {\n        type empty;\n    }\n"
                               "    back\n    {\n        type empty;\n    }\n"
                               "    wall\n    {\n        type fixedFluxPressure;\n        value uniform 2;\n    }\n"
                               "}\n"));
        const auto boundary = loaded<FileBoundary>(p);
        const auto alpha = loaded<FileAlphaWater>(p);
        const auto u = loaded<FileU>(p);
        const auto pRgh = loaded<FileP_rgh>(p);
        const PatchFields fields{alpha.get(), u.get(), pRgh.get(), nullptr, nullptr};
        return dumpTree(PatchesPage().build(*boundary, fields, fields, emptyPatches));
    });

    // Numerical Setup panel.
    QTest::newRow("fluidsProp") << PageText([](const Project &p) {
        const auto dict = saved<FileTransportProperties>(p);
        return dumpTree(FluidsPropPage().build(*dict, *dict));
    });
    QTest::newRow("gravity") << PageText([](const Project &p) {
        const auto dict = saved<FileG>(p);
        return dumpTree(GravityPage().build(*dict, *dict));
    });
    QTest::newRow("dynamicMeshDict") << PageText([](const Project &p) {
        const auto dict = saved<FileDynamicMeshDict>(p);
        return dumpTree(DynamicMeshDictPage().build(*dict, *dict, patchNames));
    });
    // A mesh that refines holds no diffusivity: the rows say so.
    QTest::newRow("dynamicMeshDict_refining") << PageText([](const Project &p) {
        p.write(QStringLiteral("constant/dynamicMeshDict"),
                dictionaryText(QStringLiteral("dynamicMeshDict"),
                               QStringLiteral("dynamicFvMesh   dynamicRefineFvMesh;\nrefineInterval  1;\n"
                                              "field           alpha.water;\n")));
        const auto dict = loaded<FileDynamicMeshDict>(p);
        return dumpTree(DynamicMeshDictPage().build(*dict, *dict, patchNames));
    });
    // A key of the same name inside another block is no top-level entry, and
    // a diffusivity of two patches is shown whole: the row chooses one.
    QTest::newRow("dynamicMeshDict_twoPatches") << PageText([](const Project &p) {
        p.write(QStringLiteral("constant/dynamicMeshDict"),
                dictionaryText(QStringLiteral("dynamicMeshDict"),
                               QStringLiteral("dynamicFvMesh   dynamicMotionSolverFvMesh;\n"
                                              "motionSolverLibs (fvMotionSolvers);\n"
                                              "motionSolver    displacementLaplacian;\n"
                                              "rigidBodyMotionCoeffs\n{\n    solver\n    {\n        type Newmark;\n"
                                              "    }\n}\ndisplacementLaplacianCoeffs\n{\n"
                                              "    diffusivity inverseDistance (inlet outlet);\n}\n")));
        const auto dict = loaded<FileDynamicMeshDict>(p);
        return dumpTree(DynamicMeshDictPage().build(*dict, *dict, patchNames));
    });
    QTest::newRow("waveProperties_static") << PageText([](const Project &p) {
        const auto dict = saved<FileWaveProperties>(p);
        return dumpTree(WavePropPage().build(*dict, *dict, patchNames, false, QString()));
    });
    QTest::newRow("waveProperties_dynamic") << PageText([](const Project &p) {
        const auto dict = saved<FileWaveProperties>(p);
        return dumpTree(WavePropPage().build(*dict, *dict, patchNames, true, QStringLiteral("piston")));
    });
    const auto turbulence = [](const Project &p) {
        const auto dict = loaded<FileTurbulenceProperties>(p);
        const auto k = saved<FileK>(p);
        const auto epsilon = saved<FileEpsilon>(p);
        const auto omega = saved<FileOmega>(p);
        const auto nut = saved<FileNut>(p);
        const TurbulenceFields fields{k.get(), epsilon.get(), omega.get(), nut.get()};
        return dumpTree(TurbulencePage().build(*dict, *dict, fields, fields, patchNames, emptyPatches));
    };
    QTest::newRow("turbulence_laminar") << PageText([turbulence](const Project &p) {
        saved<FileTurbulenceProperties>(p);
        return turbulence(p);
    });
    QTest::newRow("turbulence_kOmegaSST") << PageText([turbulence](const Project &p) {
        p.write(QStringLiteral("constant/turbulenceProperties"),
                QStringLiteral("FoamFile\n{\n    version 2.0;\n    object turbulenceProperties;\n}\n"
                               "simulationType  RAS;\nRAS\n{\n    RASModel        kOmegaSST;\n"
                               "    turbulence      on;\n    printCoeffs     on;\n}\n"));
        return turbulence(p);
    });
    QTest::newRow("porous") << PageText([](const Project &p) {
        const auto porosity = saved<FilePorosityDict>(p);
        const auto setFields = saved<FileSetFieldsDict>(p);
        porosity->new_Porous();
        setFields->new_SurfaceToCell(QStringLiteral("reef.stl"), p.surfaces());
        return dumpTree(PorousPage().build(*porosity, *porosity, *setFields, *setFields));
    });
    QTest::newRow("mangroves") << PageText([](const Project &) {
        const MangrovesPage builder;
        const std::unique_ptr<QTreeWidget> tree(builder.build());
        builder.addExample(tree.get());
        builder.addExample(tree.get());
        return PageDump::tree(tree.get());
    });
    QTest::newRow("initFields") << PageText([](const Project &p) {
        const auto dict = saved<FileSetFieldsDict>(p);
        return dumpTree(InitFieldsPage().build(*dict, *dict));
    });
    // A box that sets air (depthCharge2D's top) shows its own alpha.water.
    QTest::newRow("initFields_air") << PageText([](const Project &p) {
        p.write(QStringLiteral("system/setFieldsDict"),
                QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                               "    class       dictionary;\n    object      setFieldsDict;\n}\n"
                               "defaultFieldValues\n(\n    volScalarFieldValue alpha.water 1\n);\n"
                               "regions\n(\n    boxToCell\n    {\n        box (-10 1 -1) (10 10 1);\n"
                               "        fieldValues\n        (\n            volScalarFieldValue alpha.water 0\n"
                               "        );\n    }\n);\n"));
        const auto dict = loaded<FileSetFieldsDict>(p);
        return dumpTree(InitFieldsPage().build(*dict, *dict));
    });
    QTest::newRow("fvSchemes") << PageText([](const Project &p) {
        const auto dict = saved<FileFvSchemes>(p);
        const FvSchemesPage builder;
        const std::unique_ptr<QTreeWidget> tree(builder.build(*dict, *dict));
        builder.addDivScheme(tree.get(), *dict, QStringLiteral("div(phi,alpha)"));
        return PageDump::tree(tree.get());
    });
    QTest::newRow("fvSolution") << PageText([](const Project &p) {
        const auto dict = saved<FileFvSolution>(p);
        for (const QString &block : {QStringLiteral("\"alpha.water.*\""), QStringLiteral("p_rgh"),
                                     TypeNamesSolvers.cellDisplacementAll, QStringLiteral("U")}) {
            bool twin = false;
            dict->new_Solver(nullptr, block, twin);
            if (twin)
                dict->new_Solver(nullptr, block + QStringLiteral("Final"), twin);
        }
        const auto onDisk = loaded<FileFvSolution>(p);
        return dumpTree(FvSolutionPage().build(*dict, *onDisk));
    });

    // Simulation panel.
    QTest::newRow("parameters") << PageText([](const Project &p) {
        const auto dict = saved<FileControlDict>(p);
        return dumpTree(ParametersPage().build(*dict, *dict));
    });
    QTest::newRow("parameters_edited") << PageText([](const Project &p) {
        auto dict = saved<FileControlDict>(p);
        const auto onDisk = loaded<FileControlDict>(p);
        {
            const std::unique_ptr<QTreeWidget> before(ParametersPage().build(*dict, *onDisk));
            ControlDictKit::editItem(before->topLevelItem(SimulationRows::EndTime), QStringLiteral("12"));
            dict->checkValues_Parameters(before.get());
        }
        return dumpTree(ParametersPage().build(*dict, *onDisk));
    });
    QTest::newRow("simulation_serial") << PageText([](const Project &p) {
        const auto control = saved<FileControlDict>(p);
        const auto decompose = saved<FileDecomposeParDict>(p);
        return dumpTree(SimulationPage().build(*control, *control, *decompose, *decompose, ExecTypeValues.serial));
    });
    QTest::newRow("simulation_parallel") << PageText([](const Project &p) {
        const auto control = saved<FileControlDict>(p);
        const auto decompose = saved<FileDecomposeParDict>(p);
        return dumpTree(
            SimulationPage().build(*control, *control, *decompose, *decompose, ExecTypeValues.parallel));
    });
    QTest::newRow("punProbes") << PageText([](const Project &p) {
        const auto dict = saved<FileControlDict>(p);
        dict->newItem_PunProbes(0);
        dict->newItem_PunProbes(1);
        const auto onDisk = loaded<FileControlDict>(p);
        return dumpTable(PunProbesPage().buildTable(*dict, *onDisk)) + dumpGroup(PunProbesPage().buildFields(*dict));
    });
    QTest::newRow("lineProbes") << PageText([](const Project &p) {
        const auto dict = saved<FileControlDict>(p);
        dict->newItem_Lines(QStringLiteral("line1"), 0, 0.5);
        const auto onDisk = loaded<FileControlDict>(p);
        return dumpTable(LineProbesPage().buildTable(*dict, *onDisk))
               + dumpGroup(LineProbesPage().buildFields(*dict));
    });
    QTest::newRow("forces") << PageText([](const Project &p) {
        const auto dict = saved<FileControlDict>(p);
        dict->newItem_Forces(QStringLiteral("forcesinlet_1"), QStringLiteral("inlet"));
        const auto onDisk = loaded<FileControlDict>(p);
        return dumpTree(ForcesPage().build(*dict, *onDisk));
    });
    QTest::newRow("press") << PageText([](const Project &p) {
        const auto dict = saved<FileControlDict>(p);
        dict->newItem_Press(QStringLiteral("pressoutlet_1"), QStringLiteral("outlet"));
        const auto onDisk = loaded<FileControlDict>(p);
        return dumpTree(PressPage().build(*dict, *onDisk));
    });
}

void TestPageBuilders::pageAsBuilt()
{
    QFETCH(PageText, page);
    Project project;
    const QString text = page(project);
    COMPARE_GOLDEN_FILE(text, goldenDir + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".golden"));
}

void TestPageBuilders::buildersKeepNoParentAndConnectNothing()
{
    Project project;
    const auto dict = saved<FileControlDict>(project);
    const std::unique_ptr<QTreeWidget> tree(ParametersPage().build(*dict, *dict));
    QVERIFY(!tree->parent());
    QCOMPARE(tree->objectName(), QStringLiteral("treeInput"));
    // Nothing is connected: switching every combo box and check box of the
    // page changes neither the dictionary nor its file.
    QCOMPARE(dict->save(), 0);
    const QString before = GoldenFile::read(dict->path());
    for (QComboBox *combo : tree->findChildren<QComboBox *>())
        combo->setCurrentIndex(combo->count() - 1);
    for (QCheckBox *check : tree->findChildren<QCheckBox *>())
        check->toggle();
    QCOMPARE(dict->save(), 0);
    QCOMPARE(GoldenFile::read(dict->path()), before);
}

void TestPageBuilders::rulesOfShownRows()
{
    Project project;
    const auto control = saved<FileControlDict>(project);
    const auto decompose = saved<FileDecomposeParDict>(project);
    const std::unique_ptr<QTreeWidget> page(
        SimulationPage().build(*control, *control, *decompose, *decompose, ExecTypeValues.serial));
    // After a switch to a parallel run with metis, the panel shows the rows
    // as a build for that state shows them.
    SimulationPage::showDecomposition(page.get(), ExecTypeValues.parallel, QStringLiteral("metis"));
    const QString shown = PageDump::tree(page.get());
    const QString cut = shown.section(QLatin1Char('\n'), 2);
    QVERIFY2(!cut.contains(QStringLiteral("hidden")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("  Decompose X |  | 4 | - | disabled\n")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("  numberOfSubdomains |  | 64 | -\n")), qPrintable(shown));

    const auto schemes = saved<FileFvSchemes>(project);
    const std::unique_ptr<QTreeWidget> numerics(FvSchemesPage().build(*schemes, *schemes));
    FvSchemesPage::showFlux(numerics.get(), true);
    const QString flux = PageDump::tree(numerics.get()).section(QStringLiteral("fluxRequired"), 1).section(
        QStringLiteral("wallDist"), 0, 0);
    QVERIFY2(!flux.contains(QStringLiteral("disabled")), qPrintable(flux));
}

void TestPageBuilders::physicsRowsOverTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("rowPath");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("reason"); // a part of the read-only reason; empty: the row may be edited

    const QString fluids = QStringLiteral("constant/transportProperties");
    const QString phases = QStringLiteral("phases (water oil);\nwater\n{\n    transportModel Newtonian;\n"
                                          "    nu 1e-06;\n    rho 998;\n}\noil\n{\n    transportModel Newtonian;\n"
                                          "    nu 1e-05;\n    rho 900;\n}\nsigma 0.07;\n");
    QTest::newRow("water of water and oil") << fluids << phases << "water/rho" << "998" << "";
    // The save would find no air block to write into.
    QTest::newRow("air of water and oil") << fluids << phases << "air/nu" << "1.48e-05"
                                          << "\"air/nu\" is not in the file, and this page does not add it";
    // Without a stop at the block's end, the save would write air's rho.
    QTest::newRow("a water block without rho")
        << fluids << "water\n{\n    nu 1e-06;\n}\nair\n{\n    nu 1.48e-05;\n    rho 1;\n}\n"
        << "water/rho" << "0" << "\"water/rho\" is not in the file";
    QTest::newRow("a dimensioned nu") << fluids
                                      << "water\n{\n    nu [0 2 -1 0 0 0 0] 1e-06;\n    rho 1000;\n}\n"
                                         "air\n{\n    nu 1.48e-05;\n    rho 1;\n}\n"
                                      << "water/nu" << "[0 2 -1 0 0 0 0] 1e-06" << "which this row cannot show";

    const QString gravity = QStringLiteral("constant/g");
    const QString dimensions = QStringLiteral("dimensions [0 1 -2 0 0 0 0];\n");
    QTest::newRow("gy of a plain vector") << gravity << dimensions + "value (0.1 -9.81 0);\n" << "gy" << "-9.81" << "";
    QTest::newRow("gz from a reference") << gravity << dimensions + "down -9.81;\nvalue (0 0 $down);\n" << "gz"
                                         << "-9.81" << "\"value\"";
    QTest::newRow("the last of two values") << gravity << dimensions + "value (0 0 -9.81);\nvalue (0 0 -10);\n"
                                            << "gz" << "-10" << "";
}

// What the fluids and gravity rows show of the file beneath them, and which
// they keep from editing because the page could not write them back there.
void TestPageBuilders::initFieldsNamesRegionsItDoesNotShow_data()
{
    QTest::addColumn<QString>("regions");  // the items of setFieldsDict's regions list
    QTest::addColumn<QStringList>("rows"); // the top-level rows, in order; "*" marks one read only
    QTest::addColumn<QString>("xMin");     // the water row's "box xMin", when it has one, "*" marking it read only
    QTest::addColumn<QString>("alpha");    // and its alpha.water, the same

    // Laid out as the tutorials lay them out, one entry a line.
    const auto region = [](const char *type, const char *entries, const char *field, int value,
                           const char *before = "") {
        return QStringLiteral("    %1\n    {\n%2        fieldValues\n        (\n%3"
                              "            volScalarFieldValue %4 %5\n        );\n    }\n")
            .arg(QLatin1String(type), QLatin1String(entries), QLatin1String(before), QLatin1String(field))
            .arg(value);
    };
    const char *boxBounds = "        box (-10 1 -1) (10 10 1);\n";
    const QString sphere = region("sphereToCell", "        origin (0.5 0.5 0);\n        radius 0.1;\n",
                                  "alpha.water", 0);
    const QString box = region("boxToCell", boxBounds, "alpha.water", 0);
    const QString otherBox = region("boxToCell", "        box (2 0 -1) (3 1 1);\n", "alpha.water", 1);
    const QString surface = region("surfaceToCell",
                                   "        file \"./constant/triSurface/reef.stl\";\n"
                                   "        outsidePoints ((0 0 0));\n        includeCut true;\n"
                                   "        includeInside true;\n        includeOutside false;\n"
                                   "        nearDistance -1;\n        curvature -100;\n",
                                   "porosityIndex", 1);
    QTest::newRow("a sphere before the water box")
        << sphere + box << QStringList{"water", "sphereToCell*"} << "-10" << "0";
    QTest::newRow("a second box") << box + otherBox << QStringList{"water", "boxToCell*"} << "-10" << "0";
    // Porous zones show their surface regions.
    QTest::newRow("surface regions") << surface + box << QStringList{"water"} << "-10" << "0";
    QTest::newRow("a sphere and no box") << sphere << QStringList{"sphereToCell*"} << QString() << QString();
    QTest::newRow("alpha.water after p_rgh")
        << region("boxToCell", boxBounds, "alpha.water", 0, "            volScalarFieldValue p_rgh 1e5\n")
        << QStringList{"water"} << "-10" << "0";
    QTest::newRow("a box that sets no alpha.water") << region("boxToCell", boxBounds, "p_rgh", 0)
                                                    << QStringList{"water"} << "-10"
                                                    << PageBuilder::NotInTheFile + QStringLiteral("*");
    // Bounds OpenFOAM works out show what it reads, and are not written over.
    QTest::newRow("a bound by reference") << region("boxToCell", "        box ($x0 1 -1) (10 10 1);\n", "alpha.water", 0)
                                          << QStringList{"water"} << "-4*" << "0";
    QTest::newRow("bounds by min and max")
        << region("boxToCell", "        min (-3 1 -1);\n        max (10 10 1);\n", "alpha.water", 0)
        << QStringList{"water"} << "0*" << "0";
}

// A region the page does not show is named read only with the reason, never
// passed off as the water box; Save keeps the file as it stands.
void TestPageBuilders::initFieldsNamesRegionsItDoesNotShow()
{
    QFETCH(QString, regions);
    QFETCH(QStringList, rows);
    QFETCH(QString, xMin);
    QFETCH(QString, alpha);
    Project project;
    const QString file = QStringLiteral("system/setFieldsDict");
    const QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                        "    class       dictionary;\n    object      setFieldsDict;\n}\n"
                                        "x0 -4;\n"
                                        "defaultFieldValues\n(\n    volScalarFieldValue alpha.water 1\n);\n"
                                        "regions\n(\n")
                         + regions + QStringLiteral(");\n");
    QVERIFY(project.write(file, text));
    const auto dict = loaded<FileSetFieldsDict>(project);
    const std::unique_ptr<QTreeWidget> tree(InitFieldsPage().build(*dict, *dict));

    QStringList shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = tree->topLevelItem(i);
        const QString reason = PageBuilder::readOnlyReason(row);
        shown.append(row->text(DataTree.name) + (reason.isEmpty() ? QString() : QStringLiteral("*")));
        if (!reason.isEmpty())
            QVERIFY2(reason.contains(row->text(DataTree.name)), qPrintable(reason));
    }
    QCOMPARE(shown, rows);
    QTreeWidgetItem *water = FileSetFieldsDict::waterRow(tree.get());
    const auto valueOf = [water](int child) {
        const QTreeWidgetItem *row = water ? water->child(child) : nullptr;
        return row ? row->text(DataTree.value)
                         + (PageBuilder::readOnlyReason(row).isEmpty() ? QString() : QStringLiteral("*"))
                   : QString();
    };
    QCOMPARE(valueOf(InitialFieldsRows::XMin), xMin);
    QCOMPARE(valueOf(InitialFieldsRows::AlphaWater), alpha);
    const std::unique_ptr<QLabel> notice(PageBuilder::readOnlyRowsNotice(tree.get()));
    QCOMPARE(notice != nullptr, (rows.join(QString()) + xMin + alpha).contains(QLatin1Char('*')));

    QCOMPARE(dict->save_InitFields(tree.get()), 0);
    QCOMPARE(project.read(file), text);
}

void TestPageBuilders::physicsRowsOverTheFile()
{
    QFETCH(QString, file);
    QFETCH(QString, body);
    QFETCH(QString, rowPath);
    QFETCH(QString, shown);
    QFETCH(QString, reason);
    Project project;
    const QString header = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       "
                                          "%1;\n    object      %2;\n}\n")
                               .arg(file.endsWith(QLatin1String("/g")) ? QStringLiteral("uniformDimensionedVectorField")
                                                                      : QStringLiteral("dictionary"),
                                    QFileInfo(file).fileName());
    QVERIFY(project.write(file, header + body));
    const bool gravity = file.endsWith(QLatin1String("/g"));
    const auto g = loaded<FileG>(project);
    const auto fluids = loaded<FileTransportProperties>(project);
    const std::unique_ptr<QTreeWidget> tree(gravity ? GravityPage().build(*g, *g)
                                                    : FluidsPropPage().build(*fluids, *fluids));
    QTreeWidgetItem *row = nullptr;
    for (int i = 0; !row && i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->text(DataTree.name) == rowPath)
            row = top;
        for (int k = 0; !row && k < top->childCount(); ++k) {
            if (top->text(DataTree.name) + QLatin1Char('/') + top->child(k)->text(DataTree.name) == rowPath)
                row = top->child(k);
        }
    }
    QVERIFY2(row, qPrintable(rowPath));
    QCOMPARE(row->text(DataTree.value), shown);
    const QString readOnly = row->data(DataTree.name, EntryRows::ReadOnlyRole).toString();
    if (reason.isEmpty()) {
        QVERIFY2(readOnly.isEmpty(), qPrintable(readOnly));
        QVERIFY(row->flags() & Qt::ItemIsEnabled);
        // An edit reaches the entry OpenFOAM reads, the last of two included.
        tree->setCurrentItem(row);
        row->setText(DataTree.value, QStringLiteral("7"));
        QVERIFY(!(gravity ? g->checkValues(tree.get()) : fluids->checkValues(tree.get())));
        QCOMPARE(gravity ? g->save_Gravity(tree.get()) : fluids->save_FluidsProperties(tree.get()), 0);
        const auto readBack = loaded<FileG>(project);
        const auto fluidsBack = loaded<FileTransportProperties>(project);
        const QStringList path = row->data(DataTree.name, EntryRows::EntryRole).toStringList().mid(1);
        QString written = (gravity ? readBack->reading() : fluidsBack->reading()).entry(path).value();
        // A gravity row shows one word of the vector, the bracket being word 0.
        const QVariant word = row->data(DataTree.name, EntryRows::WordRole);
        if (word.isValid())
            written = written.mid(1, written.size() - 2).split(QLatin1Char(' ')).value(word.toInt() - 1);
        QCOMPARE(written, QStringLiteral("7"));
    } else {
        QVERIFY2(readOnly.contains(reason), qPrintable(readOnly));
        QVERIFY(!(row->flags() & Qt::ItemIsEnabled));
    }
}

QTEST_MAIN(TestPageBuilders)
#include "tst_PageBuilders.moc"
