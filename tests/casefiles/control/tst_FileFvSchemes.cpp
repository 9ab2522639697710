/*
 * Tests FileFvSchemes, which reads and writes system/fvSchemes, together with the tree
 * FvSchemesPage builds from it. init gives each test a fresh temporary case with a system folder,
 * and cleanup fails the test if any message box was recorded. Tests write fixture text, load it,
 * edit page rows through the combos in column 2 (each edit makes its row current), then call
 * checkValues and save_FvSchemes. They compare the file with golden files or edited copies of the
 * fixture and often reload it to check that the divSchemes map survives a round trip.
 */
#include "FileFvSchemes.h"
#include "FvSchemesPage.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "MyTree.h"
#include "NumericsRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Fixtures begin with this header, because load refuses with -1 any text without an unindented
// FoamFile line.
const QString Header = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                      "    class       dictionary;\n    location    \"system\";\n"
                                      "    object      fvSchemes;\n}\n");

// A divSchemes section whose first entry has no brackets, followed by another
// section: deleting an entry must take exactly its own line.
const QString DivFixture = Header + QStringLiteral(
    "divSchemes\n"
    "{\n"
    "    default  none;\n"
    "    div(rhoPhi,U)  Gauss linearUpwind grad(U);\n"
    "    div(phi,alpha)  Gauss vanLeer;\n"
    "    div(phirb,alpha)  Gauss linear;\n"
    "}\n"
    "ddtSchemes\n"
    "{\n"
    "    default  Euler;\n"
    "}\n");

// QString::remove drops every occurrence of each line and its newline; the fixture's lines are
// distinct, so each removes exactly one line.
QString withoutLines(QString text, const QStringList &removed)
{
    for (const QString &line : removed)
        text.remove(line + QLatin1Char('\n'));
    return text;
}

} // namespace

class TestFileFvSchemes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultFileMatchesGolden();
    void loadResult_data();
    void loadResult();
    void loadReadsSectionsAndEntries();
    void deleteRemovesOnlyThatEntry_data();
    void deleteRemovesOnlyThatEntry();
    void addedAndDeletedEntriesMatchGolden();
    void addingToMissingFileWritesWholeText();
    void pageSaveWritesGreenRowsOnly();
    void fluxTickedBeforeFileExistsSurvivesReload();
    void schemeOverLinesReadWhole();
    void compressedTwinShownReadOnly();

private:
    // The fvSchemes path inside the current test's temporary case; it changes whenever init
    // replaces the folder.
    QString systemFile() const { return QDir(dir->path()).filePath(QStringLiteral("system/fvSchemes")); }
    void writeSystemFile(const QString &text);
    /// The fvSchemes page as the panel builds it from \a schemes, nothing green.
    QTreeWidget *buildPage(const FileFvSchemes &schemes);
    /// Appends a divSchemes row as Add Row does, then picks \a scheme in it.
    void appendDivRow(QTreeWidget *page, const QString &key, const QString &scheme);
    void setComboText(QTreeWidgetItem *row, const QString &text);
    QString divKeys(const FileFvSchemes &schemes) const;

    // Replaced by init before every test and released by cleanup after it.
    QScopedPointer<QTemporaryDir> dir;
    // Owns the last tree buildPage made; building again or cleanup deletes it.
    QScopedPointer<QTreeWidget> page;
    // Helper used only to create plain rows and to reach a row's check box.
    MyTree tree;
    // Every text a message box would show lands here; cleanup turns any of it into a failure.
    MessageRecorder messages; // no operation here may show a box
    const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/control/");
};

void TestFileFvSchemes::init()
{
    dir.reset(new QTemporaryDir);
    // mkpath creates the system folder that load and save expect beneath the case.
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("system")));
}

// The page goes first so that no row outlives its dictionary's folder. The boxes are cleared
// before the next test, and the folder is kept on disk when the test failed or showed a box.
// QVERIFY2 comes last, because on failure it returns and would skip the steps before it.
void TestFileFvSchemes::cleanup()
{
    page.reset();
    const QStringList boxes = messages.texts();
    messages.clear();
    dir->setAutoRemove(!QTest::currentTestFailed() && boxes.isEmpty());
    dir.reset();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
}

