// Every case-file class x every form a dictionary may take (DictionaryForms),
// held against foamDictionary: what the object holds once loaded is what
// OpenFOAM reads; a save, edited through the class's page or not, leaves
// everything OpenFOAM reads as it was but the edit (and what copies it),
// and the object then holds what OpenFOAM reads of the saved file; a file
// gone since it was read is written again as OpenFOAM read it, or not at
// all, saying why; and a form OpenFOAM refuses is kept byte for byte.
// A new class is a new kit, a new form a new function of DictionaryForms:
// neither needs a new test.
#include "CaseFolder.h"
#include "ControlDictKit.h"
#include "DictionaryForms.h"
#include "EntryRows.h"
#include "FileAlphaWater.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileDynamicMeshDict.h"
#include "FileExtrudeMeshDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileG.h"
#include "FileP_rgh.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "FileTransportProperties.h"
#include "FileTurbulenceProperties.h"
#include "FileU.h"
#include "FileWaveProperties.h"
#include "FvSolutionPage.h"
#include "FoamExpanded.h"
#include "fields/FieldTestKit.h"
#include "MessageRecorder.h"
#include "PatchRows.h"
#include "PhysicsKit.h"
#include "PhysicsRows.h"
#include "SimulationRows.h"
#include "SnappyKit.h"
#include "WavePageKit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>
#include <memory>

using namespace DictionaryForms;

