/*
 * Checks how FileExtrudeMeshDict reads and writes system/extrudeMeshDict, against golden texts and
 * through a page built as the panel builds it. Each edit goes into a row of that page, checkValues
 * is run on the row, and save_ExtrudeMesh writes the result. With no file yet the save writes the
 * whole text from the stored values; once a file exists it writes the edited rows into the file's
 * own lines. Other tests pin the load status codes and which values survive a failed load, how
 * switch words and mergeTol are read, and the messages and name colours checkValues shows.
 */
#include "ExtrudeMeshRows.h"
#include "FileExtrudeMeshDict.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "MyTree.h"
#include "PhysicsKit.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The path is joined to the build-defined TIDLOX_TEST_DATA_DIR at compile time by string literal
// concatenation, so the golden files are found wherever the tests run from.
const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/mesh/");

// The Extrude Mesh page as the panel builds it, the patch combos offering a
// two-block mesh's patches.
struct ExtrudePage {
    // Used for getItemCbo, which finds the combo box in a row's value column, and for createItem,
    // which adds a row the page did not build.
    MyTree helper;
    // Owning the tree means each page and its widgets are deleted when the ExtrudePage goes out of
    // scope at the end of a test.
    std::unique_ptr<QTreeWidget> tree;

    // The page is built from the dictionary's values as they stand at construction, so a page made
    // after a save or load shows those values. The six names are the patches its combos offer.
    explicit ExtrudePage(const FileExtrudeMeshDict &dict)
        : tree(PhysicsKit::extrudePage(dict, {QStringLiteral("inlet"), QStringLiteral("outlet"),
                                              QStringLiteral("front"), QStringLiteral("back"),
                                              QStringLiteral("bottom"), QStringLiteral("top")}))
    {
    }

    // Rows are the tree's top-level items, indexed by the ExtrudeMeshRows values the tests pass
    // in.
    QTreeWidgetItem *row(int index) const { return tree->topLevelItem(index); }

    // Picks the choice or types the text into the row, as the user would, and makes it current.
    void edit(int index, const QString &text)
    {
        // Rows holding a combo, such as the patch rows, take the choice through the combo. The
        // other rows take the text directly in the value column.
        if (QComboBox *combo = helper.getItemCbo(row(index), DataTree.value))
            combo->setCurrentText(text);
        else
            row(index)->setText(DataTree.value, text);
        // Every checkValues call below follows an edit, so making the edited row current here is
        // what points the check at it.
        tree->setCurrentItem(row(index));
    }
};

// The location that path() must report. Tests also write to it and read from it before any
// dictionary object reads the file.
QString extrudePath(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("system/extrudeMeshDict"));
}

} // namespace

// Most slots make their own QTemporaryDir; checkValues works in QDir::tempPath() and writes
// nothing there.
class TestFileExtrudeMeshDict : public QObject
{
    Q_OBJECT

private slots:
    void firstSaveWritesDefaults();
    // QtTest runs each _data slot first and then the test of the same name once for each row it
    // adds.
    void editedRowsAreWritten_data();
    void editedRowsAreWritten();
    void saveReadsAnUnreadFileFirst();
    void switchesReadAsOpenFoamDoes_data();
    void switchesReadAsOpenFoamDoes();
    void loadStatus_data();
    void loadStatus();
    void checkValues_data();
    void checkValues();
};

// A new project's first save with no edits writes the whole default file and reads it back.
void TestFileExtrudeMeshDict::firstSaveWritesDefaults()
{
    // system/ is created first so that the save writes into a folder that already exists.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    FileExtrudeMeshDict dict(dir.path());
    // path() depends on the case folder alone and is known before any file exists.
    QCOMPARE(dict.path(), extrudePath(dir));
    ExtrudePage page(dict);

    // No file exists yet, so this save writes the complete default text. A return of 0 is the
    // success every test expects.
    QCOMPARE(dict.save_ExtrudeMesh(page.tree.get()), 0);
    const QString written = GoldenFile::read(dict.path());
    COMPARE_GOLDEN_FILE(written, goldenDir + QStringLiteral("extrudeMeshDict_default.golden"));

    // The file was read back: a second save rewrites it from its own lines,
    // blank ones included, rather than from the values.
    QCOMPARE(dict.save(), 0);
    // Exact equality shows that the second save changed nothing, down to the empty lines.
    COMPARE_TEXT(GoldenFile::read(dict.path()), written);
}