void TestFileFvSchemes::writeSystemFile(const QString &text)
{
    QVERIFY(GoldenFile::write(systemFile(), text));
}

// The returned tree belongs to page: callers must not delete it, and it is valid only until the
// next buildPage or cleanup.
QTreeWidget *TestFileFvSchemes::buildPage(const FileFvSchemes &schemes)
{
    page.reset(FvSchemesPage().build(schemes, schemes));
    return page.data();
}

// The row Add Row creates is taken as the last child of the divSchemes item, and its combo is then
// set.
void TestFileFvSchemes::appendDivRow(QTreeWidget *view, const QString &key, const QString &scheme)
{
    FvSchemesPage().addDivScheme(view, FileFvSchemes(QString()), key);
    QTreeWidgetItem *div = view->topLevelItem(NumericsRows::DivSchemes);
    setComboText(div->child(div->childCount() - 1), scheme);
}

// The scheme combo is the item widget in column 2. A failed QVERIFY returns only from this helper,
// but the test is already marked failed.
void TestFileFvSchemes::setComboText(QTreeWidgetItem *row, const QString &text)
{
    auto *box = qobject_cast<QComboBox *>(row->treeWidget()->itemWidget(row, 2));
    QVERIFY(box);
    box->setCurrentText(text);
    QCOMPARE(box->currentText(), text);
    row->treeWidget()->setCurrentItem(row);
}

// Lists each divSchemes entry as "index=key:scheme", joined by "|", in the map's iteration order,
// so one comparison checks indexes, keys and schemes together.
QString TestFileFvSchemes::divKeys(const FileFvSchemes &schemes) const
{
    QStringList dump;
    const auto map = schemes.mapDivSchemes();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        dump << QString::number(it.key()) + QLatin1Char('=') + it.value().first + QLatin1Char(':') + it.value().second;
    return dump.join(QLatin1Char('|'));
}

// With no file, save writes the whole default text; loading it back gives the defaults, an empty
// divSchemes map and fluxRequired default off.
void TestFileFvSchemes::defaultFileMatchesGolden()
{
    FileFvSchemes schemes(dir->path());
    QCOMPARE(schemes.path(), systemFile());
    QCOMPARE(schemes.save(), 0); // no file yet: the whole default text
    COMPARE_GOLDEN_FILE(GoldenFile::read(systemFile()), goldenDir + QStringLiteral("fvSchemes_default.golden"));
    QCOMPARE(schemes.load(), 0);
    QCOMPARE(schemes.snGradSchemes(), QStringLiteral("orthogonal"));
    QCOMPARE(schemes.laplacianSchemes(), QStringLiteral("Gauss linear orthogonal"));
    QCOMPARE(schemes.gradSchemes(), QStringLiteral("Gauss linear"));
    QCOMPARE(schemes.interpolationSchemes(), QStringLiteral("linear"));
    QCOMPARE(schemes.ddtSchemes(), QStringLiteral("Euler"));
    QVERIFY(schemes.mapDivSchemes().isEmpty());
    QVERIFY(!schemes.fluxRequired().defaultFlux);
}

// load returns 1 for a missing file, -1 for an empty file or one with no header at the line start,
// and 0 for a header with no sections.
void TestFileFvSchemes::loadResult_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::newRow("missing file") << false << QString() << 1;
    QTest::newRow("empty file") << true << QString() << -1;
    QTest::newRow("no FoamFile line") << true << QStringLiteral("ddtSchemes\n{\n    default  Euler;\n}\n") << -1;
    QTest::newRow("indented FoamFile is no header") << true << QStringLiteral("  FoamFile\n{\n}\n") << -1;
    QTest::newRow("header only") << true << Header << 0;
}

void TestFileFvSchemes::loadResult()
{
    QFETCH(bool, exists);
    QFETCH(QString, text);
    QFETCH(int, result);
    if (exists)
        writeSystemFile(text);
    FileFvSchemes schemes(dir->path());
    QCOMPARE(schemes.load(), result);
    // Nothing was read: every value keeps its default.
    QCOMPARE(schemes.snGradSchemes(), QStringLiteral("orthogonal"));
    QCOMPARE(schemes.ddtSchemes(), QStringLiteral("Euler"));
}

