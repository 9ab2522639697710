// Every check box and combo box of every page, and the check boxes of the
// workflow tree, say what the case's files say: on OpenFOAM's own tutorials
// as received (opened with Load Project), and again after each page was saved
// and the project opened from the recent list. The files are read by
// OpenFOAM's foamDictionary, not by our reader; a choice row without an entry
// in the table below fails, so no row of a page goes unchecked.
#include "FlumeSession.h"
#include "OpenFoamCase.h"
#include "ReceivedCase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <algorithm>
#include <memory>

using Access = MainTIDLOXTestAccess;

namespace {


/// The check boxes of the workflow tree.
const QStringList TreeBoxes = {"chkSnappyHexMesh", "chkTurb",         "chkPorous",     "chkMangroves", "chkFreeSurface",
                               "chkPrePunProbes",  "chkPreLineProbes", "chkPreForces", "chkPrePress"};

QString checkText(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
}

QString rowPath(const QTreeWidgetItem *row)
{
    QStringList names;
    for (const QTreeWidgetItem *up = row; up; up = up->parent())
        names.prepend(up->text(0));
    return names.join(QLatin1Char('/'));
}

/// The shown, enabled choice rows of the page on screen: "page|row/path" to
/// the combo's text or "on"/"off". A hidden or disabled row shows no value
/// of the case (its page says it does not apply).
QMap<QString, QString> choicesShown(const MainTIDLOX &window, const QString &page)
{
    QMap<QString, QString> shown;
    const QWidget *area = Access::form(window)->widgetInputData;
    if (const auto *tree = area->findChild<QTreeWidget *>(QStringLiteral("treeInput"))) {
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
            QTreeWidgetItem *row = *it;
            bool hidden = false;
            for (const QTreeWidgetItem *up = row; up; up = up->parent())
                hidden = hidden || up->isHidden();
            QWidget *cell = tree->itemWidget(row, 2);
            if (hidden || !cell || !cell->isEnabled() || !(row->flags() & Qt::ItemIsEnabled))
                continue;
            const QString key = page + QLatin1Char('|') + rowPath(row);
            if (auto *combo = qobject_cast<QComboBox *>(cell))
                shown.insert(key, combo->currentText());
            else if (auto *check = cell->findChild<QCheckBox *>())
                shown.insert(key, checkText(check));
            else if (auto *own = qobject_cast<QCheckBox *>(cell))
                shown.insert(key, checkText(own));
        }
    }
    // The field boxes of the probe pages.
    for (const QGroupBox *group : area->findChildren<QGroupBox *>()) {
        for (const QCheckBox *box : group->findChildren<QCheckBox *>()) {
            if (box->isEnabled())
                shown.insert(page + QLatin1Char('|') + box->objectName(), checkText(box));
        }
    }
    return shown;
}

/// Answers of foamDictionary, asked in one shell per round: a query is a
/// file of the case, an entry ("" for the file's top level) and whether its
/// value or its keywords are wanted. An answer is the output with its line
/// breaks as blanks, simplified; "@nofile" or "@missing" when there is none.
class FoamAnswers
{
public:
    FoamAnswers(const QString &caseFolder, const QString &scratch)
        : caseFolder(caseFolder)
        , scratch(scratch)
    {
    }

    /// Queues a query for the next ask().
    void want(const QString &file, const QString &entry, bool keywords = false)
    {
        const QString key = keyOf(file, entry, keywords);
        if (!answers.contains(key) && !pending.contains(key))
            pending.append(key);
    }
    /// Asks every queued query; false when the shell failed.
    bool ask()
    {
        if (pending.isEmpty())
            return true;
        // The queries are read by the script line by line: no shell parses them.
        const QString queries = QDir(scratch).filePath(QStringLiteral("queries.txt"));
        const QString script = QDir(scratch).filePath(QStringLiteral("ask.sh"));
        if (!GoldenFile::write(queries, pending.join('\n') + '\n') || !GoldenFile::write(script, Script))
            return false;
        const OpenFoamCase::Result result = OpenFoamCase::run(caseFolder, QStringLiteral("bash ") + script + ' ' + queries);
        QStringList lines = result.output.split('\n');
        if (result.exitCode != 0 || lines.size() < pending.size()) {
            qWarning("%s", qPrintable(result.report()));
            return false;
        }
        for (int i = 0; i < pending.size(); ++i)
            answers.insert(pending.at(i), lines.at(i).simplified());
        pending.clear();
        return true;
    }
    QString value(const QString &file, const QString &entry) const
    {
        return answers.value(keyOf(file, entry, false), QStringLiteral("@unasked"));
    }
    QStringList keywords(const QString &file, const QString &entry = QString()) const
    {
        const QString answer = answers.value(keyOf(file, entry, true), QStringLiteral("@unasked"));
        return answer.startsWith('@') ? QStringList() : answer.split(' ', Qt::SkipEmptyParts);
    }

private:
    static QString keyOf(const QString &file, const QString &entry, bool keywords)
    {
        const QChar separator(0x1f);
        return file + separator + entry + separator + (keywords ? QStringLiteral("keywords") : QStringLiteral("value"));
    }