namespace {

// The root every relative tutorial path is joined to; initTestCase skips the whole suite when it
// is missing.
const QString Examples = QStringLiteral("/usr/share/doc/openfoam-examples/examples");
// Relative, with a trailing slash, so that a kit's tutorial path is this plus the tutorial's own
// folder and file.
const QString Waves = QStringLiteral("multiphase/interFoam/laminar/waves/");

/// A received controlDict with point probes, as users write them.
const QString ProbesControlDict = QStringLiteral(
    "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
    "    object      controlDict;\n}\n\napplication     interFoam;\nstartFrom       startTime;\n"
    "startTime       0;\nstopAt          endTime;\nendTime         1;\ndeltaT          0.001;\n"
    "writeControl    adjustable;\nwriteInterval   0.05;\n\nfunctions\n{\n    probes\n    {\n"
    "        type            probes;\n        libs            (\"libsampling.so\");\n"
    "        writeControl    timeStep;\n        writeInterval   1;\n        probeLocations\n        (\n"
    "            (0.1 0.1 0.0073)\n            (0.3 0.1 0.0073)\n        );\n        fields          (U p_rgh);\n"
    "    }\n}\n");

/// An edit made as a user makes it on the class's page, then the page's save.
struct Edit
{
    /// The entries the edit gives new values (the paths as the text names them).
    QMap<QStringList, QString> values;
    /// The page showed the edited row read only: nothing may change.
    bool readOnly = false;
    /// The page refused the value typed.
    bool refused = false;
    // The save's return: zero means the save went through. Anything else makes
    // saveChangesOnlyTheEdit require the file untouched and a writeError, and it is what
    // refusedFileIsKeptAsItIs requires.
    int status = 0;
};

// One case-file class in one starting text: how to build its object, which of its values to hold
// against foamDictionary, an optional page edit, and the extra forms its text can take.
struct Kit
{
    // Prefixes every row of this kit, as "name: form".
    QString name;
    // Where the file is written inside each case folder, and the path foamDictionary expands.
    QString relative;
    /// The text the forms are made from: a tutorial's file, or (empty) the
    /// text the class writes for a new project.
    QString tutorial;
    // Builds the object over a case folder. Only maker<T> fills it, so held and edit can cast the
    // object back to the kit's own class.
    std::function<std::unique_ptr<ClassFileText>(const QString &caseFolder)> make;
    // The values the loaded object holds, each under the entry path foamDictionary is asked for.
    std::function<QList<Held>(ClassFileText &)> held;
    // Left empty when the class has no page edit; editOrSave then runs a plain save().
    std::function<Edit(ClassFileText &)> edit;
    // Passed to blockTwice and patternsAfterAll; the field kits give {"type", "slip"}.
    QMap<QString, QString> decoyWords;
    // Applied in prepare only when the base text contains the variant's from-text; their moved map
    // renames held paths for that form's trial.
    QList<Variant> variants;
};

// Returns the factory as a base-class pointer, so kits of unlike classes fit one list.
template <typename T>
std::function<std::unique_ptr<ClassFileText>(const QString &)> maker()
{
    return [](const QString &folder) { return std::unique_ptr<ClassFileText>(new T(folder)); };
}

// A static_cast with no check: it depends on the same kit's make having built a T.
template <typename T>
T &as(ClassFileText &object)
{
    return static_cast<T &>(object);
}

// A null row counts as editable. Any non-empty ReadOnlyRole text marks the row read only.
bool isReadOnly(const QTreeWidgetItem *row)
{
    return row && !row->data(DataTree.name, EntryRows::ReadOnlyRole).toString().isEmpty();
}

/// Types \a text into \a row, has \a check judge it and \a save save the page.
Edit typeAndSave(QTreeWidget &page, QTreeWidgetItem *row, const QString &text, const std::function<bool()> &check,
                 const std::function<int()> &save)
{
    // With no row the edit comes back as a default: status 0, not read only, not refused, and
    // nothing saved. The fvSolution edit marks that case refused itself.
    Edit edit;
    if (!row)
        return edit;
    edit.readOnly = isReadOnly(row);
    // Made current first, as a user's click would make it, before the value changes.
    page.setCurrentItem(row);
    row->setText(DataTree.value, text);
    // check returns true for a refused value, yet save still runs, so status always comes from the
    // page's own save.
    edit.refused = check();
    edit.status = save();
    return edit;
}

// Each kit becomes one set of rows, one row per form prepare makes from its text.
QList<Kit> kits()
{
    QList<Kit> list;

    // --- constant ---
    const auto transport = [](ClassFileText &o) {
        // Both phases' nu and rho, each compared as a number.
        auto &d = as<FileTransportProperties>(o);
        return QList<Held>{number({"water", "nu"}, d.water().nu), number({"water", "rho"}, d.water().rho),
                           number({"air", "nu"}, d.air().nu), number({"air", "rho"}, d.air().rho)};
    };
    const auto transportEdit = [](ClassFileText &o) {
        auto &d = as<FileTransportProperties>(o);
        const auto page = PhysicsKit::fluidsPage(d);
        // The water block's nu row; the typed value is also the one the edit expects under
        // water/nu.
        Edit e = typeAndSave(*page, page->topLevelItem(PhysicsRows::Water)->child(PhysicsRows::Nu),
                             QStringLiteral("2.5e-06"), [&] { return d.checkValues(page.get()); },
                             [&] { return d.save_FluidsProperties(page.get()); });
        e.values.insert({"water", "nu"}, QStringLiteral("2.5e-06"));
        return e;
    };
    list << Kit{"transportProperties", "constant/transportProperties", Waves + "stokesI/constant/transportProperties",
                maker<FileTransportProperties>(), transport, transportEdit, {}, {}};

    const auto gravity = [](ClassFileText &o) {
        const auto g = as<FileG>(o).valueG();
        // The three components are held as one list at "value", compared number by number.
        return QList<Held>{numbers({"value"}, {g[0], g[1], g[2]})};
    };
    const auto gravityEdit = [](ClassFileText &o) {
        auto &d = as<FileG>(o);
        const auto page = PhysicsKit::gravityPage(d);
        Edit e = typeAndSave(*page, page->topLevelItem(PhysicsRows::Gz), QStringLiteral("-9.7"),
                             [&] { return d.checkValues(page.get()); }, [&] { return d.save_Gravity(page.get()); });
        const auto g = d.valueG();
        // Read after the save, so x and y are the loaded ones the edit left alone. For example, a
        // g of (0 0 -9.81) expects "(0 0 -9.7)".
        e.values.insert({"value"}, QStringLiteral("(%1 %2 -9.7)").arg(g[0]).arg(g[1]));
        return e;
    };
    list << Kit{"g", "constant/g", Waves + "stokesI/constant/g", maker<FileG>(), gravity, gravityEdit, {}, {}};

    // An empty generation name holds only the absorbing patch's values, as in the flap tutorial
    // that has no inlet.
    const auto waves = [](const QString &generation, const QString &absorption) {
        return [generation, absorption](ClassFileText &o) {
            auto &d = as<FileWaveProperties>(o);
            QList<Held> held;
            if (!generation.isEmpty()) {
                const WaveGeneration g = d.waveGeneration();
                held << word({generation, "waveModel"}, g.waveModel) << number({generation, "nPaddle"}, g.nPaddle)
                     << number({generation, "waveHeight"}, g.waveHeight)
                     << number({generation, "wavePeriod"}, g.wavePeriod)
                     << number({generation, "rampTime"}, g.rampTime)
                     << onOff({generation, "activeAbsorption"}, g.activeAbsorption);
            }
            const WaveAbsorption a = d.waveAbsorption();
            held << word({absorption, "waveModel"}, a.waveModel) << number({absorption, "nPaddle"}, a.nPaddle);
            return held;
        };
    };
    const auto wavesEdit = [](ClassFileText &o) {
        auto &d = as<FileWaveProperties>(o);
        WavePageKit page(d);
        // The row is found by its name rather than its position; its value is expected under
        // inlet/waveHeight.
        Edit e = typeAndSave(page.tree, page.named(QStringLiteral("waveHeight")), QStringLiteral("0.07"),
                             [&] { return d.checkValues(&page.tree); },
                             [&] { return d.save_BoundaryCondition(&page.tree); });
        e.values.insert({"inlet", "waveHeight"}, QStringLiteral("0.07"));
        return e;
    };
    list << Kit{"waveProperties", "constant/waveProperties", Waves + "stokesI/constant/waveProperties",
                maker<FileWaveProperties>(), waves("inlet", "outlet"), wavesEdit, {}, {}};
    // No edit is given, so this kit's saved trial is a plain save.
    list << Kit{"waveProperties absorbing only", "constant/waveProperties",
                Waves + "waveMakerFlap/constant/waveProperties", maker<FileWaveProperties>(),
                waves(QString(), "rightwall"), {}, {}, {}};

    // solverKey is the key the held solver value is looked up under: "solver" in the new-project
    // text, "motionSolver" in the received ones.
    const auto dynamicMesh = [](const QString &solverKey) {
        return [solverKey](ClassFileText &o) {
            auto &d = as<FileDynamicMeshDict>(o);
            return QList<Held>{word({"dynamicFvMesh"}, d.dynamicFvMesh()), word({solverKey}, d.solver())};
        };
    };
    // Turns the "solver" keyword into "motionSolver"; the moved map then looks the held solver up
    // under the new key for that form only.
    const Variant motionSolver{"v1912 keyword", "\nsolver ", "\nmotionSolver ", {{{"solver"}, {"motionSolver"}}}};
    // An empty tutorial means the text the class writes for a new project, read back in
    // initTestCase.
    list << Kit{"dynamicMeshDict", "constant/dynamicMeshDict", QString(), maker<FileDynamicMeshDict>(),
                dynamicMesh("solver"), {}, {}, {motionSolver}};
    list << Kit{"dynamicMeshDict solid body", "constant/dynamicMeshDict",
                "multiphase/interFoam/laminar/sloshingTank2D/constant/dynamicMeshDict", maker<FileDynamicMeshDict>(),
                dynamicMesh("motionSolver"), {}, {}, {}};
    list << Kit{"dynamicMeshDict rigid body", "constant/dynamicMeshDict",
                "multiphase/interFoam/RAS/floatingObject/constant/dynamicMeshDict", maker<FileDynamicMeshDict>(),
                dynamicMesh("motionSolver"), {}, {}, {}};

    const auto turbulence = [](ClassFileText &o) {
        auto &d = as<FileTurbulenceProperties>(o);
        QList<Held> held{word({"simulationType"}, d.simulationType())};
        // A laminar file holds only its simulationType; the RAS entries are compared only when RAS
        // is selected.
        if (d.simulationType() == QLatin1String("RAS"))
            held << word({"RAS", "RASModel"}, d.RAS().RASModel) << onOff({"RAS", "turbulence"}, d.RAS().turbulence)
                 << onOff({"RAS", "printCoeffs"}, d.RAS().printCoeffs);
        return held;
    };
    list << Kit{"turbulenceProperties", "constant/turbulenceProperties",
                "multiphase/interFoam/RAS/waterChannel/constant/turbulenceProperties",
                maker<FileTurbulenceProperties>(), turbulence, {}, {}, {}};

    // --- system ---
    const auto decompose = [](ClassFileText &o) {
        auto &d = as<FileDecomposeParDict>(o);
        // The hierarchical split's three counts are held as one numeric list at coeffs/n.
        const HierarchicalCoeffs c = d.hierarchicalCoeffs();
        return QList<Held>{number({"numberOfSubdomains"}, d.numberOfSubdomains()), word({"method"}, d.method()),
                           numbers({"coeffs", "n"}, {double(c.n[0]), double(c.n[1]), double(c.n[2])})};
    };
    // Types 3 pieces in x, then mirrors the panel by giving the subdomain count the product of the
    // pieces, so the two stay consistent.
    const auto decomposeEdit = [](ClassFileText &o) {
        auto &d = as<FileDecomposeParDict>(o);
        const auto page = ControlDictKit::parallelPage(d);
        QTreeWidgetItem *execution = page->topLevelItem(SimulationRows::ExecutionType);
        const HierarchicalCoeffs c = d.hierarchicalCoeffs();
        // As the panel does: the count follows the pieces, through its own row.
        const auto check = [&] {
            const bool refused = d.checkValues(page.get());
            QTreeWidgetItem *count = execution->child(SimulationRows::NumberOfSubdomains);
            // For example, with 2 pieces in y and 1 in z, the count row gets 3 * 2 * 1 = 6.
            count->setText(DataTree.value, QString::number(3 * c.n[1] * c.n[2]));
            count->setFlags(count->flags() | Qt::ItemIsEnabled);
            page->setCurrentItem(count);
            // The count's check runs after the pieces' check, and a refusal by either marks the
            // edit refused.
            return d.checkValues(page.get()) || refused;
        };
        Edit e = typeAndSave(*page, execution->child(SimulationRows::DecomposeX), QStringLiteral("3"), check,
                             [&] { return d.save_Simulation(page.get()); });
        // Both entries the edit writes are expected: the new split, and the count that follows
        // from it.
        e.values.insert({"coeffs", "n"}, QStringLiteral("(3 %1 %2)").arg(c.n[1]).arg(c.n[2]));
        e.values.insert({"numberOfSubdomains"}, QString::number(3 * c.n[1] * c.n[2]));
        return e;
    };
    list << Kit{"decomposeParDict", "system/decomposeParDict", Waves + "stokesI/system/decomposeParDict",
                maker<FileDecomposeParDict>(), decompose, decomposeEdit, {}, {}};

    const auto control = [](ClassFileText &o) {
        auto &d = as<FileControlDict>(o);
        QList<Held> held{word({"application"}, d.application()), word({"startFrom"}, d.startFrom()),
                         word({"stopAt"}, d.stopAt()),           number({"endTime"}, d.endTime()),
                         number({"deltaT"}, d.deltaT()),         word({"writeControl"}, d.writeControl()),
                         number({"writeInterval"}, d.writeInterval()), word({"writeFormat"}, d.writeFormat()),
                         number({"writePrecision"}, d.writePrecision()), word({"timeFormat"}, d.timeFormat()),
                         onOff({"runTimeModifiable"}, d.runTimeModifiable()),
                         onOff({"adjustTimeStep"}, d.adjustTimeStep()), number({"maxCo"}, d.maxCo()),
                         number({"maxAlphaCo"}, d.maxAlphaCo()), number({"maxDeltaT"}, d.maxDeltaT())};
        const Functions f = d.functions();
        // Probe locations are held only when probes are on and at least one point exists, so most
        // kits compare no probes.
        if (f.probesOn && !f.locations.isEmpty()) {
            QStringList points;
            for (const ProbeLocations &p : f.locations)
                points.append(QStringLiteral("(%1 %2 %3)").arg(p.x, 0, 'g', 15).arg(p.y, 0, 'g', 15).arg(p.z, 0, 'g', 15));
            // Held as a Number, so sameHeld compares it through FoamExpanded::sameValue, value by
            // value.
            held << Held{{"functions", "probes", "probeLocations"}, "(" + points.join(' ') + ")", Held::Number};
        }
        return held;
    };
    const auto controlEdit = [](ClassFileText &o) {
        auto &d = as<FileControlDict>(o);
        // The page is built with the residuals flag the loaded file holds, as a project opening it
        // would build it.
        const auto page = ControlDictKit::parametersPage(d, d.functions().residualsOn);
        Edit e = typeAndSave(*page, page->topLevelItem(SimulationRows::MaxCo), QStringLiteral("0.45"),
                             [&] { return d.checkValues_Parameters(page.get()); },
                             [&] { return d.save_Parameters(page.get()); });
        e.values.insert({"maxCo"}, QStringLiteral("0.45"));
        return e;
    };
    // One pattern key for two keys, as received: "max.*Co" answers maxCo and maxAlphaCo.
    const Variant courant{"one pattern for two keys", "maxCo           0.65;\n\nmaxAlphaCo      0.65;",
                          "\"max.*Co\"       0.4;", {}};
    // The courant variant applies only where the tutorial text holds those two lines exactly.
    list << Kit{"controlDict", "system/controlDict", Waves + "stokesI/system/controlDict", maker<FileControlDict>(),
                control, controlEdit, {}, {courant}};
    // The same comparisons and edit, run against the text the class writes for a new project.
    list << Kit{"controlDict new", "system/controlDict", QString(), maker<FileControlDict>(), control, controlEdit,
                {}, {}};
    // Adds a point with no page: save_PunProbes writes it, and its return is the edit's status.
    const auto addProbe = [](ClassFileText &o) {
        auto &d = as<FileControlDict>(o);
        Edit e;
        ProbeLocations probe;
        probe.x = 0.5;
        probe.y = 0.1;
        probe.z = 0.25;
        e.status = d.save_PunProbes(probe);
        // The two points of ProbesControlDict, followed by the point added.
        e.values.insert({"functions", "probes", "probeLocations"},
                        QStringLiteral("((0.1 0.1 0.0073) (0.3 0.1 0.0073) (0.5 0.1 0.25))"));
        return e;
    };
    // Its text starts with "FoamFile", so initTestCase uses the string itself as the base text.
    list << Kit{"controlDict probes", "system/controlDict", ProbesControlDict, maker<FileControlDict>(), control,
                addProbe, {}, {}};

    const auto schemes = [](ClassFileText &o) {
        auto &d = as<FileFvSchemes>(o);
        QList<Held> held{word({"ddtSchemes", "default"}, d.ddtSchemes()),
                         word({"gradSchemes", "default"}, d.gradSchemes()),
                         word({"laplacianSchemes", "default"}, d.laplacianSchemes()),
                         word({"interpolationSchemes", "default"}, d.interpolationSchemes()),
                         word({"snGradSchemes", "default"}, d.snGradSchemes())};
        const FileFvSchemes::DivSchemesMap div = d.mapDivSchemes();
        // Every divSchemes entry the object maps is held, so a scheme whose key OpenFOAM reads
        // differently fails the comparison.
        for (const auto &entry : div)
            held << word({"divSchemes", entry.first}, entry.second);
        return held;
    };
    const auto schemesEdit = [](ClassFileText &o) {
        auto &d = as<FileFvSchemes>(o);
        Edit e;
        // Adds a scheme through the class rather than through a page, so readOnly and refused stay
        // false.
        e.status = d.addDivSchemes({{QStringLiteral("div(phi,k)"), QStringLiteral("Gauss upwind")}});
        e.values.insert({"divSchemes", "div(phi,k)"}, QStringLiteral("Gauss upwind"));
        return e;
    };
    list << Kit{"fvSchemes", "system/fvSchemes", Waves + "stokesI/system/fvSchemes", maker<FileFvSchemes>(), schemes,
                schemesEdit, {}, {}};

    const auto solution = [](ClassFileText &o) {
        auto &d = as<FileFvSolution>(o);
        const PIMPLEProperties p = d.getPIMPLE();
        const TypeFvSolution s = d.getTypeFvSolution(QStringLiteral("p_rgh"));
        const TypeFvSolution f = d.getTypeFvSolution(QStringLiteral("p_rghFinal"));
        return QList<Held>{onOff({"PIMPLE", "momentumPredictor"}, MyFile::switchValue(p.momentumPredictor)),
                           number({"PIMPLE", "nCorrectors"}, p.nCorrectors),
                           number({"PIMPLE", "nNonOrthogonalCorrectors"}, p.nNonOrthogonalCorrectors),
                           word({"solvers", "p_rgh", "solver"}, s.solver),
                           number({"solvers", "p_rgh", "tolerance"}, s.tolerance),
                           number({"solvers", "p_rgh", "relTol"}, s.relTol),
                           number({"solvers", "p_rghFinal", "tolerance"}, f.tolerance)};
    };
    const auto solutionEdit = [](ClassFileText &o) {
        auto &d = as<FileFvSolution>(o);
        // The page is owned here and freed when the edit returns.
        const std::unique_ptr<QTreeWidget> page(FvSolutionPage().build(d, d));
        // The block OpenFOAM reads p_rgh's settings from, as the page names it.
        const QString shown = d.mapSolvers().value(d.indexOfFvSolution(QStringLiteral("p_rgh"))).first;
        QTreeWidgetItem *row = nullptr;
        // Searches for the top-level block the page names after p_rgh's block, then for its
        // tolerance child; both loops stop once a row is found.
        for (int i = 0; i < page->topLevelItemCount() && !row; ++i) {
            QTreeWidgetItem *block = page->topLevelItem(i);
            for (int k = 0; block->text(DataTree.name) == shown && k < block->childCount(); ++k) {
                if (block->child(k)->text(DataTree.name) == QLatin1String("tolerance"))
                    row = block->child(k);
            }
        }
        Edit e = typeAndSave(*page, row, QStringLiteral("2e-06"), [&] { return d.checkValues(page.get()); },
                             [&] { return d.save_FvSolution(page.get()); });
        // No such row is no edit that could be written.
        e.refused = e.refused || !row;
        e.values.insert({"solvers", "p_rgh", "tolerance"}, QStringLiteral("2e-06"));
        return e;
    };
    // A final block that copies its field's, as users write them: a save of
    // the field's block changes the final block's too.
    const Variant finalCopies{"a final block copying its field's",
                              "    p_rghFinal\n    {\n        solver          GAMG;\n        smoother        DIC;\n"
                              "        tolerance       1e-7;\n        relTol          0;\n    }",
                              "    p_rghFinal\n    {\n        $p_rgh;\n        relTol          0;\n    }",
                              {}};
    // The finalCopies variant is what makes saveChangesOnlyTheEdit check the entries that inherit
    // the edit through $p_rgh.
    list << Kit{"fvSolution", "system/fvSolution", Waves + "stokesI/system/fvSolution", maker<FileFvSolution>(),
                solution, solutionEdit, {}, {finalCopies}};

    const auto setFields = [](ClassFileText &o) {
        // The two corners of the box are held as one numeric text of six values.
        const BoxToCell box = as<FileSetFieldsDict>(o).regions().box;
        return QList<Held>{Held{{"regions", "boxToCell", "box"},
                                QStringLiteral("(%1 %2 %3) (%4 %5 %6)")
                                    .arg(box.x0).arg(box.y0).arg(box.z0).arg(box.x1).arg(box.y1).arg(box.z1),
                                Held::Number}};
    };
    list << Kit{"setFieldsDict", "system/setFieldsDict", Waves + "stokesI/system/setFieldsDict",
                maker<FileSetFieldsDict>(), setFields, {}, {}, {}};

    // coeffs names the block thickness is read from: linearNormalCoeffs in the new-project text,
    // linearDirectionCoeffs in the received tutorial.
    const auto extrude = [](const QString &coeffs) {
        return [coeffs](ClassFileText &o) {
            auto &d = as<FileExtrudeMeshDict>(o);
            return QList<Held>{number({"nLayers"}, d.nLayers()), number({"expansionRatio"}, d.expansionRatio()),
                               number({coeffs, "thickness"}, d.thickness()),
                               word({"exposedPatchName"}, d.exposedPatchName()),
                               onOff({"flipNormals"}, d.flipNormals())};
        };
    };
    const auto extrudeEdit = [](ClassFileText &o) {
        auto &d = as<FileExtrudeMeshDict>(o);
        // The page is built with front and back as the patches it offers.
        const auto page = PhysicsKit::extrudePage(d, {QStringLiteral("front"), QStringLiteral("back")});
        // The row is found by its name in the tree, not by its position.
        Edit e = typeAndSave(*page, MyTree().getItem(page.get(), QStringLiteral("nLayers")), QStringLiteral("5"),
                             [&] { return d.checkValues(page.get()); },
                             [&] { return d.save_ExtrudeMesh(page.get()); });
        e.values.insert({"nLayers"}, QStringLiteral("5"));
        return e;
    };
    list << Kit{"extrudeMeshDict", "system/extrudeMeshDict", QString(), maker<FileExtrudeMeshDict>(),
                extrude("linearNormalCoeffs"), extrudeEdit, {}, {}};
    // Swaps a false flipNormals for yes and adds a merge tolerance, so another switch word and an
    // extra entry are read.
    const Variant switchWords{"other switch words", "flipNormals     false;", "flipNormals     yes;\nmergeTol 1e-06;", {}};
    list << Kit{"extrudeMeshDict received", "system/extrudeMeshDict",
                "multiphase/interFoam/RAS/waterChannel/system/extrudeMeshDict", maker<FileExtrudeMeshDict>(),
                extrude("linearDirectionCoeffs"), {}, {}, {switchWords}};

    const auto snappy = [](ClassFileText &o) {
        // Only the castellated controls are compared, locationInMesh among them as three numbers.
        const CastellatedControls c = as<FileSnappyHexMeshDict>(o).CastellatedMeshControls();
        const QStringList block{"castellatedMeshControls"};
        return QList<Held>{number(block + QStringList{"maxLocalCells"}, c.maxLocalCells),
                           number(block + QStringList{"maxGlobalCells"}, c.maxGlobalCells),
                           number(block + QStringList{"minRefinementCells"}, c.minRefinementCells),
                           number(block + QStringList{"nCellsBetweenLevels"}, c.nCellsBetweenLevels),
                           number(block + QStringList{"resolveFeatureAngle"}, c.resolveFeatureAngle),
                           numbers(block + QStringList{"locationInMesh"},
                                   {c.locationInMeshX, c.locationInMeshY, c.locationInMeshZ})};
    };
    const auto snappyEdit = [](ClassFileText &o) {
        auto &d = as<FileSnappyHexMeshDict>(o);
        SnappyKit::CastellatedPageKit page(d);
        Edit e = typeAndSave(page.tree, page.row(SnappyRows::MaxLocalCells), QStringLiteral("123456"),
                             [&] { return d.checkValues_CastellatedMeshControls(&page.tree); },
                             [&] { return d.save_CastellatedMC(&page.tree); });
        e.values.insert({"castellatedMeshControls", "maxLocalCells"}, QStringLiteral("123456"));
        return e;
    };
    // Adds each layer surface's nSurfaceLayers, keyed by the layer's name, to the castellated
    // values.
    const auto snappyLayers = [snappy](ClassFileText &o) {
        QList<Held> held = snappy(o);
        for (const Layers &layer : as<FileSnappyHexMeshDict>(o).LstLayers())
            held << number({"addLayersControls", "layers", layer.name, "nSurfaceLayers"}, layer.nSurfaceLayers);
        return held;
    };
    // A received surface with three layers, which the surface list above does not hold.
    const Variant threeLayers{"three layers", "    layers\n    {\n    }",
                              "    layers\n    {\n        obstacle\n        {\n            nSurfaceLayers 3;\n"
                              "        }\n    }",
                              {}};
    list << Kit{"snappyHexMeshDict", "system/snappyHexMeshDict", QString(), maker<FileSnappyHexMeshDict>(),
                snappyLayers, snappyEdit, {}, {threeLayers}};

    // blockMeshDict holds nothing to compare, so these kits are judged only by their saves and
    // rewrites.
    const auto none = [](ClassFileText &) { return QList<Held>(); };
    // Applies only where the base text holds "scale   1;" with that spacing.
    const Variant scaled{"scale", "scale   1;", "scale   0.001;", {}};
    list << Kit{"blockMeshDict", "system/blockMeshDict", Waves + "stokesI/system/blockMeshDict",
                maker<FileBlockMeshDict>(), none, {}, {}, {scaled}};
    list << Kit{"blockMeshDict seven blocks", "system/blockMeshDict",
                "multiphase/cavitatingFoam/RAS/throttle/system/blockMeshDict", maker<FileBlockMeshDict>(), none, {},
                {}, {}};

    // --- 0.orig ---
    const auto field = [](const QStringList &patches, const std::function<QString(ClassFileText &, const QString &)> &value) {
        // Made per kit, so the patch list and the way a value is read both vary by field.
        return [patches, value](ClassFileText &o) {
            // Every field kit's class is used through ClassPatches here for its patch types.
            auto &d = static_cast<ClassPatches &>(o);
            // As a project opens a field: its pattern entries answer for the mesh's patches.
            QList<Boundary> mesh;
            for (const QString &patch : patches)
                mesh.append({patch, QStringLiteral("patch"), 1, 0, 0, {}});
            d.checkPatchBoundary(mesh);
            QList<Held> held;
            for (const QString &patch : patches) {
                held << word({"boundaryField", patch, "type"}, d.get_Patch_Type(patch));
                const QString v = value(o, patch);
                // A patch whose value function returns empty text has only its type compared.
                if (!v.isEmpty())
                    held << Held{{"boundaryField", patch, "value"}, v, Held::Number};
            }
            return held;
        };
    };
    // The patch names the stokesI fields are compared on.
    const QStringList wavePatches{"inlet", "outlet", "ground", "top"};
    const auto vectorValue = [](ClassFileText &o, const QString &patch) {
        const QList<double> v = as<FileU>(o).get_Patches_Data_Value(patch);
        // A value that does not have three components gives empty text, so it is not compared.
        return v.size() == 3 ? QStringLiteral("uniform (%1 %2 %3)").arg(v[0]).arg(v[1]).arg(v[2]) : QString();
    };
    const auto pressureValue = [](ClassFileText &o, const QString &patch) {
        const QString type = as<FileP_rgh>(o).get_Patch_Type(patch);
        // The value is held only for fixedFluxPressure patches; for other types p_rgh holds only
        // the type.
        return type == QLatin1String("fixedFluxPressure")
                   ? QStringLiteral("uniform %1").arg(as<FileP_rgh>(o).get_Patches_Data_Value(patch))
                   : QString();
    };
    const auto alphaValue = [](ClassFileText &o, const QString &patch) {
        const QString type = as<FileAlphaWater>(o).get_Patch_Type(patch);
        // The value is held only for waveAlpha and inletOutlet patches.
        return type == QLatin1String("waveAlpha") || type == QLatin1String("inletOutlet")
                   ? QStringLiteral("uniform %1").arg(as<FileAlphaWater>(o).get_Patches_Data_Value(patch))
                   : QString();
    };
    // The decoy word given to blockTwice and patternsAfterAll for the field kits.
    const QMap<QString, QString> typeDecoy{{"type", "slip"}};
    list << Kit{"U", "0.orig/U", Waves + "stokesI/0.orig/U", maker<FileU>(), field(wavePatches, vectorValue), {},
                typeDecoy, {}};
    // Rewrites the outlet's condition through a PatchEditor, as the Patches page would. No check
    // runs, so refused stays false.
    const auto pressureEdit = [](ClassFileText &o) {
        auto &d = as<FileP_rgh>(o);
        // The outlet's condition as the Patches page writes it: its value row typed.
        PatchEditor editor(d.name());
        QTreeWidgetItem *row = editor.field(editor.patch(QStringLiteral("outlet")), QStringLiteral("fixedFluxPressure"));
        row->child(PatchRows::Value)->setText(DataTree.value, QStringLiteral("3"));
        Edit e;
        // An outlet kept as it was read makes the edit read only, so saveChangesOnlyTheEdit
        // expects nothing to change.
        e.readOnly = d.keptAsRead(QStringLiteral("outlet"));
        e.status = d.save_Patches(editor.tree.get());
        e.values.insert({"boundaryField", "outlet", "type"}, QStringLiteral("fixedFluxPressure"));
        e.values.insert({"boundaryField", "outlet", "value"}, QStringLiteral("uniform 3"));
        return e;
    };
    list << Kit{"p_rgh", "0.orig/p_rgh", Waves + "stokesI/0.orig/p_rgh", maker<FileP_rgh>(),
                field(wavePatches, pressureValue), pressureEdit, typeDecoy, {}};
    // A tutorial whose patch entries each sit on one line, read over its own six patches.
    list << Kit{"U with patches on one line", "0.orig/U", "compressible/rhoCentralFoam/LadenburgJet60psi/0.orig/U",
                maker<FileU>(),
                field({"inlet", "outlet", "freestream", "freestreamInlet", "wedge1", "wedge2"}, vectorValue), {},
                typeDecoy, {}};
    list << Kit{"alpha.water", "0.orig/alpha.water", Waves + "stokesI/0.orig/alpha.water", maker<FileAlphaWater>(),
                field(wavePatches, alphaValue), {}, typeDecoy, {}};
    return list;
}

/// The kit's object of the case in \a folder, loaded as a project opens it:
/// a file it cannot read is kept read only, saying why.
std::unique_ptr<ClassFileText> open(const Kit &kit, const QString &folder)
{
    // Only a negative load status makes the object read only; zero and positive statuses leave it
    // editable.
    std::unique_ptr<ClassFileText> object = kit.make(folder);
    if (object->load() < 0)
        object->keepReadOnly(object->loadFault());
    return object;
}

/// A whole dictionary as foamDictionary prints it, the header left out.
QMap<QString, QString> body(const FoamExpanded::Dictionary &dict)
{
    // Copied before erasing, so the header's entries and every entry under FoamFile/ drop out and
    // header changes are not counted.
    QMap<QString, QString> entries = dict.entries;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it.key() == QLatin1String("FoamFile") || it.key().startsWith(QLatin1String("FoamFile/")))
            it = entries.erase(it);
        else
            ++it;
    }
    return entries;
}