// The fixture shows that a tab separates like spaces, an empty section reads as an empty string,
// and a missing section keeps its default. It also shows that "yes" does not switch fluxRequired
// on, and that a commented-out entry is skipped.
void TestFileFvSchemes::loadReadsSectionsAndEntries()
{
    // Tabs, a comment entry, an entry without a scheme, a "yes" switch (not
    // "true"), a section without "default" and a missing section.
    writeSystemFile(Header + QStringLiteral(
        "snGradSchemes\n{\n\tdefault\tlimited 0.5;\n}\n"
        "laplacianSchemes\n{\n}\n"
        "fluxRequired\n{\n    default  yes;\n    p_rgh  1;\n    pcorr  2.5;\n}\n"
        "divSchemes\n{\n"
        "    div(R)  none;\n"
        "    // div(phi,k)  Gauss upwind;\n"
        "    div(phi,U)\n"
        "    div(rhoPhi,U)  Gauss linearUpwind grad(U);\n"
        "}\n"
        "ddtSchemes\n{\n    default  Euler;\n}\n"));
    FileFvSchemes schemes(dir->path());
    QCOMPARE(schemes.load(), 0);
    QCOMPARE(schemes.snGradSchemes(), QStringLiteral("limited 0.5"));
    QCOMPARE(schemes.laplacianSchemes(), QString());
    QCOMPARE(schemes.gradSchemes(), QStringLiteral("Gauss linear"));
    // An entry without its ";" reads the next line as its value, as OpenFOAM reads it.
    QCOMPARE(divKeys(schemes), QStringLiteral("0=div(R):none|1=div(phi,U):div(rhoPhi,U) Gauss linearUpwind grad(U)"));
    // Values missing from fluxRequired, such as alpha here, read as 0.
    const FluxRequired flux = schemes.fluxRequired();
    QVERIFY(!flux.defaultFlux);
    QCOMPARE(flux.p_rgh, 1.0);
    QCOMPARE(flux.pcorr, 2.5);
    QCOMPARE(flux.alpha, 0.0);
    // The index is the entry's place in the divSchemes map; a key that is only in a comment gives
    // -1.
    QCOMPARE(schemes.indexOfFvSchemes(QStringLiteral("div(phi,U)")), 1);
    QCOMPARE(schemes.indexOfFvSchemes(QStringLiteral("div(phi,k)")), -1);
    // A section's own name is never taken for an entry of it.
    QVERIFY(!schemes.existsDivSchemesItem(QStringLiteral("divSchemes")));
}

// Columns: keys deleted in order, the fixture lines expected gone from the file, and the map
// afterwards, whose indexes are renumbered from 0 with no gaps.
void TestFileFvSchemes::deleteRemovesOnlyThatEntry_data()
{
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<QStringList>("removedLines");
    QTest::addColumn<QString>("mapAfter");
    const QString def = QStringLiteral("    default  none;");
    const QString rho = QStringLiteral("    div(rhoPhi,U)  Gauss linearUpwind grad(U);");
    const QString alpha = QStringLiteral("    div(phi,alpha)  Gauss vanLeer;");
    const QString phirb = QStringLiteral("    div(phirb,alpha)  Gauss linear;");
    QTest::newRow("default none, no brackets") << QStringList{QStringLiteral("default")} << QStringList{def}
        << QStringLiteral("0=div(rhoPhi,U)|1=div(phi,alpha)|2=div(phirb,alpha)");
    QTest::newRow("middle entry") << QStringList{QStringLiteral("div(phi,alpha)")} << QStringList{alpha}
        << QStringLiteral("0=default|1=div(rhoPhi,U)|2=div(phirb,alpha)");
    QTest::newRow("last entry") << QStringList{QStringLiteral("div(phirb,alpha)")} << QStringList{phirb}
        << QStringLiteral("0=default|1=div(rhoPhi,U)|2=div(phi,alpha)");
    QTest::newRow("all, default last") << QStringList{QStringLiteral("div(rhoPhi,U)"), QStringLiteral("div(phirb,alpha)"),
                                                      QStringLiteral("div(phi,alpha)"), QStringLiteral("default")}
        << QStringList{def, rho, alpha, phirb} << QString();
    // Deleting a section name or an unknown key leaves both the file and the map unchanged.
    QTest::newRow("section key is no entry") << QStringList{QStringLiteral("divSchemes")} << QStringList()
        << QStringLiteral("0=default|1=div(rhoPhi,U)|2=div(phi,alpha)|3=div(phirb,alpha)");
    QTest::newRow("key not in the map") << QStringList{QStringLiteral("div(phi,k)")} << QStringList()
        << QStringLiteral("0=default|1=div(rhoPhi,U)|2=div(phi,alpha)|3=div(phirb,alpha)");
}

