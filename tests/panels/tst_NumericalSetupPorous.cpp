// The porous-zone page on a 2D flume as a user meets it: a closed-box STL
// added through the file dialog, its coefficients typed, saved; names that
// cannot stand in setFieldsDict refused before anything is copied; a
// different surface of the same name replaced only when the user agrees;
// zones removed until the row's check box clears.

#include "NumericalSetupKit.h"

#include "BoxStl.h"
#include "DataViewer.h"
#include "FileChooserRecorder.h"
#include "FilePorosityDict.h"
#include "FilePorosityIndex.h"
#include "FileSetFieldsDict.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DItem>
#include <QtTest>

using namespace NumericalSetupKit;

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/NumericalSetup/porous/");

// A 2D flume (fronts and backs "empty") with its mesh, on the porous page.
struct Flume : Setup
{
    Flume()
        : Setup(false)
    {
        ready = f.createProject() && makePanel() && twoD() && mesh(flume2D()) && open(11);
    }
    bool twoD()
    {
        f.project->loadSpaceMesh(SpaceMeshValues.twoD, true);
        f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
        return true;
    }
    /// An STL file outside the project, \a name in a folder of its own.
    QString stl(const QString &name, double x0 = 4, double x1 = 6)
    {
        const QString folder = f.dir.filePath("stl" + QString::number(++stlCount));
        QDir().mkpath(folder);
        const QString path = folder + "/" + name;
        return GoldenFile::write(path, boxStl(x0, -1, 0, x1, 1, 0.3)) ? path : QString();
    }
    /// Adds \a path through Add Row and the file dialog.
    bool add(const QString &path)
    {
        files.answer(path);
        return addRow();
    }
    QStringList triSurface() const
    {
        return QDir(f.path("constant/triSurface")).entryList(QDir::Files, QDir::Name);
    }
    bool hasSurfaceItem(const QString &name) const
    {
        for (const QtDataVisualization::QCustom3DItem *item : f.viewer->graph()->customItems()) {
            if (item->objectName() == "STLItem_" + name)
                return true;
        }
        return false;
    }

    FileChooserRecorder files;
    int stlCount = 0;
};

} // namespace

class tst_NumericalSetupPorous : public QObject
{
    Q_OBJECT

private slots:
    void addEditAndSaveAZone();
    void refusedNames_data();
    void refusedNames();
    void sameNameOtherSurface_data();
    void sameNameOtherSurface();
    void removeZonesUntilNoneIsLeft();
    void removedZoneLeavesTheUsersSurface();
    void zonesOutOfStep();
};

// The zone's files are written at once; Save adds porosityIndex with an entry
// for every patch by its mesh type (the sides "empty", which setFields needs).
void tst_NumericalSetupPorous::addEditAndSaveAZone()
{
    Flume s;
    QVERIFY(s.ready);
    QVERIFY(!s.f.ui->chkPorous->isChecked());
    QVERIFY(s.add(s.stl("reef.stl")));
    QCOMPARE(s.files.requests.size(), 1);
    QCOMPARE(s.files.requests.first().kind, QStringLiteral("file"));
    QCOMPARE(s.files.requests.first().caption, QStringLiteral("Add new .stl file"));
    QCOMPARE(s.files.requests.first().folder, QDir::homePath());
    QCOMPARE(s.files.requests.first().filter, QStringLiteral("stl(*.stl)"));

    COMPARE_GOLDEN_FILE(s.f.dumpPage(), DataDir + "added.expected");
    QVERIFY(s.f.ui->chkPorous->isChecked());
    QVERIFY(s.isMarked(11));
    QCOMPARE(s.triSurface(), QStringList({"reef.obj", "reef.stl"}));
    COMPARE_GOLDEN_FILE(s.f.read("constant/porosityDict"), DataDir + "porosityDict-added.expected");
    COMPARE_GOLDEN_FILE(s.f.read("system/setFieldsDict"), DataDir + "setFieldsDict-added.expected");
    QVERIFY(!QFileInfo::exists(s.f.path("0.orig/porosityIndex")));

    QVERIFY(s.f.typeValue("reef.stl/porosity", "0.45"));
    QVERIFY(s.f.typeValue("reef.stl/D50", "0.02"));
    QVERIFY(s.f.typeValue("reef.stl/a", "50"));
    QVERIFY(s.f.typeValue("reef.stl/outsidePoints/outsidePoints X", "1.5"));
    QVERIFY(s.f.typeValue("reef.stl/outsidePoints/outsidePoints Z", "1e9")); // refused
    QVERIFY(s.hasSurfaceItem("reef"));
    COMPARE_GOLDEN_FILE(s.f.dumpPage(), DataDir + "edited.expected");

    s.setup->saveRow();
    COMPARE_GOLDEN_FILE(s.f.read("constant/porosityDict"), DataDir + "porosityDict-saved.expected");
    COMPARE_GOLDEN_FILE(s.f.read("system/setFieldsDict"), DataDir + "setFieldsDict-saved.expected");
    COMPARE_GOLDEN_FILE(s.f.read("0.orig/porosityIndex"), DataDir + "porosityIndex-saved.expected");
    const QString refused = QStringLiteral("reef.stl / outsidePoints / outsidePoints Z = 1e9 (The value is out of "
                                           "range. (The value must be < 1e+08))");
    QCOMPARE(s.f.read("TIDlox.log"), QStringLiteral("Modified: ~/constant/porosityDict\n"
                                                    "Created: ~/0.orig/porosityIndex\n"
                                                    "Modified: ~/system/setFieldsDict\n"
                                                    "Not written: ")
                                         + refused + '\n');
    QVERIFY(s.isMarked(11));
    QCOMPARE(s.f.messages.texts(),
             QStringList({"ERROR!! reef.stl / outsidePoints / outsidePoints Z: The value is out of range. (The value "
                          "must be < 1e+08)",
                          "ERROR!! Not written: " + refused}));
}