    // controlDict is read as its own text: a function the case includes
    // ("#sinclude sampling") is in another file, which no page reads.
    const QString Script = QStringLiteral(
        "sep=$(printf '\\037')\n"
        "while IFS=\"$sep\" read -r file entry mode; do\n"
        "  if [ ! -f \"$file\" ]; then echo @nofile; continue; fi\n"
        "  set -- \"$file\"\n"
        "  if [ \"$file\" = system/controlDict ]; then set -- \"$@\" -disableFunctionEntries; fi\n"
        "  if [ -n \"$entry\" ]; then set -- \"$@\" -entry \"$entry\"; fi\n"
        "  if [ \"$mode\" = keywords ]; then set -- \"$@\" -keywords; else set -- \"$@\" -value; fi\n"
        "  if out=$(foamDictionary \"$@\" 2>/dev/null </dev/null); then echo \"$out\" | tr '\\n' ' '; echo; "
        "else echo @missing; fi\n"
        "done < \"$1\"\n");
    QString caseFolder;
    QString scratch;
    QStringList pending;
    QHash<QString, QString> answers;
};

/// Opens the project of \a folder by a double click on its row of the start
/// page's recent list; true when it is open then.
bool openRecent(MainTIDLOX &window, const QString &folder)
{
    QTableWidget *recent = Access::form(window)->tblRecentProjects;
    for (int row = 0; row < recent->rowCount(); ++row) {
        if (QFileInfo(recent->item(row, 0)->toolTip()).path() != folder)
            continue;
        const QPoint cell = recent->visualItemRect(recent->item(row, 0)).center();
        QTest::mouseClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseDClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        return Access::project(window) && Access::project(window)->pathGlobalProject() == folder;
    }
    return false;
}

/// "on" or "off" for an OpenFOAM switch word; the word itself when it is none.
QString switchOf(const QString &word)
{
    static const QStringList on = {"yes", "on", "true", "y", "t", "1"};
    static const QStringList off = {"no", "off", "false", "n", "f", "0", "none"};
    if (on.contains(word))
        return QStringLiteral("on");
    if (off.contains(word))
        return QStringLiteral("off");
    return word;
}

/// A choice row whose file the case does not hold shows the page's default:
/// nothing of the case to compare.
const QString NotInTheCase = QStringLiteral("@skip");

} // namespace

class tst_ChoicesShowTheFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void receivedAndReopened_data();
    void receivedAndReopened();
    void newFlumeSavedLaminar();

private:
    /// Opens every page of the window's project, one after the other, and
    /// gathers their choice rows and the tree's boxes.
    QMap<QString, QString> everyChoice(MainTIDLOX &window, bool save);
    /// Fails, listing each row whose shown value differs from what the files say.
    void compareWithTheFiles(const QMap<QString, QString> &shown, const QMap<QString, QString> &said);
    /// What the case's files say for each choice row of \a shown, by
    /// foamDictionary run in \a folder (its scripts written to \a scratch).
    QMap<QString, QString> whatTheFilesSay(const QString &folder, const QString &scratch,
                                           const QMap<QString, QString> &shown);
};