// delete_DivSchemes writes the file itself, with no save; the text must equal the fixture minus
// exactly the deleted lines.
void TestFileFvSchemes::deleteRemovesOnlyThatEntry()
{
    QFETCH(QStringList, deleted);
    QFETCH(QStringList, removedLines);
    QFETCH(QString, mapAfter);
    writeSystemFile(DivFixture);
    FileFvSchemes schemes(dir->path());
    QCOMPARE(schemes.load(), 0);
    for (const QString &key : deleted)
        schemes.delete_DivSchemes(key);

    COMPARE_TEXT(GoldenFile::read(systemFile()), withoutLines(DivFixture, removedLines));
    QStringList keys;
    const auto map = schemes.mapDivSchemes();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        keys << QString::number(it.key()) + QLatin1Char('=') + it.value().first;
    QCOMPARE(keys.join(QLatin1Char('|')), mapAfter);

    FileFvSchemes reread(dir->path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(divKeys(reread), divKeys(schemes));
}

// new_DivSchemes reads the last divSchemes row of the page and writes the file at once, so each
// row is added and then saved before the next one.
void TestFileFvSchemes::addedAndDeletedEntriesMatchGolden()
{
    FileFvSchemes schemes(dir->path());
    QCOMPARE(schemes.createFile(), 0);
    QTreeWidget *view = buildPage(schemes);
    const QList<QPair<QString, QString>> added = {
        {QStringLiteral("div(rhoPhi,U)"), QStringLiteral("Gauss linearUpwind limitedGrad")},
        {QStringLiteral("div(phi,alpha)"), QStringLiteral("Gauss vanLeerV")},
        {QStringLiteral("div(phirb,alpha)"), QStringLiteral("Gauss interfaceCompression")},
        {QStringLiteral("div(((rho*nuEff)*dev2(T(grad(U)))))"), QStringLiteral("Gauss linear")}};
    for (const auto &entry : added) {
        appendDivRow(view, entry.first, entry.second);
        schemes.new_DivSchemes(view);
    }
    // The second of four goes; a later addition takes the next free index.
    schemes.delete_DivSchemes(QStringLiteral("div(phi,alpha)"));
    // The row is removed from the page too (takeChild unlinks it, delete frees it), so the page's
    // last row stays the one just appended.
    delete view->topLevelItem(NumericsRows::DivSchemes)->takeChild(1);
    appendDivRow(view, QStringLiteral("div(phi,alpha)"), QStringLiteral("Gauss vanLeer"));
    schemes.new_DivSchemes(view);

    // After the deletion the three left are renumbered 0 to 2, and the new entry gets 3.
    QCOMPARE(divKeys(schemes), QStringLiteral("0=div(rhoPhi,U):Gauss linearUpwind limitedGrad"
                                              "|1=div(phirb,alpha):Gauss interfaceCompression"
                                              "|2=div(((rho*nuEff)*dev2(T(grad(U))))):Gauss linear"
                                              "|3=div(phi,alpha):Gauss vanLeer"));
    COMPARE_GOLDEN_FILE(GoldenFile::read(systemFile()), goldenDir + QStringLiteral("fvSchemes_divEntries.golden"));
    FileFvSchemes reread(dir->path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(divKeys(reread), divKeys(schemes));
}

// With no file on disk, adding an entry writes the full text including a divSchemes section that
// holds just the new entry.
void TestFileFvSchemes::addingToMissingFileWritesWholeText()
{
    FileFvSchemes schemes(dir->path());
    QTreeWidget *view = buildPage(schemes);
    appendDivRow(view, QStringLiteral("div(phi,alpha)"), QStringLiteral("Gauss vanLeerV"));
    schemes.new_DivSchemes(view);
    const QString text = GoldenFile::read(systemFile());
    QVERIFY2(text.contains(QStringLiteral("divSchemes\n{\n    div(phi,alpha)  Gauss vanLeerV;\n}\n")), qPrintable(text));
    QCOMPARE(divKeys(schemes), QStringLiteral("0=div(phi,alpha):Gauss vanLeerV"));

    // Without a divSchemes row last, nothing is added.
    QTreeWidget other;
    tree.createItem(&other, QStringLiteral("ddtSchemes"), QString(), QString(), false);
    schemes.new_DivSchemes(&other);
    // A page whose last row is not a divSchemes row, or no page at all, adds nothing.
    schemes.new_DivSchemes(nullptr);
    QCOMPARE(schemes.mapDivSchemes().size(), 1);
}

// Only a row that was current when checkValues ran and was accepted is written. An edited row that
// was never checked keeps its old text, and an accepted section absent from the file is appended
// at its end.
void TestFileFvSchemes::pageSaveWritesGreenRowsOnly()
{
    writeSystemFile(DivFixture);
    FileFvSchemes schemes(dir->path());
    QCOMPARE(schemes.load(), 0);
    // The save rewrites the fixture in the class's own layout, so before differs from the final
    // file only by the page's edits.
    schemes.save(); // normalises the lines, so the comparison below shows only the page's edits
    const QString before = GoldenFile::read(systemFile());
    QTreeWidget *view = buildPage(schemes);

    // A combo changed without the check stays white and is not written.
    auto *rho = view->topLevelItem(NumericsRows::DivSchemes)->child(1);
    setComboText(rho, QStringLiteral("Gauss linearUpwind limitedGrad"));
    // An accepted change is written in place of the old value.
    auto *phirb = view->topLevelItem(NumericsRows::DivSchemes)->child(3);
    setComboText(phirb, QStringLiteral("Gauss interfaceCompression"));
    // checkValues returns false when nothing was refused.
    QVERIFY(!schemes.checkValues(view));
    // ddtSchemes is in the file, snGradSchemes is not: its edit adds it.
    setComboText(view->topLevelItem(NumericsRows::SnGrad), QStringLiteral("corrected"));
    QVERIFY(!schemes.checkValues(view));
    QCOMPARE(schemes.snGradSchemes(), QStringLiteral("corrected"));
    // The wallDist row never changes anything.
    view->setCurrentItem(view->topLevelItem(NumericsRows::WallDist));
    QVERIFY(!schemes.checkValues(view));

    QCOMPARE(schemes.save_FvSchemes(view), 0);
    QString expected = before;
    expected.replace(QStringLiteral("div(phirb,alpha)  Gauss linear;"),
                     QStringLiteral("div(phirb,alpha)  Gauss interfaceCompression;"));
    expected += QStringLiteral("snGradSchemes\n{\n    default         corrected;\n}\n");
    COMPARE_TEXT(GoldenFile::read(systemFile()), expected);
    // section(..., 3) keeps the fields from the fourth on, which here is just the last entry.
    QCOMPARE(divKeys(schemes).section(QLatin1Char('|'), 3), QStringLiteral("3=div(phirb,alpha):Gauss interfaceCompression"));
}

// Ticking flux before any file exists and checking the flux row, then its first child, is enough
// for save_FvSchemes to write default true and p_rgh 1.
void TestFileFvSchemes::fluxTickedBeforeFileExistsSurvivesReload()
{
    FileFvSchemes schemes(dir->path());
    QTreeWidget *view = buildPage(schemes);
    QTreeWidgetItem *flux = view->topLevelItem(NumericsRows::FluxRequired);
    tree.getItemChk(flux, 2)->setChecked(true);
    FvSchemesPage::showFlux(view, true); // as the panel does on the tick
    view->setCurrentItem(flux);
    QVERIFY(!schemes.checkValues(view));
    flux->child(0)->setText(2, QStringLiteral("1"));
    view->setCurrentItem(flux->child(0));
    QVERIFY(!schemes.checkValues(view));

    QCOMPARE(schemes.save_FvSchemes(view), 0);
    const QString text = GoldenFile::read(systemFile());
    QVERIFY2(text.contains(QStringLiteral("fluxRequired\n{\n        default  true;\n        p_rgh  1;\n")), qPrintable(text));
    FileFvSchemes reread(dir->path());
    QCOMPARE(reread.load(), 0);
    QVERIFY(reread.fluxRequired().defaultFlux);
    QCOMPARE(reread.fluxRequired().p_rgh, 1.0);

    // Unticked, the numbers are no longer written.
    QTreeWidget *again = buildPage(reread);
    again->topLevelItem(NumericsRows::FluxRequired)->child(1)->setText(2, QStringLiteral("7"));
    again->setCurrentItem(again->topLevelItem(NumericsRows::FluxRequired)->child(1));
    tree.getItemChk(again->topLevelItem(NumericsRows::FluxRequired), 2)->setChecked(false);
    FvSchemesPage::showFlux(again, false);
    QVERIFY(!reread.checkValues(again));
    again->setCurrentItem(again->topLevelItem(NumericsRows::FluxRequired));
    QVERIFY(!reread.checkValues(again));
    QCOMPARE(reread.save_FvSchemes(again), 0);
    const QString after = GoldenFile::read(systemFile());
    QVERIFY2(after.contains(QStringLiteral("        default  false;\n        p_rgh  1;\n        pcorr  0;\n")), qPrintable(after));
}

// A scheme written over lines (the DES tutorials) is one value to OpenFOAM:
// the page shows it whole, and the file may be edited.
void TestFileFvSchemes::schemeOverLinesReadWhole()
{
    writeSystemFile(Header + QStringLiteral(
        "divSchemes\n{\n    default         none;\n    div(phi,U)      Gauss DEShybrid\n"
        "        linear                    // scheme 1\n        linearUpwind grad(U)      // scheme 2\n"
        "        0.65                      // DES coefficient\n        1; // 1.0e-03;\n"
        "    div(phi,k)      Gauss limitedLinear 1;\n}\n"));
    FileFvSchemes schemes(dir->path());
    QCOMPARE(schemes.load(), 0);
    // An empty reason means the file may be edited.
    QCOMPARE(schemes.readOnlyReason(), QString());
    QCOMPARE(divKeys(schemes), QStringLiteral("0=default:none|1=div(phi,U):Gauss DEShybrid linear linearUpwind "
                                              "grad(U) 0.65 1|2=div(phi,k):Gauss limitedLinear 1"));
    // Another scheme picked for it takes the place of all its lines.
    QTreeWidget *view = buildPage(schemes);
    setComboText(view->topLevelItem(NumericsRows::DivSchemes)->child(1), QStringLiteral("Gauss linear"));
    QVERIFY(!schemes.checkValues(view));
    QCOMPARE(schemes.save_FvSchemes(view), 0);
    const QString text = GoldenFile::read(systemFile());
    QVERIFY2(text.contains(QStringLiteral("    div(phi,U)      Gauss linear; // 1.0e-03;\n    div(phi,k)")),
             qPrintable(text));
}

// OpenFOAM reads system/fvSchemes.gz when system/fvSchemes is absent: the
// page shows it, read only, and nothing writes a plain file beside it.
void TestFileFvSchemes::compressedTwinShownReadOnly()
{
    writeSystemFile(Header + QStringLiteral("ddtSchemes\n{\n    default         CrankNicolson 0.9;\n}\n"));
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {systemFile()});
    QVERIFY(gzip.waitForFinished() && gzip.exitCode() == 0);
    FileFvSchemes schemes(dir->path());
    QCOMPARE(schemes.load(), 0);
    QVERIFY(schemes.existsForOpenFoam());
    QCOMPARE(schemes.ddtSchemes(), QStringLiteral("CrankNicolson 0.9"));
    QVERIFY2(schemes.readOnlyReason().contains(QStringLiteral("fvSchemes.gz")), qPrintable(schemes.readOnlyReason()));
    QTreeWidget *view = buildPage(schemes);
    QCOMPARE(schemes.save_FvSchemes(view), 1);
    QCOMPARE(schemes.save(), 1);
    QCOMPARE(schemes.createFile(), 1);
    QVERIFY(!QFileInfo::exists(systemFile()));
}

// QTEST_MAIN supplies main(), and the .moc include is needed for the Q_OBJECT class declared in
// this file.
QTEST_MAIN(TestFileFvSchemes)
#include "tst_FileFvSchemes.moc"