/// The entries whose values differ between \a before and \a after, in words.
QStringList differences(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    // Reports three kinds of difference: a key that is gone, a value that changed as judged by
    // sameValue, and a key that was added. Keys are compared as exact strings.
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            out << QStringLiteral("%1 \"%2\" is gone").arg(it.key(), it.value());
        else if (!FoamExpanded::sameValue(it.value(), after.value(it.key())))
            out << QStringLiteral("%1 \"%2\" became \"%3\"").arg(it.key(), it.value(), after.value(it.key()));
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            out << QStringLiteral("%1 \"%2\" was added").arg(it.key(), it.value());
    }
    return out;
}

bool sameHeld(const Held &h, const QString &printed)
{
    // The comparison depends on the kind of value: numbers by value, switches by meaning, words as
    // text.
    switch (h.kind) {
    case Held::Number:
        return FoamExpanded::sameValue(h.value, printed);
    case Held::Switch: {
        bool ok = false;
        // Any spelling of a switch that is read as a switch is accepted; for example, "yes"
        // matches a held "on". Text not read as a switch fails.
        const bool on = MyFile::switchValue(printed, &ok);
        return ok && on == (h.value == QLatin1String("on"));
    }
    case Held::Word:
        break;
    }
    QString plain = printed;
    // Words are compared exactly, after quotes are stripped from the printed value: "\"GAMG\""
    // matches GAMG.
    return h.value == plain.remove(QLatin1Char('"'));
}

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that is missing or unreadable reads as an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// One kit in one form, and what its class made of it.
/// A form's name, text and the other files of the case it needs.
struct Form
{
    // Used in row names, and matched against a variant's name when held paths are moved.
    QString name;
    QString text;
    // Extra files keyed by their path relative to the case, such as an included file.
    QMap<QString, QString> files;
};