void tst_ChoicesShowTheFile::initTestCase()
{
    if (!QFileInfo(ReceivedCase::TutorialsRoot).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this suite opens.");
}

QMap<QString, QString> tst_ChoicesShowTheFile::everyChoice(MainTIDLOX &window, bool save)
{
    QMap<QString, QString> shown;
    const auto *tree = window.findChild<QWidget *>(QStringLiteral("dockWidgetPanelOptions"));
    // The tree settles before its rows are clicked.
    if (!QTest::qWaitFor([tree] { return !tree->findChild<QPropertyAnimation *>(); }, 5000))
        return shown;
    // The boxes as the project opened.
    for (const QString &box : TreeBoxes)
        shown.insert(QStringLiteral("tree|") + box, checkText(window.findChild<QCheckBox *>(box)));
    for (const QString &row : Access::pageRows()) {
        // A second click opens a group the first found half drawn and closed.
        if (!Access::clickRow(window, row) && !Access::clickRow(window, row))
            continue;
        const QMap<QString, QString> page = choicesShown(window, row);
        for (auto it = page.cbegin(); it != page.cend(); ++it)
            shown.insert(it.key(), it.value());
        if (save)
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnSave")), Qt::LeftButton);
    }
    return shown;
}

QMap<QString, QString> tst_ChoicesShowTheFile::whatTheFilesSay(const QString &folder, const QString &scratch,
                                                              const QMap<QString, QString> &shown)
{
    const QString blockMesh = QStringLiteral("system/blockMeshDict");
    const QString dynamicMesh = QStringLiteral("constant/dynamicMeshDict");
    const QString snappy = QStringLiteral("system/snappyHexMeshDict");
    const QString extrude = QStringLiteral("system/extrudeMeshDict");
    const QString schemes = QStringLiteral("system/fvSchemes");
    const QString solution = QStringLiteral("system/fvSolution");
    const QString control = QStringLiteral("system/controlDict");
    const QString turbulence = QStringLiteral("constant/turbulenceProperties");
    const QString waves = QStringLiteral("constant/waveProperties");
    const QString setFields = QStringLiteral("system/setFieldsDict");
    const QStringList schemeKinds = {"ddtSchemes", "gradSchemes", "snGradSchemes", "laplacianSchemes",
                                     "interpolationSchemes"};
    const QStringList parameters = {"startFrom", "writeControl", "writeFormat", "writeCompression", "timeFormat",
                                    "runTimeModifiable", "adjustTimeStep", "application"};

    FoamAnswers foam(folder, scratch);
    for (const char *entry : {"blocks", "scale", "convertToMeters"})
        foam.want(blockMesh, entry);
    foam.want(dynamicMesh, "dynamicFvMesh");
    foam.want(dynamicMesh, "displacementLaplacianCoeffs/diffusivity");
    foam.want(snappy, "castellatedMeshControls/allowFreeStandingZoneFaces");
    foam.want(snappy, "snap");
    foam.want(extrude, "sourcePatches");
    foam.want(extrude, "exposedPatchName");
    for (const QString &kind : schemeKinds)
        foam.want(schemes, kind + "/default");
    foam.want(schemes, "fluxRequired/default");
    foam.want(solution, "PIMPLE/momentumPredictor");
    for (const QString &key : parameters)
        foam.want(control, key);
    foam.want(control, "functions", true);
    foam.want(turbulence, "simulationType");
    foam.want(turbulence, "RAS/RASModel");
    foam.want(waves, QString(), true);
    foam.want(setFields, "regions");
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const QString page = it.key().section('|', 0, 0);
        const QString row = it.key().section('|', 1);
        if (page == "btnFvSchemes" && row.startsWith("divSchemes/"))
            foam.want(schemes, row);
        else if (page == "btnFvSolution" && !row.startsWith("PIMPLE/"))
            foam.want(solution, "solvers/" + row);
        else if (page == "btnPatches" && row.count('/') == 1)
            foam.want("0.orig/" + row.section('/', 1), "boundaryField/" + row.section('/', 0, 0) + "/type");
        else if (page == "btnPatches" && row.count('/') == 2)
            foam.want("0.orig/" + row.section('/', 1, 1), "boundaryField/" + row.section('/', 0, 0) + '/' + row.section('/', 2));
    }
    if (!foam.ask())
        return {};
    const QStringList functions = foam.keywords(control, "functions");
    QStringList waveBlocks = foam.keywords(waves);
    waveBlocks.removeAll("FoamFile");
    for (const QString &function : functions) {
        foam.want(control, "functions/" + function + "/type");
        foam.want(control, "functions/" + function + "/fields");
    }
    for (const QString &block : waveBlocks) {
        for (const char *key : {"waveModel", "activeAbsorption", "waterDepth"})
            foam.want(waves, block + '/' + key);
    }
    if (!foam.ask())
        return {};

    // The function of a type, and the fields it samples.
    const auto functionOf = [&](const QString &type) {
        for (const QString &function : functions) {
            if (foam.value(control, "functions/" + function + "/type") == type)
                return function;
        }
        return QString();
    };
    const auto samples = [&](const QString &type, const QString &field) {
        const QString function = functionOf(type);
        QString fields = function.isEmpty() ? QString() : foam.value(control, "functions/" + function + "/fields");
        return fields.remove('(').remove(')').split(' ', Qt::SkipEmptyParts).contains(field) ? "on" : "off";
    };
    // The wave blocks: absorption by its model, generation every other.
    QString generation;
    QString absorption;
    for (const QString &block : waveBlocks) {
        if (foam.value(waves, block + "/waveModel") == QLatin1String("shallowWaterAbsorption"))
            absorption = block;
        else if (!foam.value(waves, block + "/waveModel").startsWith('@'))
            generation = block;
    }
    const auto valueOrSkip = [&](const QString &file, const QString &entry) {
        const QString answer = foam.value(file, entry);
        return answer == QLatin1String("@nofile") ? NotInTheCase : answer;
    };
    const auto fieldBox = [](const QString &box) {
        return box == "chkFieldsU" ? QStringLiteral("U") : box == "chkFieldsP" ? QStringLiteral("p")
                                                         : box == "chkFieldsAlphaWater" ? QStringLiteral("alpha.water")
                                                                                        : box;
    };

    QMap<QString, QString> expected;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const QString page = it.key().section('|', 0, 0);
        const QString row = it.key().section('|', 1);
        QString said = QStringLiteral("@no rule for this row");
        if (page == "tree") {
            if (row == "chkSnappyHexMesh")
                said = QFileInfo::exists(QDir(folder).filePath(snappy)) ? "on" : "off";
            else if (row == "chkTurb")
                said = foam.value(turbulence, "simulationType").startsWith('@')
                               || foam.value(turbulence, "simulationType") == "laminar" ? "off" : "on";
            else if (row == "chkPorous")
                said = foam.value(setFields, "regions").contains("surfaceToCell") ? "on" : "off";
            else if (row == "chkMangroves") // no dictionary holds mangroves
                said = "off";
            else if (row == "chkFreeSurface")
                said = functions.contains("freeSurface") ? "on" : "off";
            else if (row == "chkPrePunProbes")
                said = functionOf("probes").isEmpty() ? "off" : "on";
            else if (row == "chkPreLineProbes")
                said = functionOf("sets").isEmpty() ? "off" : "on";
            else if (row == "chkPreForces")
                said = functionOf("forces").isEmpty() ? "off" : "on";
            else if (row == "chkPrePress")
                said = std::any_of(functions.cbegin(), functions.cend(), [](const QString &f) { return f.contains("press"); })
                           ? "on" : "off";
        } else if (page == "btnBlockMesh") {
            if (row == "Space Mesh") {
                // One cell across y in every block is a 2D flume.
                QRegularExpressionMatchIterator counts =
                    QRegularExpression("hex \\([^)]*\\) \\( (\\d+) (\\d+) (\\d+) \\)").globalMatch(foam.value(blockMesh, "blocks"));
                bool flat = counts.hasNext();
                while (counts.hasNext())
                    flat = flat && counts.next().captured(2) == "1";
                said = flat ? "2D" : "3D";
            } else if (row == "Type Mesh") {
                const QString motion = foam.value(dynamicMesh, "dynamicFvMesh");
                said = motion.startsWith('@') || motion == "staticFvMesh" ? "static" : "dynamic";
            } else if (row == "scale") {
                QString scale = foam.value(blockMesh, "scale");
                if (scale.startsWith('@'))
                    scale = foam.value(blockMesh, "convertToMeters");
                said = scale.startsWith('@') || scale.toDouble() == 1.0 ? "on" : "off";
            }
        } else if (page == "btnCastellatedMeshControls") {
            // The snapping switch is the dictionary's own, beside its controls.
            said = switchOf(valueOrSkip(snappy, row == "snap" ? row : "castellatedMeshControls/" + row));
        } else if (page == "btnExtrudeMesh") {
            said = valueOrSkip(extrude, row).remove('(').remove(')').simplified();
        } else if (page == "btnDynamicMeshDict") {
            // "inverseDistance (leftwall)": the patch is the choice.
            said = valueOrSkip(dynamicMesh, row).section('(', 1).remove(')').simplified();
        } else if (page == "btnPatches" && row.count('/') == 1) {
            said = valueOrSkip("0.orig/" + row.section('/', 1), "boundaryField/" + row.section('/', 0, 0) + "/type");
        } else if (page == "btnPatches" && row.count('/') == 2) {
            // A setting of the condition ("motionType piston" of a wave maker).
            said = valueOrSkip("0.orig/" + row.section('/', 1, 1),
                               "boundaryField/" + row.section('/', 0, 0) + '/' + row.section('/', 2));
        } else if (page == "btnFvSchemes") {
            if (schemeKinds.contains(row))
                said = foam.value(schemes, row + "/default");
            else if (row == "fluxRequired")
                said = foam.value(schemes, "fluxRequired/default").startsWith('@')
                           ? "off" : switchOf(foam.value(schemes, "fluxRequired/default"));
            else if (row.startsWith("divSchemes/"))
                said = foam.value(schemes, row);
        } else if (page == "btnFvSolution") {
            if (row == "PIMPLE/momentumPredictor") {
                said = switchOf(foam.value(solution, row)) == "on" ? "yes" : "no";
            } else {
                const QString answer = foam.value(solution, "solvers/" + row);
                const bool check = it.value() == "on" || it.value() == "off";
                said = !check ? answer : answer.startsWith('@') ? "off" : switchOf(answer);
            }
        } else if (page == "btnParameters") {
            if (row == "residuals") {
                said = functionOf("solverInfo").isEmpty() && functionOf("residuals").isEmpty() ? "off" : "on";
            } else if (row == "writeCompression") {
                const QString word = foam.value(control, row);
                said = switchOf(word) == "on" || word == "compressed" ? "compressed" : "uncompressed";
            } else if (row == "runTimeModifiable" || row == "adjustTimeStep") {
                said = switchOf(foam.value(control, row));
            } else {
                said = foam.value(control, row);
            }
        } else if (page == "btnSimulation") {
            if (row == "Numerical Solver")
                said = foam.value(control, "application");
            else if (row == "Execution Type") // a setting of the project file, which a received case lacks
                said = NotInTheCase;
        } else if (page == "btnTurb") {
            said = foam.value(turbulence, row == "simulationType" ? row : "RAS/" + row);
        } else if (page == "btnWaveProp") {
            if (row == "waveGeneration")
                said = generation.isEmpty() ? "off" : "on";
            else if (row == "waveGeneration/patch")
                said = generation;
            else if (row == "waveGeneration/waveModel")
                said = foam.value(waves, generation + "/waveModel");
            else if (row == "waveGeneration/activeAbsorption")
                said = switchOf(foam.value(waves, generation + "/activeAbsorption"));
            else if (row == "waveGeneration/restart" || row == "waveGeneration/waterDepth")
                said = foam.value(waves, generation + "/waterDepth").startsWith('@') ? "off" : "on";
            else if (row == "waveAbsorption")
                said = absorption.isEmpty() ? "off" : "on";
            else if (row == "waveAbsorption/patch")
                said = absorption;
            else if (row == "waveAbsorption/waveModel")
                said = foam.value(waves, absorption + "/waveModel");
        } else if (page == "btnPrePunProbes" || page == "btnPreLineProbes") {
            said = samples(page == "btnPrePunProbes" ? "probes" : "sets", fieldBox(row));
        }
        expected.insert(it.key(), said);
    }
    return expected;
}

