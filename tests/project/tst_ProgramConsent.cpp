// The record of the programs the user confirmed: what it holds must mean
// exactly what was confirmed, whatever characters a chosen path has.

#include "GoldenFile.h"
#include "ProgramConsent.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_ProgramConsent : public QObject
{
    Q_OBJECT

private slots:
    void confirmationReadsBackAsConfirmed_data();
    void confirmationReadsBackAsConfirmed();
};

void tst_ProgramConsent::confirmationReadsBackAsConfirmed_data()
{
    QTest::addColumn<QString>("path"); // the OpenFOAM folder confirmed
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("record"); // the record file afterwards

    QTest::newRow("a plain folder") << "/opt/of" << true << "openfoam=/opt/of\n";
    QTest::newRow("blanks, an equal sign and a carriage return")
        << "/opt/my of=v2\r" << true << "openfoam=/opt/my of=v2\r\n";
    // Written as two lines, the second would confirm a program nobody chose.
    QTest::newRow("a line break that names another program")
        << "/opt/of\nparaview=/opt/evil-viewer" << false << "";
    QTest::newRow("a line break at the end") << "/opt/of\n" << false << "";
}

// A confirmation holds for the path confirmed, in this process and, when
// recorded, for a later one; it never confirms anything else.
void tst_ProgramConsent::confirmationReadsBackAsConfirmed()
{
    QFETCH(QString, path);
    QFETCH(bool, recorded);
    QFETCH(QString, record);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("confirmedPrograms.dat"));
    const ProgramConsent consent(file);

    QCOMPARE(consent.confirm(ProgramConsent::OpenFoamFolder, path), recorded);
    QVERIFY(consent.isConfirmed(ProgramConsent::OpenFoamFolder, path));
    QCOMPARE(GoldenFile::read(file), record);

    // A later process reads the record alone (a copy: this process also
    // remembers what it confirmed under the record's name).
    const QString later = dir.filePath(QStringLiteral("later.dat"));
    QVERIFY(!QFileInfo::exists(file) || QFile::copy(file, later));
    const ProgramConsent reader(later);
    QCOMPARE(reader.isConfirmed(ProgramConsent::OpenFoamFolder, path), recorded);
    QVERIFY(!reader.isConfirmed(ProgramConsent::ParaviewProgram, QStringLiteral("/opt/evil-viewer")));
    QVERIFY(!reader.isConfirmed(ProgramConsent::OpenFoamFolder, QStringLiteral("/opt/of")) || path == "/opt/of");
}

QTEST_GUILESS_MAIN(tst_ProgramConsent)
#include "tst_ProgramConsent.moc"