// Everything one row's tests judge, gathered in initTestCase before any test function runs.
struct Trial
{
    QString row;
    QString relative;
    QString text;
    /// Other files of the case the form needs (an included file), relative to it.
    QMap<QString, QString> files;
    // Anything other than zero makes loadedValuesAreOpenFoams check only how the object refused
    // the file.
    int loadStatus = 0;
    QString loadFault;
    // Whether the class's page writes the whole file from its own values; this must be false when
    // a load fails.
    bool wholeFile = false;
    // The object's reason for being read only; empty when it is editable.
    QString readOnly;
    QList<Held> held;
    Edit edit;
    // True only when the kit has a page edit; refusedFileIsKeptAsItIs then checks that the edit
    // was not written.
    bool edited = false;
    QString saveError;
    /// What the edited object holds once saved.
    QList<Held> heldAfterSave;
    /// The file as it is after the edit's save.
    QString afterSave;
    /// The loaded object's own verdict on the text.
    bool reads = true;
    // The status of a save made after the file was deleted; anything other than zero requires a
    // reason and no file.
    int rewriteStatus = 0;
    QString rewriteError;
    QString rewrittenPath;
    // Shared so that copies of a trial in m_trials and m_refused use the same case folders the
    // foamDictionary runs read.
    std::shared_ptr<CaseFolder> original;
    std::shared_ptr<CaseFolder> saved;
    std::shared_ptr<CaseFolder> rewritten;
    /// What foamDictionary printed of each, or a null text where it refused.
    QString printedOriginal;
    QString printedSaved;
    QString printedRewritten;
};