void tst_NumericalSetupPorous::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    const QString notWord = " cannot be added: the name before \".stl\" must be one word, without blanks or any "
                            "of ; { } ( ) [ ] \" ' / = $ #";
    QTest::newRow("blank") << "my reef.stl" << "my reef.stl" + notWord;
    QTest::newRow("no name") << ".stl" << ".stl" + notWord;
    QTest::newRow("quote") << "reef\".stl" << "reef\".stl" + notWord;
    QTest::newRow("brace") << "reef}.stl" << "reef}.stl" + notWord;
    QTest::newRow("directive") << "#codeStream.stl" << "#codeStream.stl" + notWord;
    QTest::newRow("a region's name") << "reef.stl" << "reef.stl cannot be added: a porous zone already uses it.";
}

// Nothing is copied, added or written for a refused name.
void tst_NumericalSetupPorous::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    Flume s;
    QVERIFY(s.ready);
    QVERIFY(s.add(s.stl("reef.stl")));
    const QString setFields = s.f.read("system/setFieldsDict");
    const QString porosity = s.f.read("constant/porosityDict");
    const QStringList surfaces = s.triSurface();
    const QString page = s.f.dumpPage();

    QVERIFY(s.add(s.stl(name, 8, 9)));
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! " + error));
    QCOMPARE(s.f.read("system/setFieldsDict"), setFields);
    QCOMPARE(s.f.read("constant/porosityDict"), porosity);
    QCOMPARE(s.triSurface(), surfaces);
    QCOMPARE(s.f.dumpPage(), page);
    QCOMPARE(s.f.project->setFieldsDict->regions().surfaces.size(), 1);
    QCOMPARE(s.f.project->porosityDict->lstPorosityDict().size(), 1);
}

void tst_NumericalSetupPorous::sameNameOtherSurface_data()
{
    QTest::addColumn<bool>("sameBytes");
    QTest::addColumn<bool>("agree");
    QTest::newRow("same surface: no question") << true << false;
    QTest::newRow("other surface, kept") << false << false;
    QTest::newRow("other surface, replaced") << false << true;
}

// A surface of that name already in triSurface (an obstacle's, say) is never
// used in place of the chosen one without the user's word.
void tst_NumericalSetupPorous::sameNameOtherSurface()
{
    QFETCH(bool, sameBytes);
    QFETCH(bool, agree);
    Flume s;
    QVERIFY(s.ready);
    const QString chosen = s.stl("reef.stl", 4, 6);
    const QString present = sameBytes ? GoldenFile::read(chosen) : boxStl(10, -1, 0, 11, 1, 0.3);
    QVERIFY(GoldenFile::write(s.f.path("constant/triSurface/reef.stl"), present));
    s.f.messages.answers = {agree};

    QVERIFY(s.add(chosen));
    const bool added = sameBytes || agree;
    QCOMPARE(s.f.messages.boxes.size(), sameBytes ? 0 : 1);
    if (!sameBytes) {
        QCOMPARE(s.f.messages.boxes.first().icon, MessageSink::Question);
        QCOMPARE(s.f.messages.boxes.first().text,
                 QStringLiteral("A different file reef.stl is already in the folder \"triSurface\". Replace it?"));
    }
    QCOMPARE(s.f.read("constant/triSurface/reef.stl"), added ? GoldenFile::read(chosen) : present);
    QCOMPARE(s.f.project->setFieldsDict->regions().surfaces.size(), added ? 1 : 0);
    QCOMPARE(s.f.pageTree()->topLevelItemCount(), added ? 1 : 0);
    QCOMPARE(QFileInfo::exists(s.f.path("system/setFieldsDict")), added);
    if (added) {
        // The OBJ twin is the chosen surface's: x from 4 to 6.
        const QString obj = s.f.read("constant/triSurface/reef.obj");
        QVERIFY2(obj.contains("v 4 ") && !obj.contains("v 10 "), qPrintable(obj.left(300)));
    }
}