void tst_ChoicesShowTheFile::receivedAndReopened_data()
{
    QTest::addColumn<QString>("tutorial"); // below the laminar interFoam tutorials
    QTest::newRow("stokesI") << "waves/stokesI";
    QTest::newRow("damBreak") << "damBreak/damBreak";
    QTest::newRow("waveMakerPiston") << "waves/waveMakerPiston";
}

void tst_ChoicesShowTheFile::receivedAndReopened()
{
    QFETCH(QString, tutorial);
    QTemporaryDir dir;
    auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    const QString folder = dir.filePath(QFileInfo(tutorial).fileName());
    QVERIFY(ReceivedCase::copyTutorial(QDir(ReceivedCase::TutorialsRoot).filePath(tutorial), folder));
    // damBreak keeps its initial fields in 0; a project keeps them in 0.orig.
    if (!QFileInfo::exists(folder + QStringLiteral("/0.orig")))
        QVERIFY(QDir(folder).rename(QStringLiteral("0"), QStringLiteral("0.orig")));
    QVERIFY(ReceivedCase::meshPatches(folder, dir.filePath(QStringLiteral("coarse"))));

    MessageRecorder messages;
    FileChooserRecorder files;
    const QString recent = dir.filePath(QStringLiteral("recentProject.dat"));
    auto window = Access::makeWindow(recent);
    QVERIFY(window);
    files.answer(folder);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad")), Qt::LeftButton);
    QVERIFY(Access::project(*window));

    // The patch page asks for the roles the user gives in Edit > Set Name Patches.
    ProcessProject *project = Access::project(*window);
    const QStringList patches = project->boundary->LstNameBoundary();
    QVERIFY(!patches.isEmpty());
    project->loadMapBoundaryName(QStringLiteral("inlet"),
                                 patches.contains(QStringLiteral("inlet")) ? QStringLiteral("inlet") : patches.first(),
                                 true);

    // As received: each page read before its Save (without an edit) is
    // clicked, against the files as they were received.
    const QString asReceived = dir.filePath(QStringLiteral("received"));
    QVERIFY(ReceivedCase::copyTutorial(folder, asReceived));
    const QMap<QString, QString> received = everyChoice(*window, true);
    compareWithTheFiles(received, whatTheFilesSay(asReceived, dir.path(), received));
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(messages.texts(MessageSink::Critical), QStringList());

    // Closed, and opened again from the start page's recent list: the same,
    // as the files now say.
    window->close();
    QVERIFY(!window->isVisible());
    window = Access::makeWindow(recent);
    QVERIFY(window);
    QVERIFY(openRecent(*window, folder));
    const QMap<QString, QString> reopened = everyChoice(*window, false);
    QCOMPARE(reopened.keys(), received.keys());
    compareWithTheFiles(reopened, whatTheFilesSay(folder, dir.path(), reopened));
}

