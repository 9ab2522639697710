// A value a page refuses, typed and saved by mouse and keyboard in the main
// window: it shows red with a box naming the row and the rule as it is typed,
// stays on the page unsaved (the page keeps its mark), is never written (Save
// writes the other rows and names it), and is gone once the page is left:
// the page then shows what its file holds.
#include "FlumeSession.h"

#include "FileControlDict.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTextBrowser>

using Access = MainTIDLOXTestAccess;

namespace {

const QString RangeRule = QStringLiteral("The value is out of range. (The value must be ");

/// The page of \a rowButton opened; a forces page gets an entry on the inlet
/// first (written at once), which a mesh must offer.
bool openPage(FlumeSession &s, const QString &rowButton)
{
    if (rowButton == QLatin1String("btnPreForces")) {
        if (!Access::writeBoundary(*Access::project(*s.window), {"inlet", "outlet", "front", "back", "bottom", "top"}))
            return false;
    }
    if (!Access::clickRow(*s.window, rowButton) && !Access::clickRow(*s.window, rowButton))
        return false;
    if (rowButton == QLatin1String("btnPreForces"))
        return s.user->pickPageCombo(ObjectNames.cboAdd, "inlet") && s.user->clickRowButton("Add Row");
    return true;
}

bool marked(const FlumeSession &s, const QString &rowButton)
{
    return s.markedRows().contains(rowButton);
}

QString logText(const FlumeSession &s)
{
    return s.ui->txtBrowserLog->toPlainText();
}

} // namespace

class tst_RefusedValues : public QObject
{
    Q_OBJECT

private slots:
    void refusedValueStaysUnsaved_data();
    void refusedValueStaysUnsaved();
    void saveWritesTheOtherRows();
    void workedOutValuesShownReadOnly();
};

void tst_RefusedValues::refusedValueStaysUnsaved_data()
{
    QTest::addColumn<QString>("page");   // its row button
    QTest::addColumn<QString>("file");   // what its Save writes
    QTest::addColumn<QString>("row");    // the row's path of names
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");   // the value the row (and file) keeps
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("corrected"); // typed over the refusal, then accepted and saved

    QTest::newRow("number above its bound") << "btnBlockMesh" << "system/blockMeshDict" << "Mesh main/Xmin" << "11"
                                            << "0" << RangeRule + "< 10)" << "0.5";
    QTest::newRow("number that is no number") << "btnGravity" << "constant/g" << "gz" << "abc" << "-9.81"
                                              << "The value must be a number." << "-9.79";
    QTest::newRow("count of no cells") << "btnBlockMesh" << "system/blockMeshDict" << "Mesh main/Nx" << "0" << "10"
                                       << RangeRule + "> 0)" << "37";
    QTest::newRow("count that is no whole number") << "btnBlockMesh" << "system/blockMeshDict" << "Mesh main/Nz"
                                                   << "2.5" << "5" << "The value must be a whole number." << "7";
    QTest::newRow("name with a blank") << "btnPreForces" << "system/controlDict" << "forcesinlet_1" << "left wall"
                                       << "" << "The name must be a plain word: a letter, then letters, digits or \"_\"."
                                       << "leftWall";
}

void tst_RefusedValues::refusedValueStaysUnsaved()
{
    QFETCH(QString, page);
    QFETCH(QString, file);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, rule);
    QFETCH(QString, corrected);
    FlumeSession s;
    QVERIFY(s.ready);
    QVERIFY(openPage(s, page));
    // The page's file as a first Save writes it.
    s.clickSave();
    QVERIFY(!marked(s, page));
    const QByteArray before = GoldenFile::read(QDir(s.folder).filePath(file)).toUtf8();
    QVERIFY(!before.isEmpty());
    s.messages().clear();

    // As it is typed: red, the typed text shown, the row and the rule named.
    QVERIFY(s.user->typeValue(row, typed));
    const QString label = QString(row).replace('/', " / ");
    QCOMPARE(s.messages().texts(), QStringList("ERROR!! " + label + ": " + rule));
    QVERIFY2(s.user->dumpLine(row).endsWith("| " + typed + " (refused; kept " + kept + ") | red"),
             qPrintable(s.user->dumpLine(row)));
    QVERIFY(marked(s, page));

    // Save writes nothing of it, says so, and the page stays unsaved; the
    // log says the file is unchanged, not modified.
    s.messages().clear();
    const int modified = logText(s).count("Modified: ~/" + file);
    const int unchanged = logText(s).count("Unchanged: ~/" + file);
    s.clickSave();
    QCOMPARE(GoldenFile::read(QDir(s.folder).filePath(file)).toUtf8(), before);
    QCOMPARE(s.messages().texts(), QStringList("ERROR!! Not written: " + label + " = " + typed + " (" + rule + ")"));
    QCOMPARE(logText(s).count("Unchanged: ~/" + file), unchanged + 1);
    QCOMPARE(logText(s).count("Modified: ~/" + file), modified);
    QVERIFY(marked(s, page));
    QVERIFY(s.user->dumpLine(row).endsWith(" | red"));

    // Left and opened again, the page shows what the file holds, and nothing is unsaved.
    QVERIFY(Access::clickRow(*s.window, "btnFluidProp"));
    QVERIFY(!marked(s, page));
    QVERIFY(Access::clickRow(*s.window, page));
    QVERIFY2(s.user->dumpLine(row).endsWith("| " + kept + " | -"), qPrintable(s.user->dumpLine(row)));
    QVERIFY(s.markedRows().isEmpty());

    // Typed over a refusal, a corrected value is an edit like any other.
    QVERIFY(s.user->typeValue(row, typed));
    s.messages().clear();
    QVERIFY(s.user->typeValue(row, corrected));
    QCOMPARE(s.messages().texts(), QStringList());
    s.clickSave();
    QCOMPARE(s.messages().texts(), QStringList());
    QVERIFY(!marked(s, page));
    const QString saved = GoldenFile::read(QDir(s.folder).filePath(file));
    QVERIFY2(saved.contains(corrected), qPrintable(saved));
}