/// A trial of \a kit's file written in \a form.
Trial trialOf(const Kit &kit, const Form &form)
{
    // Only names and texts are copied here; run or runRefused fills in every result.
    Trial trial;
    trial.row = kit.name + QStringLiteral(": ") + form.name;
    trial.relative = kit.relative;
    trial.text = form.text;
    trial.files = form.files;
    return trial;
}

/// The kit's edit of \a file through its page, or a plain Save when the kit
/// has none, into \a trial.
void editOrSave(Trial &trial, const Kit &kit, ClassFileText &file)
{
    // Kits without an edit fall back to save(). writeError is read on both paths.
    if (kit.edit) {
        trial.edit = kit.edit(file);
        trial.edited = true;
    } else {
        trial.edit.status = file.save();
    }
    trial.saveError = file.writeError();
}

} // namespace

// initTestCase builds and runs every trial; the test functions only judge the results it stored.
class tst_CaseFileForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Each trial is a row whose data is its index into m_trials; three test functions share these
    // rows.
    void loadedValuesAreOpenFoams_data() { rows(); }
    void loadedValuesAreOpenFoams();
    void saveChangesOnlyTheEdit_data() { rows(); }
    void saveChangesOnlyTheEdit();
    void missingFileComesBackAsRead_data() { rows(); }
    void missingFileComesBackAsRead();
    // Refused forms get their own rows, indexed into m_refused.
    void refusedFileIsKeptAsItIs_data() { refusedRows(); }
    void refusedFileIsKeptAsItIs();

