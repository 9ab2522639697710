/*
 * Tests FilePorosityDict, which keeps a list of porous zones and writes them to
 * constant/porosityDict. Zones are added through the Porous Media page kit: each of the five
 * coefficient rows is typed and checked, and then the zones are saved. Deleting a zone rewrites
 * the file. Golden files under the porous folder fix the written text, and fresh readers check
 * what load returns.
 */
#include "CaseFolder.h"
#include "FilePorosityDict.h"
#include "GoldenFile.h"
#include "InitialFieldsKit.h"
#include "MessageRecorder.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/porous/");

const QString porosityDict = QStringLiteral("constant/porosityDict");

// Two zones as the Porous Media page makes them: added, typed in and saved.
void addTwoZones(FilePorosityDict &dict, PorousPageKit &page)
{
    // Rows 0 to 4 hold porosity, D50, a, b and c, so zone 0's typed 0.4, 0.01, 0.5, 2, 0.3 reads
    // back as a 0.5, b 2, c 0.3, D50 0.01, porosity 0.4.
    const QList<QList<QString>> typed = {{"0.4", "0.01", "0.5", "2", "0.3"}, {"0.5", "0.02", "1", "3", "0.3"}};
    for (int zone = 0; zone < typed.size(); ++zone) {
        page.addZone(QStringLiteral("reef%1.stl").arg(zone), dict.new_Porous(), SurfaceToCell());
        for (int row = 0; row < 5; ++row) {
            page.type(page.coefficient(zone, row), typed.at(zone).at(row));
            // false means the typed value was accepted; each row is checked right after it is
            // typed.
            QCOMPARE(dict.checkValues_Porous(&page.tree), false);
        }
    }
    QCOMPARE(dict.save_Porous(&page.tree), 0);
}

QList<double> values(const PorosityDict &zone)
{
    // The order is a, b, c, D50, porosity, which differs from the page's row order.
    return {zone.a, zone.b, zone.c, zone.D50, zone.porosity};
}

} // namespace

class TestFilePorosityDict : public QObject
{
    Q_OBJECT

private slots:
    void zoneZeroOnly();
    void twoZonesWrittenAndRead();
    void deletingAZoneClosesUpTheLists();
    void coefficientRange_data();
    void coefficientRange();
    void indexOfFindsTheFirstEqualZone();
};

void TestFilePorosityDict::zoneZeroOnly()
{
    CaseFolder project;
    FilePorosityDict dict(project.path());
    // 1 means there is no file yet; createFile writes only zone 0, and the list of zones stays
    // empty.
    QCOMPARE(dict.load(), 1);
    QCOMPARE(dict.createFile(), 0);
    COMPARE_GOLDEN_FILE(project.read(porosityDict), goldenDir + QStringLiteral("porosityDict_zone0.golden"));
    QVERIFY(dict.lstPorosityDict().isEmpty());
}

void TestFilePorosityDict::twoZonesWrittenAndRead()
{
    MessageRecorder recorder;
    CaseFolder project;
    FilePorosityDict dict(project.path());
    PorousPageKit page;
    addTwoZones(dict, page);
    COMPARE_GOLDEN_FILE(project.read(porosityDict), goldenDir + QStringLiteral("porosityDict_two.golden"));

    FilePorosityDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    // A second load must not append the zones again: the count stays 2.
    QCOMPARE(reread.load(), 0);
    const QList<PorosityDict> zones = reread.lstPorosityDict();
    QCOMPARE(zones.size(), 2);
    QCOMPARE(values(zones.at(0)), QList<double>({0.5, 2, 0.3, 0.01, 0.4}));
    QCOMPARE(values(zones.at(1)), QList<double>({1, 3, 0.3, 0.02, 0.5}));
}

void TestFilePorosityDict::deletingAZoneClosesUpTheLists()
{
    MessageRecorder recorder;
    CaseFolder project;
    FilePorosityDict dict(project.path());
    PorousPageKit page;
    addTwoZones(dict, page);
    // An index past the end deletes nothing; deleting index 0 moves the second zone to the front
    // and rewrites the file.
    dict.delete_Porous(5);
    dict.delete_Porous(0);
    COMPARE_GOLDEN_FILE(project.read(porosityDict),
                        goldenDir + QStringLiteral("porosityDict_deleted.golden"));
    QCOMPARE(dict.lstPorosityDict().size(), 1);
    FilePorosityDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(values(reread.lstPorosityDict().value(0)), QList<double>({1, 3, 0.3, 0.02, 0.5}));
}

void TestFilePorosityDict::coefficientRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::newRow("99999999") << QStringLiteral("99999999") << false;
    // The limit is 1e8, exclusive: 99999999 passes and 100000000 is refused, in either sign.
    QTest::newRow("100000000") << QStringLiteral("100000000") << true;
    QTest::newRow("-99999999") << QStringLiteral("-99999999") << false;
    QTest::newRow("-100000000") << QStringLiteral("-100000000") << true;
}

void TestFilePorosityDict::coefficientRange()
{
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    MessageRecorder recorder;
    CaseFolder project;
    FilePorosityDict dict(project.path());
    PorousPageKit page;
    page.addZone(QStringLiteral("reef.stl"), dict.new_Porous(), SurfaceToCell());
    // Coefficient row 1 is D50; a refusal leaves it at its default of 0 and shows one message box.
    page.type(page.coefficient(0, 1), typed);
    QCOMPARE(dict.checkValues_Porous(&page.tree), rejected);
    QCOMPARE(dict.lstPorosityDict().at(0).D50, rejected ? 0.0 : typed.toDouble());
    QCOMPARE(recorder.boxes.size(), rejected ? 1 : 0);
}

void TestFilePorosityDict::indexOfFindsTheFirstEqualZone()
{
    CaseFolder project;
    FilePorosityDict dict(project.path());
    dict.new_Porous();
    dict.new_Porous();
    // new_Porous appends default zones, so two equal zones exist and the first index, 0, is
    // returned; a zone equal to neither gives -1.
    QCOMPARE(dict.get_IndexOf_PorosityDict(PorosityDict()), 0);
    PorosityDict other;
    other.a = 1;
    QCOMPARE(dict.get_IndexOf_PorosityDict(other), -1);
}

QTEST_MAIN(TestFilePorosityDict)
#include "tst_FilePorosityDict.moc"