// An accepted and a refused value on one page: Save writes the first, names
// the second, and the file never holds the refused one.
void tst_RefusedValues::saveWritesTheOtherRows()
{
    FlumeSession s;
    QVERIFY(s.ready);
    QVERIFY(openPage(s, "btnBlockMesh"));
    QVERIFY(s.user->typeValue("Mesh main/Xmax", "12"));
    QVERIFY(s.user->typeValue("Mesh main/Nx", "0"));
    s.messages().clear();
    s.clickSave();
    const QString dict = s.read("system/blockMeshDict");
    QVERIFY2(dict.contains(QRegularExpression("\\(12\\s+0\\s+0\\)"))
                 && dict.contains(QRegularExpression("hex \\([0-7 ]+\\)\\s+\\(10 15 5\\)")),
             qPrintable(dict));
    QCOMPARE(s.messages().texts(),
             QStringList("ERROR!! Not written: Mesh main / Nx = 0 (" + RangeRule + "> 0))"));
    QVERIFY(logText(s).contains("Created: ~/system/blockMeshDict")); // the new flume had none
    QVERIFY(marked(s, "btnBlockMesh"));
    QVERIFY(s.user->dumpLine("Mesh main/Xmax").endsWith("| 12 | white"));
    QVERIFY(s.user->dumpLine("Mesh main/Nx").endsWith("| 0 (refused; kept 10) | red"));

    // Save All (on leaving, Save chosen) keeps the page unsaved too.
    s.messages().clear();
    s.messages().saveAnswers = {MessageSink::Save};
    s.window->close();
    QVERIFY(s.window->isVisible());
    QCOMPARE(s.messages().texts(MessageSink::Critical),
             QStringList({"ERROR!! Not written: Mesh main / Nx = 0 (" + RangeRule + "> 0))",
                          "ERROR!! These pages could not be saved, so nothing was closed:\n    BlockMesh"}));
    QCOMPARE(s.read("system/blockMeshDict"), dict);

    QVERIFY(Access::clickRow(*s.window, "btnGravity"));
    QVERIFY(Access::clickRow(*s.window, "btnBlockMesh"));
    QVERIFY2(s.user->dumpLine("Mesh main/Nx").endsWith("| 10 | -"), qPrintable(s.user->dumpLine("Mesh main/Nx")));
    QVERIFY(s.markedRows().isEmpty());
}

// Values OpenFOAM works out ($name, #calc): the page shows what OpenFOAM
// reads, each such row read only, and the page's notice names each entry;
// the other rows are edited and saved as ever, and those entries stay as written.
void tst_RefusedValues::workedOutValuesShownReadOnly()
{
    FlumeSession s;
    QVERIFY(s.ready);
    QVERIFY(openPage(s, "btnParameters"));
    s.clickSave();
    QString dict = s.read("system/controlDict");
    dict.replace(QRegularExpression("\nendTime\\s+[^;]+;"), "\nmyEnd 0.4;\nendTime $myEnd;");
    dict.replace(QRegularExpression("\nwriteInterval\\s+[^;]+;"), "\nwriteInterval $deltaT;");
    QVERIFY(GoldenFile::write(QDir(s.folder).filePath("system/controlDict"), dict));
    QCOMPARE(Access::project(*s.window)->controlDict->load(), 0);
    QVERIFY(Access::clickRow(*s.window, "btnSimulation"));
    QVERIFY(Access::clickRow(*s.window, "btnParameters"));

    QVERIFY2(s.user->dumpLine("endTime").contains("| 0.4 |"), qPrintable(s.user->dumpLine("endTime")));
    QVERIFY2(s.user->dumpLine("endTime").endsWith("| disabled"), qPrintable(s.user->dumpLine("endTime")));
    QVERIFY2(s.user->dumpLine("writeInterval").contains("| 0.1 |"), qPrintable(s.user->dumpLine("writeInterval")));
    const auto *notice = s.ui->widgetInputData->findChild<QLabel *>(QStringLiteral("lblReadOnly"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY2(notice->text().contains("\"endTime\" is \"$myEnd\"")
                 && notice->text().contains("\"writeInterval\" is \"$deltaT\""),
             qPrintable(notice->text()));

    QVERIFY(s.user->typeValue("maxCo", "0.9"));
    s.messages().clear();
    s.clickSave();
    QCOMPARE(s.messages().texts(), QStringList());
    QVERIFY(!marked(s, "btnParameters"));
    dict.replace(QRegularExpression("\nmaxCo\\s+[^;]+;"), "\nmaxCo           0.9;");
    QCOMPARE(s.read("system/controlDict"), dict);
}

QTEST_MAIN(tst_RefusedValues)
#include "tst_RefusedValues.moc"