// The file appeared after the object was made (another object wrote it):
// saving must neither empty it nor drop the page's edits.
void TestFileExtrudeMeshDict::saveReadsAnUnreadFileFirst()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    // unread is constructed while no file exists. The next object then writes one that unread has
    // never loaded.
    FileExtrudeMeshDict unread(dir.path());
    FileExtrudeMeshDict writer(dir.path());
    QCOMPARE(writer.save(), 0);
    const QString written = GoldenFile::read(extrudePath(dir));

    // Keeping the writer's text exactly means unread's save took its content from the file on
    // disk, not from its own unloaded state.
    QCOMPARE(unread.save(), 0);
    COMPARE_TEXT(GoldenFile::read(extrudePath(dir)), written);

    FileExtrudeMeshDict editor(dir.path());
    ExtrudePage page(editor);
    // Only NLayers is edited, so the saved file differs from the writer's default text in that one
    // value.
    page.edit(ExtrudeMeshRows::NLayers, QStringLiteral("3"));
    // checkValues returns false when it accepts the row.
    QCOMPARE(editor.checkValues(page.tree.get()), false);
    QCOMPARE(editor.save_ExtrudeMesh(page.tree.get()), 0);
    // A fresh object reloads the file. The edited nLayers arrives as 3, and thickness keeps the
    // untouched value 0.04.
    FileExtrudeMeshDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.nLayers(), 3);
    QCOMPARE(reread.thickness(), 0.04);
}

void TestFileExtrudeMeshDict::editedRowsAreWritten_data()
{
    // false covers the whole-text write from stored values; true makes a file first, so the save
    // edits that file's lines in place.
    QTest::addColumn<bool>("fileExists");
    // Before the first save the file is written from the values the checks stored;
    // afterwards the edited rows are written into the file's own lines.
    QTest::newRow("before the first save") << false;
    QTest::newRow("after the first save") << true;
}

void TestFileExtrudeMeshDict::editedRowsAreWritten()
{
    QFETCH(bool, fileExists);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    FileExtrudeMeshDict dict(dir.path());
    // Saving before the page is built gives the "after the first save" row an existing file to
    // edit.
    if (fileExists)
        QCOMPARE(dict.save(), 0);
    ExtrudePage page(dict);

    // A combo row: "inlet" must be one of the six patch names the page offers.
    page.edit(ExtrudeMeshRows::SourcePatches, QStringLiteral("inlet"));
    QCOMPARE(dict.checkValues(page.tree.get()), false);
    page.edit(ExtrudeMeshRows::NLayers, QStringLiteral("3"));
    QCOMPARE(dict.checkValues(page.tree.get()), false);
    // Each edited row is checked before the save, so the stored values and the edited rows agree
    // for both write paths.
    QCOMPARE(dict.save_ExtrudeMesh(page.tree.get()), 0);

    // A single golden file serves both data rows, so both write paths must give the same bytes for
    // these two edits.
    const QString expected = GoldenFile::read(goldenDir + QStringLiteral("extrudeMeshDict_inlet_3layers.golden"));
    COMPARE_TEXT(GoldenFile::read(dict.path()), expected);

    FileExtrudeMeshDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.sourcePatches(), QStringLiteral("inlet"));
    // exposedPatchName was never edited and reads back as "back".
    QCOMPARE(reread.exposedPatchName(), QStringLiteral("back"));
    QCOMPARE(reread.nLayers(), 3);
    QCOMPARE(reread.thickness(), 0.04);
}

void TestFileExtrudeMeshDict::switchesReadAsOpenFoamDoes_data()
{
    // defaultLine is the line as it stands in the default golden text; fileLine replaces it in the
    // file on disk; valueLine is how createFile writes the value once it has been read.
    QTest::addColumn<QString>("defaultLine");
    QTest::addColumn<QString>("fileLine");
    QTest::addColumn<QString>("valueLine");
    // extrudeMesh takes any switch word, and mergeTol is a distance.
    QTest::newRow("flipNormals yes is true") << "flipNormals true;" << "flipNormals yes;" << "flipNormals true;";
    QTest::newRow("flipNormals false") << "flipNormals true;" << "flipNormals false;" << "flipNormals false;";
    QTest::newRow("mergeFaces true") << "mergeFaces false;" << "mergeFaces true;" << "mergeFaces true;";
    QTest::newRow("mergeFaces on is true") << "mergeFaces false;" << "mergeFaces on;" << "mergeFaces true;";
    QTest::newRow("mergeTol a tolerance") << "mergeTol 0;" << "mergeTol 1e-06;" << "mergeTol 1e-06;";
    QTest::newRow("mergeTol 1") << "mergeTol 0;" << "mergeTol 1;" << "mergeTol 1;";
}

