// One value edited on one page of a received case and saved: OpenFOAM must
// then read every dictionary of the case as before but for that one entry,
// which holds the value the row shows. The cases hold what a line-by-line
// writer gets wrong: an inherited block ($p_rgh), a pattern block that
// inherits from a pattern, a preconditioner with its own tolerance, values
// given by reference.
#include "EntryRows.h"
#include "FoamExpanded.h"
#include "MessageRecorder.h"
#include "MyTree.h"
#include "TutorialPages.h"

#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QtTest>

namespace {

/// The dictionaries of a case: every file of system, constant and 0.orig but the mesh and surfaces.
QList<QPair<QString, QString>> dictionaries(const QString &folder)
{
    // Each pair holds the case folder and a path relative to it. That is the form expandAll takes,
    // and the form compared later with the row's file column.
    QList<QPair<QString, QString>> files;
    for (const char *sub : {"system", "constant", "0.orig"}) {
        // No Subdirectories flag, so only files directly inside each folder are taken: polyMesh,
        // triSurface and any other subfolder are never entered. A missing folder adds nothing.
        QDirIterator it(QDir(folder).filePath(QLatin1String(sub)), QDir::Files);
        while (it.hasNext())
            files.append({folder, QDir(folder).relativeFilePath(it.next())});
    }
    // expandAll runs twice on this same list, so index i of the before and after texts names the
    // same file.
    return files;
}

/// The row reached from the page's top by the row names \a names.
QTreeWidgetItem *rowAt(QTreeWidget *tree, const QStringList &names)
{
    // A null row stands for the tree itself, so the first name is looked up among the top-level
    // items and each later name among the children of the row found before it.
    QTreeWidgetItem *row = nullptr;
    for (const QString &name : names) {
        const int count = row ? row->childCount() : tree->topLevelItemCount();
        QTreeWidgetItem *next = nullptr;
        // The first child whose name column matches wins, so a later sibling with the same name
        // cannot be reached.
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *candidate = row ? row->child(i) : tree->topLevelItem(i);
            if (candidate->text(DataTree.name) == name)
                next = candidate;
        }
        // Any name without a match ends the walk with nullptr, which the test reports with the
        // whole name path.
        if (!next)
            return nullptr;
        row = next;
    }
    return row;
}

} // namespace

// Each data row edits one row of one page, saves through that page's file object, and passes only
// if foamDictionary's reading of the case differs in that one entry or block.
class tst_PageSavesOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void oneEditChangesOneEntry_data();
    void oneEditChangesOneEntry();

private:
    // Started in initTestCase and read in cleanupTestCase, so the logged seconds cover every data
    // row.
    QElapsedTimer clock;
};