private:
    void rows();
    void refusedRows();
    void prepare(const Kit &kit, const QString &base);
    void run(Trial &trial, const Kit &kit);
    /// A form OpenFOAM refuses: loaded as a project opens it, edited and saved.
    void runRefused(Trial &trial, const Kit &kit);

    // Filled by prepare in kit order and then form order; initTestCase relies on this order to
    // match the printed texts.
    QList<Trial> m_trials;
    QList<Trial> m_refused;
};

void tst_CaseFileForms::initTestCase()
{
    if (!QFileInfo(Examples).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are the plain texts here.");
    MessageRecorder quiet;
    for (const Kit &kit : kits()) {
        QString base;
        // A base text that is the file itself, rather than a tutorial path.
        if (kit.tutorial.startsWith(QLatin1String("FoamFile"))) {
            base = kit.tutorial;
        } else if (kit.tutorial.isEmpty()) {
            // A class with no tutorial saves its new-project text into a scratch folder, and that
            // file becomes the base text.
            CaseFolder folder;
            std::unique_ptr<ClassFileText> fresh = kit.make(folder.path());
            QCOMPARE(fresh->save(), 0);
            base = readAll(fresh->path());
        } else {
            base = readAll(QDir(Examples).filePath(kit.tutorial));
        }
        // An unreadable tutorial or a failed save gives empty text, and the check fails with the
        // kit's name.
        QVERIFY2(!base.isEmpty(), qPrintable(kit.name));
        prepare(kit, base);
    }
    // Three files per trial (original, saved, rewritten), then one per refused trial. The index
    // arithmetic below depends on this order.
    QList<QPair<QString, QString>> files;
    for (const Trial &t : qAsConst(m_trials)) {
        files << qMakePair(t.original->path(), t.relative) << qMakePair(t.saved->path(), t.relative)
              << qMakePair(t.rewritten->path(), t.relative);
    }
    for (const Trial &t : qAsConst(m_refused))
        files << qMakePair(t.original->path(), t.relative);
    // A single expandAll call covers every file; a null text for a file means foamDictionary
    // refused it.
    const QStringList printed = FoamExpanded::expandAll(files);
    QCOMPARE(printed.size(), files.size());
    for (int i = 0; i < m_trials.size(); ++i) {
        m_trials[i].printedOriginal = printed.at(3 * i);
        m_trials[i].printedSaved = printed.at(3 * i + 1);
        m_trials[i].printedRewritten = printed.at(3 * i + 2);
    }
    for (int i = 0; i < m_refused.size(); ++i)
        m_refused[i].printedOriginal = printed.at(3 * m_trials.size() + i);
}

// Makes every form of the base text and runs each one as a trial, then makes and runs the forms
// OpenFOAM refuses.
void tst_CaseFileForms::prepare(const Kit &kit, const QString &base)
{
    // The values the forms move about: those the class holds of the plain text.
    CaseFolder plain;
    QVERIFY(plain.write(kit.relative, base));
    std::unique_ptr<ClassFileText> reader = kit.make(plain.path());
    // The load status is not checked here; the held values are whatever the object holds of the
    // plain text.
    reader->load();
    const QList<Held> held = kit.held(*reader);
    const Text t(base);

    const QString folder = QFileInfo(kit.relative).path();
    // Given an empty relative path, no included file is written, which is how the missing-include
    // forms are made.
    const auto included = [&](const QString &name, const QString &named, const QString &relative) {
        const QPair<QString, QString> made = includedMacros(t, held, named);
        return Form{name, made.first, relative.isEmpty() ? QMap<QString, QString>() : QMap<QString, QString>{{relative, made.second}}};
    };
    QList<Form> forms;
    forms << Form{QStringLiteral("as written"), base, {}}
          << Form{QStringLiteral("key given twice"), keyTwice(t, held), {}}
          << Form{QStringLiteral("block given twice"), blockTwice(t, held, kit.decoyWords), {}}
          << Form{QStringLiteral("blocks on one line"), oneLine(t, QLatin1Char('{'), QLatin1Char('}')), {}}
          << Form{QStringLiteral("lists on one line"), oneLine(t, QLatin1Char('('), QLatin1Char(')')), {}}
          << Form{QStringLiteral("pattern keys"), patternKeys(t, held), {}}
          << Form{QStringLiteral("blocks by patterns after \".*\""), patternsAfterAll(t, held, kit.decoyWords), {}}
          << Form{QStringLiteral("values by $"), valueMacros(t, held), {}}
          << Form{QStringLiteral("blocks by $"), blockMacros(t, held), {}}
          << included(QStringLiteral("values from a file beside it"), QStringLiteral("heldValues"),
                      folder + QStringLiteral("/heldValues"))
          << included(QStringLiteral("values from <constant>/"), QStringLiteral("<constant>/heldValues"),
                      QStringLiteral("constant/heldValues"))
          << included(QStringLiteral("values from $FOAM_CASE/"), QStringLiteral("$FOAM_CASE/constant/heldValues"),
                      QStringLiteral("constant/heldValues"));
    // A variant whose from-text is absent from the base gives no form.
    for (const Variant &v : kit.variants) {
        if (base.contains(v.from))
            forms << Form{v.name, QString(base).replace(v.from, v.to), {}};
    }
    for (const Form &form : qAsConst(forms)) {
        // A form function that returns empty text gives no row.
        if (form.text.isEmpty())
            continue;
        Trial trial = trialOf(kit, form);
        run(trial, kit);
        for (const Variant &v : kit.variants) {
            if (v.name != form.name)
                continue;
            // Only the trial whose form is this variant gets its held paths moved.
            for (Held &h : trial.held)
                h.path = v.moved.value(h.path, h.path);
        }
        m_trials.append(trial);
    }

    // Forms OpenFOAM refuses: an included file the case lacks, in each form
    // an #include names it by, and a key given twice under #inputMode error.
    const QList<Form> refused = {
        included(QStringLiteral("an #include of a missing file"), QStringLiteral("heldValues"), QString()),
        included(QStringLiteral("an #include of a missing <constant>/ file"), QStringLiteral("<constant>/heldValues"),
                 QString()),
        included(QStringLiteral("an #include of a missing $FOAM_CASE/ file"),
                 QStringLiteral("$FOAM_CASE/constant/heldValues"), QString()),
        Form{QStringLiteral("#inputMode error with a key given twice"), keyTwiceUnderInputModeError(t), {}}};
    // Each refused form is run by runRefused and judged only by refusedFileIsKeptAsItIs.
    for (const Form &form : refused) {
        if (form.text.isEmpty())
            continue;
        Trial trial = trialOf(kit, form);
        runRefused(trial, kit);
        m_refused.append(trial);
    }
}

// Writes the same text and extra files into three folders: one left untouched, one edited or
// saved, one whose file is deleted before a save.
void tst_CaseFileForms::run(Trial &trial, const Kit &kit)
{
    trial.original = std::make_shared<CaseFolder>();
    trial.saved = std::make_shared<CaseFolder>();
    trial.rewritten = std::make_shared<CaseFolder>();
    for (const auto &folder : {trial.original, trial.saved, trial.rewritten}) {
        QVERIFY(folder->write(trial.relative, trial.text));
        for (auto file = trial.files.cbegin(); file != trial.files.cend(); ++file)
            QVERIFY(folder->write(file.key(), file.value()));
    }

    // Loaded with a plain load, not open, so a failed load leaves the object as it is and its
    // read-only reason is recorded.
    std::unique_ptr<ClassFileText> loaded = kit.make(trial.original->path());
    trial.loadStatus = loaded->load();
    trial.loadFault = loaded->loadFault();
    trial.wholeFile = loaded->pageWritesWholeFile();
    trial.readOnly = loaded->readOnlyReason();
    trial.held = kit.held(*loaded);

    // Opened as a project opens it, so a file the object cannot read is already read only when the
    // edit runs.
    std::unique_ptr<ClassFileText> edited = open(kit, trial.saved->path());
    editOrSave(trial, kit, *edited);
    trial.heldAfterSave = kit.held(*edited);

    // Gone after it was read: the next step that needs it, or Save, writes it.
    std::unique_ptr<ClassFileText> again = open(kit, trial.rewritten->path());
    // Deleted after the load, so the save writes from what the object read.
    QVERIFY(QFile::remove(again->path()));
    trial.rewriteStatus = again->save();
    trial.rewriteError = again->writeError();
}

// Only the original folder is used: foamDictionary's refusal is judged on it, and the file is
// compared byte for byte after the save.
void tst_CaseFileForms::runRefused(Trial &trial, const Kit &kit)
{
    trial.original = std::make_shared<CaseFolder>();
    QVERIFY(trial.original->write(trial.relative, trial.text));
    std::unique_ptr<ClassFileText> loaded = open(kit, trial.original->path());
    trial.reads = loaded->syntax().reads;
    trial.readOnly = loaded->readOnlyReason();
    editOrSave(trial, kit, *loaded);
    // Read back after the save, so any byte the save changed fails the comparison.
    trial.afterSave = readAll(loaded->path());
}

void tst_CaseFileForms::refusedRows()
{
    QTest::addColumn<int>("trial");
    for (int i = 0; i < m_refused.size(); ++i)
        QTest::newRow(qPrintable(m_refused.at(i).row)) << i;
}

void tst_CaseFileForms::rows()
{
    QTest::addColumn<int>("trial");
    for (int i = 0; i < m_trials.size(); ++i)
        QTest::newRow(qPrintable(m_trials.at(i).row)) << i;
}

void tst_CaseFileForms::loadedValuesAreOpenFoams()
{
    QFETCH(int, trial);
    const Trial &t = m_trials.at(trial);
    // A null print means foamDictionary refused the very form that is meant to be read.
    QVERIFY2(!t.printedOriginal.isNull(), "foamDictionary refuses the form itself");
    const FoamExpanded::Dictionary openFoam = FoamExpanded::Dictionary::parse(t.printedOriginal);
    // A file the class cannot read opens read only, saying why; never one its
    // page would write whole from this application's values in its place.
    if (t.loadStatus != 0) {
        QVERIFY2(!t.wholeFile, qPrintable(QStringLiteral("its page would write the file anew: ") + t.loadFault));
        QVERIFY2(!t.loadFault.isEmpty(), "a file not read says why");
        return;
    }
    QStringList wrong;
    for (const Held &h : t.held) {
        const QStringList found = openFoam.lookup(h.path);
        // A held path foamDictionary does not print is skipped rather than failed.
        if (found.isEmpty())
            continue;
        const QString printed = openFoam.value(found);
        if (!sameHeld(h, printed))
            wrong << QStringLiteral("%1: holds \"%2\", OpenFOAM reads \"%3\"").arg(h.path.join('/'), h.value, printed);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n') + QStringLiteral("\nin:\n") + t.text));
}

void tst_CaseFileForms::saveChangesOnlyTheEdit()
{
    QFETCH(int, trial);
    const Trial &t = m_trials.at(trial);
    QVERIFY(!t.printedOriginal.isNull());
    // A refused edit is judged only by its reason and by the saved file's text being unchanged.
    if (t.edit.status != 0) {
        // Refused: the file stays as it was, and the object says why.
        QVERIFY2(!t.saveError.isEmpty(), "a refused save says why");
        QCOMPARE(readAll(t.saved->filePath(t.relative)), t.text);
        return;
    }
    QVERIFY2(!t.printedSaved.isNull(), qPrintable(QStringLiteral("foamDictionary refuses the saved file:\n")
                                                  + readAll(t.saved->filePath(t.relative))));
    QMap<QString, QString> expected = body(FoamExpanded::Dictionary::parse(t.printedOriginal));
    QMap<QString, QString> after = body(FoamExpanded::Dictionary::parse(t.printedSaved));
    // A row shown read only, or a value refused, writes nothing.
    const bool written = !t.edit.readOnly && !t.edit.refused;
    const FoamExpanded::Dictionary saved = FoamExpanded::Dictionary::parse(t.printedSaved);
    // Runs only when the edit was written; a read-only or refused edit expects every entry
    // unchanged.
    for (auto it = t.edit.values.cbegin(); written && it != t.edit.values.cend(); ++it) {
        // The entry OpenFOAM now reads holds the edit (beside a pattern key, a
        // key of its own); every other entry is as it was.
        const QStringList found = saved.lookup(it.key());
        QVERIFY2(!found.isEmpty() && FoamExpanded::sameValue(saved.value(found), it.value()),
                 qPrintable(QStringLiteral("%1 reads \"%2\", not the edit \"%3\":\n%4")
                                .arg(it.key().join('/'), saved.value(found), it.value(),
                                     readAll(t.saved->filePath(t.relative)))));
        // The edited entry itself is taken out of both maps so that differences only judges the
        // rest of the file.
        expected.remove(found.join('/'));
        after.remove(found.join('/'));
        // A block that copies the edited entry's ("p_rghFinal { $p_rgh; }") reads the edit too.
        const DictionaryReading read =
            DictionaryReading::read(t.text.toUtf8(), QFileInfo(t.original->filePath(t.relative)).path());
        // The macro name of the edited entry's parent. For example, solvers/p_rgh/tolerance gives
        // "$p_rgh".
        const QString copied = QLatin1Char('$') + found.value(found.size() - 2);
        for (const QString &path : expected.keys()) {
            const QStringList keys = path.split('/');
            const DictionaryReading::Entry e = read.entry(keys);
            // Only an entry with the same last key, inherited from that macro, counts as a copy of
            // the edit; p_rghFinal/tolerance is one.
            if (keys.last() != found.last() || e.origin != DictionaryReading::Origin::Inherited || e.source != copied)
                continue;
            QVERIFY2(FoamExpanded::sameValue(after.value(path), it.value()),
                     qPrintable(QStringLiteral("%1, which copies the edited entry, reads \"%2\"").arg(path, after.value(path))));
            expected.remove(path);
            after.remove(path);
        }
        // An entry of its own beside a pattern block ("outlet" beside "(outlet)") is a block the edit made.
        for (int k = 1; k < found.size(); ++k) {
            // For example, boundaryField/outlet/value checks boundaryField and
            // boundaryField/outlet; a new "{" entry there is dropped.
            const QString made = found.mid(0, k).join('/');
            if (!expected.contains(made) && after.value(made) == QLatin1String("{"))
                after.remove(made);
        }
    }
    // After the removals, any difference that remains is an entry the save changed that it should
    // not have.
    const QStringList changed = differences(expected, after);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n') + QStringLiteral("\nsaved:\n")
                                           + readAll(t.saved->filePath(t.relative))));
    // Once saved, the object holds what OpenFOAM reads of its file where the
    // edit did not write, in a block that copies the edited one say (a page
    // built from it shows that).
    QStringList wrong;
    for (const Held &h : t.heldAfterSave) {
        // Paths the edit wrote were already checked against the edit's own values above.
        if (t.edit.values.contains(h.path))
            continue;
        const QStringList found = saved.lookup(h.path);
        if (!found.isEmpty() && !sameHeld(h, saved.value(found)))
            wrong << QStringLiteral("%1: holds \"%2\", OpenFOAM reads \"%3\"").arg(h.path.join('/'), h.value, saved.value(found));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n') + QStringLiteral("\nsaved:\n") + readAll(t.saved->filePath(t.relative))));
}

// A form OpenFOAM refuses opens read only, and its save (the page's, edited
// or not) leaves every byte of it as it was.
void tst_CaseFileForms::refusedFileIsKeptAsItIs()
{
    QFETCH(int, trial);
    const Trial &t = m_refused.at(trial);
    // A printed text means foamDictionary read the form, so the form does not belong among the
    // refused ones.
    QVERIFY2(t.printedOriginal.isNull(), "foamDictionary reads the form: it is no refused file");
    QVERIFY2(!t.reads && !t.readOnly.isEmpty(), qPrintable(QStringLiteral("opened to be written: ") + t.readOnly));
    // A page edit must be shown read only, or else refused by the save.
    if (t.edited)
        QVERIFY2(t.edit.readOnly || t.edit.status != 0, "the page wrote the edit into a file OpenFOAM refuses");
    // Every save of a refused form must fail and say why, edited or not.
    QVERIFY2(t.edit.status != 0 && !t.saveError.isEmpty(), "a refused save says why");
    QCOMPARE(t.afterSave, t.text);
}

void tst_CaseFileForms::missingFileComesBackAsRead()
{
    QFETCH(int, trial);
    const Trial &t = m_trials.at(trial);
    QVERIFY(!t.printedOriginal.isNull());
    const QString path = t.rewritten->filePath(t.relative);
    // A save that wrote nothing must still give its reason.
    if (t.rewriteStatus != 0) {
        QVERIFY2(!t.rewriteError.isEmpty(), "a refused write says why");
        QVERIFY2(!QFileInfo::exists(path), "a refused write writes nothing");
        return;
    }
    QVERIFY2(!t.printedRewritten.isNull(),
             qPrintable(QStringLiteral("foamDictionary refuses the file written again:\n") + readAll(path)));
    // The headerless rewritten file must read, entry for entry, as the original did.
    const QStringList changed = differences(body(FoamExpanded::Dictionary::parse(t.printedOriginal)),
                                            body(FoamExpanded::Dictionary::parse(t.printedRewritten)));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n') + QStringLiteral("\nwritten again:\n") + readAll(path)));
}

// The foamDictionary runs of every row outlast QtTest's five-minute watchdog
// on a busy machine; CTest's limit still bounds the suite.
int main(int argc, char *argv[])
{
    // QtTest reads this in milliseconds: 1150000 ms is just over 19 minutes for each test
    // function.
    qputenv("QTEST_FUNCTION_TIMEOUT", "1150000");
    // A QApplication rather than a core application, since the pages under test are tree widgets.
    QApplication app(argc, argv);
    tst_CaseFileForms test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_CaseFileForms.moc"