// The switches and mergeTol have no editor: an in-place save keeps the
// file's own words, while a text written from the values shows how they were read.
void TestFileExtrudeMeshDict::switchesReadAsOpenFoamDoes()
{
    QFETCH(QString, defaultLine);
    QFETCH(QString, fileLine);
    QFETCH(QString, valueLine);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    // Starting from the golden default means only the one swapped line and the collapsed empty
    // lines differ from what the object would write itself.
    QString text = GoldenFile::read(goldenDir + QStringLiteral("extrudeMeshDict_default.golden"));
    QVERIFY(text.contains(defaultLine));
    // Collapsing the empty lines makes the file's layout differ from the generated one. The exact
    // match after save() then shows that the save kept the file's own lines instead of
    // regenerating them.
    text.replace(defaultLine, fileLine).replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    QVERIFY(GoldenFile::write(extrudePath(dir), text));

    FileExtrudeMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    // The in-place save keeps the file's own words, so "yes" and "on" are still in the file
    // afterwards.
    QCOMPARE(dict.save(), 0);
    COMPARE_TEXT(GoldenFile::read(dict.path()), text);

    // createFile rewrites the whole text from the stored values, which shows how each word was
    // read: "yes" and "on" come back as true, and 1e-06 stays 1e-06.
    QCOMPARE(dict.createFile(), 0);
    // The newlines on both sides make this a whole-line match, so a longer line that only starts
    // with valueLine does not pass.
    QVERIFY2(GoldenFile::read(dict.path()).contains(QLatin1Char('\n') + valueLine + QLatin1Char('\n')),
             qPrintable(valueLine));
}

void TestFileExtrudeMeshDict::loadStatus_data()
{
    // A null QString writes no file at all, while an empty one writes a zero-byte file. The two
    // give different statuses, 1 and -1.
    QTest::addColumn<QString>("text"); // null: no file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("sourcePatches");
    QTest::addColumn<int>("nLayers");
    QTest::addColumn<double>("thickness");

    const QString header = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                          "    class       dictionary;\n    object      extrudeMeshDict;\n}\n");
    // These keys carry values that differ from the defaults ("top" and 4), so the rows can show
    // whether a load took them.
    const QString keys = QStringLiteral("constructFrom patch;\nsourcePatches (top);\nexposedPatchName back;\n"
                                        "nLayers 4;\nexpansionRatio 1.1;\n");
    // The only place a thickness of 0.5 is taken from. A bare thickness line outside this block
    // does not count.
    const QString coeffs = QStringLiteral("linearNormalCoeffs\n{\n    thickness 0.5;\n}\n");

    // Failed loads keep the defaults unless the file's keys were read first.
    QTest::newRow("missing file") << QString() << 1 << "front" << 1 << 0.04;
    // An empty file fails with -1, unlike a missing file, and leaves every default in place.
    QTest::newRow("empty file") << QString("") << -1 << "front" << 1 << 0.04;
    // Without the FoamFile block no key is read, even though every key is present.
    QTest::newRow("no FoamFile block") << QString(keys + coeffs) << -1 << "front" << 1 << 0.04;
    // The keys come before the missing coefficients block, so they are stored before the load
    // fails. The bare thickness line leaves the default 0.04.
    QTest::newRow("no linearNormalCoeffs: keys already read") << QString(header + keys + "thickness 0.5;\n") << -1
                                                               << "top" << 4 << 0.04;
    QTest::newRow("complete") << QString(header + keys + coeffs) << 0 << "top" << 4 << 0.5;
    // A thickness of 9 placed before the keys is ignored; only the value inside linearNormalCoeffs
    // gives 0.5.
    QTest::newRow("thickness after the coefficients line")
        << QString(header + "thickness 9;\n" + keys + coeffs) << 0 << "top" << 4 << 0.5;
    // Words where numbers belong do not fail the load. Status stays 0, while nLayers and thickness
    // read 0.
    QTest::newRow("numbers that are no numbers read 0")
        << QString(header + keys).replace("nLayers 4", "nLayers four") + QString(coeffs).replace("0.5", "half")
        << 0 << "top" << 0 << 0.0;
}