void tst_PageSavesOpenFoam::initTestCase()
{
    if (!QFileInfo(TutorialPages::Examples).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this suite edits.");
    clock.start();
}

void tst_PageSavesOpenFoam::cleanupTestCase()
{
    qInfo("%lld s", clock.elapsed() / 1000);
}

void tst_PageSavesOpenFoam::oneEditChangesOneEntry_data()
{
    QTest::addColumn<QString>("tutorial");  // below the examples
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("row");   // row names from the page's top
    QTest::addColumn<QString>("value");     // typed or picked
    QTest::addColumn<QString>("file");      // the one file that changes
    QTest::addColumn<QStringList>("entry"); // the one entry that changes (or the block it is in)
    QTest::addColumn<QString>("printed");   // the entry as OpenFOAM then reads it, when not the value typed

    // These paths are relative to TutorialPages::Examples, and each one is copied fresh for every
    // row that uses it.
    const QString damBreak = QStringLiteral("multiphase/interFoam/laminar/damBreak/damBreak");
    const QString weir = QStringLiteral("multiphase/interFoam/RAS/weirOverflow");
    const QString charge = QStringLiteral("multiphase/compressibleInterFoam/laminar/depthCharge2D");
    const QString solution = QStringLiteral("system/fvSolution");
    const QString control = QStringLiteral("system/controlDict");
    const QString fields = QStringLiteral("system/setFieldsDict");

    // A null printed value means the saved entry must read as the value typed, here endTime 0.75.
    QTest::newRow("damBreak endTime") << damBreak << "Parameters" << QStringList{"endTime"} << "0.75" << control
                                      << QStringList{"endTime"} << QString();
    // p_rghFinal { $p_rgh; relTol 0; }: its own tolerance, p_rgh's stays.
    QTest::newRow("damBreak inherited tolerance")
        << damBreak << "fvSolution" << QStringList{"p_rghFinal", "tolerance"} << "1e-09" << solution
        << QStringList{"solvers", "p_rghFinal", "tolerance"} << QString();
    QTest::newRow("damBreak convection scheme")
        << damBreak << "fvSchemes" << QStringList{"divSchemes", "div(rhoPhi,U)"} << "Gauss upwind"
        << "system/fvSchemes" << QStringList{"divSchemes", "div(rhoPhi,U)"} << QString();
    // "(U|k|epsilon)Final" { $U; relTol 0; }, $U found through the pattern "(U|k|epsilon)".
    QTest::newRow("weirOverflow pattern block")
        << weir << "fvSolution" << QStringList{"\"(U|k|epsilon)Final\"", "tolerance"} << "1e-09" << solution
        << QStringList{"solvers", "\"(U|k|epsilon)Final\"", "tolerance"} << QString();
    QTest::newRow("weirOverflow maxCo") << weir << "Parameters" << QStringList{"maxCo"} << "0.5" << control
                                        << QStringList{"maxCo"} << QString();
    QTest::newRow("weirOverflow wall condition")
        << weir << "Turbulence" << QStringList{"lowerWall", "k"} << "zeroGradient" << "0.orig/k"
        << QStringList{"boundaryField", "lowerWall"} << QString();
    // Its GAMG preconditioner has a tolerance of its own.
    QTest::newRow("depthCharge2D tolerance beside a preconditioner block")
        << charge << "fvSolution" << QStringList{"p_rghFinal", "tolerance"} << "1e-08" << solution
        << QStringList{"solvers", "p_rghFinal", "tolerance"} << QString();
    QTest::newRow("depthCharge2D pattern tolerance beside a preconditioner block")
        << charge << "fvSolution" << QStringList{"\"pcorr.*\"", "relTol"} << "0.01" << solution
        << QStringList{"solvers", "\"pcorr.*\"", "relTol"} << QString();
    QTest::newRow("depthCharge2D writeInterval") << charge << "Parameters" << QStringList{"writeInterval"} << "2"
                                                 << control << QStringList{"writeInterval"} << QString();
    // The water box is one item of a list: the other items and the defaults stay.
    QTest::newRow("damBreak water box") << damBreak << "Initial Fields" << QStringList{"water", "box yMax"} << "0.3"
                                        << fields << QStringList{"regions", "boxToCell", "box"}
                                        << "(0 0 -1) (0.1461 0.3 1)";
    // Only the first corner's x changes: the box (a b c) (10 10 1) becomes (-5 1 -1) (10 10 1). So
    // the entry as printed differs from the value typed, -5.
    QTest::newRow("depthCharge2D water box behind a sphere")
        << charge << "Initial Fields" << QStringList{"water", "box xMin"} << "-5" << fields
        << QStringList{"regions", "boxToCell", "box"} << "(-5 1 -1) (10 10 1)";
    // The Simulation page's row "Numerical Solver" is saved as the controlDict entry application.
    QTest::newRow("depthCharge2D application") << charge << "Simulation" << QStringList{"Numerical Solver"}
                                               << "interFoam" << control << QStringList{"application"} << QString();
}

void tst_PageSavesOpenFoam::oneEditChangesOneEntry()
{
    QFETCH(QString, tutorial);
    QFETCH(QString, page);
    QFETCH(QStringList, row);
    QFETCH(QString, value);
    QFETCH(QString, file);
    QFETCH(QStringList, entry);
    QFETCH(QString, printed);

    // Each data row works in a temporary copy of its own, so one row's save never reaches another
    // row's case.
    QTemporaryDir dir;
    // The guard runs when the function returns, so a failing row leaves its case on disk to be
    // read, while a passing row's case is removed.
    auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    // The case folder is named after the tutorial's last path component, for example
    // depthCharge2D.
    const QString folder = dir.filePath(QFileInfo(tutorial).fileName());
    QVERIFY(TutorialPages::copyAsProject(QDir(TutorialPages::Examples).filePath(tutorial), folder));
    MessageRecorder messages;
    ProcessProject project(folder);
    QString failed;
    // Unlike the builders suite, the project is not read only, because the save must write its
    // files. A load error fails the row with the project's message.
    QVERIFY2(project.loadProject(failed) == 0, qPrintable(project.loadError()));

    const QList<QPair<QString, QString>> files = dictionaries(folder);
    // A null text in this list marks a file that foamDictionary refuses before any edit.
    const QStringList before = FoamExpanded::expandAll(files);

    // The trees are owned by the pages vector, which lives to the end of the function, so the raw
    // tree pointer stays valid. If two pages share a name, the last one wins.
    std::vector<TutorialPages::Page> pages = TutorialPages::build(project);
    QTreeWidget *tree = nullptr;
    for (const TutorialPages::Page &built : pages) {
        if (built.name == page)
            tree = built.tree.get();
    }
    QVERIFY(tree);
    QTreeWidgetItem *edited = rowAt(tree, row);
    QVERIFY2(edited, qPrintable(row.join(QLatin1Char('/'))));
    // The row must be editable. A non-empty read-only reason fails the row and prints that reason.
    QVERIFY2(edited->data(DataTree.name, EntryRows::ReadOnlyRole).toString().isEmpty(),
             qPrintable(edited->data(DataTree.name, EntryRows::ReadOnlyRole).toString()));
    MyTree editor;
    // A row whose value cell is a combo box takes the value as its choice. Any other row takes it
    // as the value column's text.
    if (QComboBox *combo = editor.getItemCbo(edited, DataTree.value))
        combo->setCurrentText(value);
    else
        edited->setText(DataTree.value, value);
    tree->setCurrentItem(edited);

    // If the page name matches no branch below, saved stays -1 and the QCOMPARE fails the row.
    int saved = -1;
    if (page == QLatin1String("Parameters")) {
        // Every branch first requires its check to return false, that is, to find no fault, before
        // it saves.
        QVERIFY(!project.controlDict->checkValues_Parameters(tree));
        saved = project.controlDict->save_Parameters(tree);
    } else if (page == QLatin1String("Simulation")) {
        QVERIFY(!project.controlDict->checkValues_Application(tree));
        saved = project.controlDict->save_Application(tree);
    } else if (page == QLatin1String("fvSolution")) {
        QVERIFY(!project.fvSolution->checkValues(tree));
        saved = project.fvSolution->save_FvSolution(tree);
    } else if (page == QLatin1String("fvSchemes")) {
        QVERIFY(!project.fvSchemes->checkValues(tree));
        saved = project.fvSchemes->save_FvSchemes(tree);
    } else if (page == QLatin1String("Initial Fields")) {
        QVERIFY(!project.setFieldsDict->checkValues_InitFields(tree));
        saved = project.setFieldsDict->save_InitFields(tree);
    } else if (page == QLatin1String("Turbulence")) {
        // Turbulence checks only the edited row, and saves the page through the k file object.
        QVERIFY(!project.k->checkValues(edited, nullptr));
        saved = project.k->save_Turb(tree);
    }
    QCOMPARE(saved, 0);

    // Same file list, so each file's after text lines up with its before text.
    const QStringList after = FoamExpanded::expandAll(files);
    QStringList changes;
    for (int i = 0; i < files.size(); ++i) {
        const QString &relative = files.at(i).second;
        // A file that foamDictionary reads on one side only is a change. A file refused both
        // before and after is skipped.
        if (before.at(i).isNull() || after.at(i).isNull()) {
            if (before.at(i).isNull() != after.at(i).isNull())
                changes.append(relative + QStringLiteral(": OpenFOAM reads it no more, or now"));
            continue;
        }
        // Entries are keyed by their path joined with "/", the same form as target, so a key can
        // be compared with it directly.
        const auto old = FoamExpanded::Dictionary::parse(before.at(i)).entries;
        const auto now = FoamExpanded::Dictionary::parse(after.at(i)).entries;
        // The union of both key sets lets an entry that appears or vanishes show up, with an empty
        // value on its missing side.
        QStringList keys = old.keys() + now.keys();
        keys.removeDuplicates();
        const QString target = entry.join(QLatin1Char('/'));
        for (const QString &key : qAsConst(keys)) {
            if (old.value(key) == now.value(key))
                continue;
            // A change is expected only in the named file, at the entry itself or at any key under
            // it. For example, target boundaryField/lowerWall accepts
            // boundaryField/lowerWall/type.
            const bool expected = relative == file && (key == target || key.startsWith(target + QLatin1Char('/')));
            // Any other difference is listed with its old and new value. The target key itself
            // must also read as printed, or as the value typed when printed is null.
            if (!expected)
                changes.append(QStringLiteral("%1: %2 \"%3\" became \"%4\"").arg(relative, key, old.value(key),
                                                                                  now.value(key)));
            else if (key == target && !FoamExpanded::sameValue(printed.isNull() ? value : printed, now.value(key)))
                changes.append(QStringLiteral("%1: %2 is \"%3\", not \"%4\"")
                                   .arg(relative, key, now.value(key), printed.isNull() ? value : printed));
        }
        // Comparing the whole maps catches a save that left the named file exactly as it was.
        if (relative == file && old == now)
            changes.append(relative + QStringLiteral(": nothing changed"));
    }
    // All differences from all files are reported together in one failure message.
    QVERIFY2(changes.isEmpty(), qPrintable(changes.join(QLatin1Char('\n'))));
}

// Each data row runs once with its own temporary case.
QTEST_MAIN(tst_PageSavesOpenFoam)
#include "tst_PageSavesOpenFoam.moc"