// Removing zones rewrites both dictionaries at once; the last one clears the
// row's box. Remove Row without a selection only says so.
void tst_NumericalSetupPorous::removeZonesUntilNoneIsLeft()
{
    Flume s;
    QVERIFY(s.ready);
    QVERIFY(s.add(s.stl("reef.stl")));
    QVERIFY(s.add(s.stl("dune.stl", 7, 8)));
    QVERIFY(s.f.typeValue("dune.stl/porosity", "0.3"));
    s.setup->saveRow();
    s.f.pageTree()->setCurrentItem(nullptr);
    QVERIFY(s.removeRow());
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! You have not selected any row."));

    QVERIFY(s.f.clickName("reef.stl/D50"));
    QVERIFY(s.removeRow());
    QCOMPARE(s.f.pageTree()->topLevelItemCount(), 1);
    QVERIFY(s.f.ui->chkPorous->isChecked());
    // The copy the import made goes with its zone, with its twin.
    QCOMPARE(s.triSurface(), QStringList({"dune.obj", "dune.stl"}));
    COMPARE_GOLDEN_FILE(s.f.read("constant/porosityDict"), DataDir + "porosityDict-one-left.expected");
    COMPARE_GOLDEN_FILE(s.f.read("system/setFieldsDict"), DataDir + "setFieldsDict-one-left.expected");

    QVERIFY(s.f.clickName("dune.stl"));
    QVERIFY(s.removeRow());
    QCOMPARE(s.f.pageTree()->topLevelItemCount(), 0);
    QVERIFY(!s.f.ui->chkPorous->isChecked());
    QVERIFY(!s.f.read("system/setFieldsDict").contains("surfaceToCell"));
    QCOMPARE(s.triSurface(), QStringList());
    s.f.messages.clear();
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(), QStringList("WARNING!! Cannot save file because no item has been added"));

    // Opened again, the project has no zone and the box stays clear.
    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());
    QVERIFY(s.open(11));
    QCOMPARE(s.f.pageTree()->topLevelItemCount(), 0);
    QVERIFY(!s.f.ui->chkPorous->isChecked());
}

// A zone made from a surface the user keeps in triSurface: removing it takes
// only the OBJ twin this program wrote, and the log says why the STL stays.
void tst_NumericalSetupPorous::removedZoneLeavesTheUsersSurface()
{
    Flume s;
    QVERIFY(s.ready);
    const QString mine = s.f.path("constant/triSurface/reef.stl");
    QVERIFY(QFile::rename(s.stl("reef.stl"), mine));
    const QString bytes = s.f.read("constant/triSurface/reef.stl");
    QVERIFY(s.add(mine));
    QCOMPARE(s.triSurface(), QStringList({"reef.obj", "reef.stl"}));
    QVERIFY(s.f.clickName("reef.stl"));
    QVERIFY(s.removeRow());
    QCOMPARE(s.f.pageTree()->topLevelItemCount(), 0);
    QCOMPARE(s.triSurface(), QStringList("reef.stl"));
    QCOMPARE(s.f.read("constant/triSurface/reef.stl"), bytes);
    QVERIFY(s.f.ui->txtBrowserLog->toPlainText().contains(
        "constant/triSurface/reef.stl stays: this program did not write it (it was there before its import, or was "
        "changed since)"));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

// More zones than surface regions: the page says so and shows none; Save All
// builds the page quietly and keeps the mark.
void tst_NumericalSetupPorous::zonesOutOfStep()
{
    Flume s;
    QVERIFY(s.ready);
    QVERIFY(s.add(s.stl("reef.stl")));
    s.f.project->porosityDict->new_Porous();
    QVERIFY(s.open(11));
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! Error, size differents."));
    QCOMPARE(s.f.pageTree()->topLevelItemCount(), 0);
    QVERIFY(!s.f.ui->chkPorous->isChecked());
    s.f.messages.clear();
    QVERIFY(s.open(7));
    const QString report = s.setup->saveMarkedPages();
    QVERIFY2(report.contains("Cannot save file because no item has been added"), qPrintable(report));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

QTEST_MAIN(tst_NumericalSetupPorous)
#include "tst_NumericalSetupPorous.moc"