void TestFileExtrudeMeshDict::loadStatus()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, sourcePatches);
    QFETCH(int, nLayers);
    QFETCH(double, thickness);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    // Skipped on the "missing file" row, which leaves system/ empty.
    if (!text.isNull())
        QVERIFY(GoldenFile::write(extrudePath(dir), text));

    FileExtrudeMeshDict dict(dir.path());
    // Status 1 for no file, -1 for an unreadable file, 0 for a complete load.
    QCOMPARE(dict.load(), status);
    QCOMPARE(dict.sourcePatches(), sourcePatches);
    QCOMPARE(dict.nLayers(), nLayers);
    QCOMPARE(dict.thickness(), thickness);
}

void TestFileExtrudeMeshDict::checkValues_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("shown"); // the value cell afterwards
    QTest::addColumn<QString>("stored"); // the member afterwards, as text
    QTest::addColumn<QString>("message"); // the refusal, naming the row and the nearest refused value

    // The bound is "> -1", so 0 is the smallest layer count accepted.
    QTest::newRow("no layers is allowed") << int(ExtrudeMeshRows::NLayers) << "0" << false << "0" << "0" << "";
    // A refused value does not stay: both the cell and the member go back to the previous 1.
    QTest::newRow("negative layers") << int(ExtrudeMeshRows::NLayers) << "-1" << true << "1" << "1"
                                     << "nLayers: The value is out of range. (The value must be > -1)";
    QTest::newRow("negative expansion ratio")
        << int(ExtrudeMeshRows::ExpansionRatio) << "-1" << true << "1" << "1"
        << "expansionRatio: The value is out of range. (The value must be > 0)";
    QTest::newRow("expansion ratio") << int(ExtrudeMeshRows::ExpansionRatio) << "1.2" << false << "1.2" << "1.2" << "";
    // A refused thickness restores 0.04 in both the cell and the member.
    QTest::newRow("negative thickness") << int(ExtrudeMeshRows::Thickness) << "-0.5" << true << "0.04" << "0.04"
                                        << "thickness: The value is out of range. (The value must be > 0)";
    QTest::newRow("thickness") << int(ExtrudeMeshRows::Thickness) << "0.1" << false << "0.1" << "0.1" << "";
    // For this combo row the value cell's text stays empty while the member takes the chosen
    // patch.
    QTest::newRow("exposed patch: every choice accepted")
        << int(ExtrudeMeshRows::ExposedPatchName) << "top" << false << "" << "top" << "";
}

void TestFileExtrudeMeshDict::checkValues()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    MessageRecorder messages;
    // No case file is involved: the checks act on the page and the object's members only.
    FileExtrudeMeshDict dict(QDir::tempPath());
    ExtrudePage page(dict);

    page.edit(row, typed);
    // true means the row was refused.
    QCOMPARE(dict.checkValues(page.tree.get()), rejected);
    QCOMPARE(page.row(row)->text(DataTree.value), shown);
    // The row's name turns red when refused and green when accepted.
    QCOMPARE(page.row(row)->foreground(DataTree.name).color(), rejected ? Colors.red.color() : Colors.green.color());
    QFETCH(QString, message);
    // Each refusal records exactly one message, with "ERROR!! " before the data row's text. An
    // accepted row records none.
    QCOMPARE(messages.texts(), rejected ? QStringList{QStringLiteral("ERROR!! ") + message} : QStringList());
    // Listed in the order of the ExtrudeMeshRows values this test uses, so members.at(row) picks
    // the member the edited row writes. For example, NLayers picks QString::number(nLayers()).
    const QStringList members = {dict.sourcePatches(), dict.exposedPatchName(), QString::number(dict.nLayers()),
                                 QString::number(dict.expansionRatio()), QString::number(dict.thickness())};
    QCOMPARE(members.at(row), stored);

    // A row the page does not have is refused without a check.
    page.helper.createItem(page.tree.get(), QStringLiteral("extra"), 1, false, QString(), false);
    page.edit(ExtrudeMeshRows::Thickness + 1, QStringLiteral("2"));
    // The unknown row is refused, returning true.
    QVERIFY(dict.checkValues(page.tree.get()));
}

QTEST_MAIN(TestFileExtrudeMeshDict)
#include "tst_FileExtrudeMeshDict.moc"