void tst_ChoicesShowTheFile::compareWithTheFiles(const QMap<QString, QString> &shown,
                                                 const QMap<QString, QString> &said)
{
    QStringList differ;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const QString file = said.value(it.key(), QStringLiteral("@not asked"));
        if (file != NotInTheCase && file != it.value())
            differ.append(it.key() + QStringLiteral(": shown \"") + it.value() + QStringLiteral("\", file \"") + file
                          + QLatin1Char('"'));
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
}

// A new flume whose turbulence page is saved as it comes (laminar): opened
// again from the recent list, its Turbulence box is not ticked, looking at
// the page ticks nothing, and ticking the box opens the page where a model
// is chosen, the box still saying what the file says.
void tst_ChoicesShowTheFile::newFlumeSavedLaminar()
{
    FlumeSession s;
    QVERIFY(s.ready);
    // The turbulence page shows the fields of the mesh's patches.
    QVERIFY(Access::writeBoundary(*Access::project(*s.window), {"inlet", "outlet", "front", "back", "bottom", "top"}));
    QVERIFY(Access::clickRow(*s.window, "btnTurb"));
    s.clickSave();
    QVERIFY(s.read("constant/turbulenceProperties").contains(QRegularExpression("simulationType\\s+laminar;")));
    QVERIFY(!s.ui->chkTurb->isChecked());
    s.window->close();
    QVERIFY(!s.window->isVisible());
    s.window.reset();

    s.window = Access::makeWindow(s.dir.filePath(QStringLiteral("recentProject.dat")));
    QVERIFY(s.window);
    s.ui = Access::form(*s.window);
    s.user->window = s.window.get();
    s.user->ui = s.ui;
    QVERIFY(openRecent(*s.window, s.folder));
    QVERIFY(!s.ui->chkTurb->isChecked());

    QVERIFY(Access::clickRow(*s.window, "btnTurb"));
    QCOMPARE(s.user->comboOf("simulationType")->currentText(), QStringLiteral("laminar"));
    QVERIFY(!s.ui->chkTurb->isChecked());
    QVERIFY(Access::clickRow(*s.window, "btnGravity"));
    QTest::mouseClick(s.ui->chkTurb, Qt::LeftButton);
    QVERIFY(!s.ui->chkTurb->isChecked());
    QVERIFY(s.user->comboOf("simulationType"));
    QVERIFY(s.markedRows().isEmpty());
    QCOMPARE(s.messages().texts(), QStringList());
}

QTEST_MAIN(tst_ChoicesShowTheFile)
#include "tst_ChoicesShowTheFile.moc"
