// The dictionary texts of DictionaryTexts held against foamDictionary: the
// verdict (reads or refuses) must be OpenFOAM's, and a value read through the
// line engine, as every loader reads it, must be the value OpenFOAM reads.
#include "ClassFileText.h"
#include "DictionaryReading.h"
#include "DictionaryText.h"
#include "DictionaryTexts.h"
#include "GoldenFile.h"
#include "IncludedFile.h"
#include "MyFile.h"
#include "OpenFoamCase.h"
#include "OpenFoamEtc.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

/// A dictionary at folder/system/controlDict, read as every case file reads its file.
class TextFile : public ClassFileText
{
public:
    explicit TextFile(const QString &folder)
    {
        setFile(folder, QStringLiteral("system"), QStringLiteral("controlDict"), QStringLiteral("dictionary"),
                HeaderLocation::Folder);
    }
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace

class tst_DictionaryTextOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void readAsOpenFoamReadsIt_data();
    void readAsOpenFoamReadsIt();
    void includedTwinAsOpenFoamReadsIt_data();
    void includedTwinAsOpenFoamReadsIt();
    void includeFormsAsOpenFoamReadsThem_data();
    void includeFormsAsOpenFoamReadsThem();
    void includeEtcAsTheInstallationHoldsIt_data();
    void includeEtcAsTheInstallationHoldsIt();
};

void tst_DictionaryTextOpenFoam::readAsOpenFoamReadsIt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("runOnLine");
    for (const DictionaryTexts::Row &row : DictionaryTexts::rows())
        QTest::newRow(row.name) << row.text << row.line << row.key << row.value << row.runOnLine;
}

void tst_DictionaryTextOpenFoam::readAsOpenFoamReadsIt()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, runOnLine);

    QTemporaryDir dir;
    auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    TextFile dict(dir.path());
    QFile out(dict.path());
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(DictionaryTexts::header() + text), qint64(DictionaryTexts::header().size() + text.size()));
    out.close();

    const OpenFoamCase::Result all = OpenFoamCase::run(dir.path(), QStringLiteral("foamDictionary -expand system/controlDict"));
    QCOMPARE(dict.load(), 0); // a refused file is read as far as it goes, read only
    QCOMPARE(dict.syntax().reads, all.exitCode == 0);
    if (line != 0) {
        QCOMPARE(dict.syntax().line, line + DictionaryTexts::headerLines());
        QVERIFY2(dict.readOnlyReason().contains(dict.path()) && dict.readOnlyReason().contains(QStringLiteral("line")),
                 qPrintable(dict.readOnlyReason()));
        return;
    }
    if (key.isEmpty())
        return;
    const OpenFoamCase::Result entry = OpenFoamCase::run(
        dir.path(), QStringLiteral("foamDictionary -entry %1 -value system/controlDict").arg(key));
    QVERIFY2(entry.exitCode == 0, qPrintable(entry.report()));
    QCOMPARE(entry.output.simplified(), value);
    if (runOnLine != 0) {
        // No line of the file says what OpenFOAM reads: the page shows it read only.
        QCOMPARE(dict.syntax().runOnLine, runOnLine + DictionaryTexts::headerLines());
        QVERIFY2(dict.readOnlyReason().contains(QStringLiteral("line %1").arg(dict.syntax().runOnLine)),
                 qPrintable(dict.readOnlyReason()));
        return;
    }
    QCOMPARE(dict.readOnlyReason(), QString());
    const QString leaf = key.section(QLatin1Char('/'), -1);
    QCOMPARE(MyFile().getValue(dict.read_file(dict.path()), leaf, 0, QString()), value);
}

void tst_DictionaryTextOpenFoam::includedTwinAsOpenFoamReadsIt_data()
{
    QTest::addColumn<QString>("named"); // what stands at the name the #include gives, beside its .gz twin
    QTest::newRow("nothing") << "";
    QTest::newRow("a link leading nowhere") << "link";
    QTest::newRow("the file itself") << "file";
}

// An #include whose file is compressed: the check and the reading take the
// file OpenFOAM takes, the value foamDictionary reads.
void tst_DictionaryTextOpenFoam::includedTwinAsOpenFoamReadsIt()
{
    QFETCH(QString, named);
    QTemporaryDir dir;
    auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    const QString included = dir.filePath(QStringLiteral("system/schemes"));
    QVERIFY(writeFile(included, "ddtSchemes { default Euler; }\n"));
    QCOMPARE(OpenFoamCase::run(dir.path(), QStringLiteral("gzip -n system/schemes")).exitCode, 0);
    if (named == QLatin1String("link"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), included));
    else if (named == QLatin1String("file"))
        QVERIFY(writeFile(included, "ddtSchemes { default backward; }\n"));
    const QByteArray text = DictionaryTexts::header() + "#include \"schemes\"\n";
    QVERIFY(writeFile(dir.filePath(QStringLiteral("system/controlDict")), text));

    const OpenFoamCase::Result entry = OpenFoamCase::run(
        dir.path(), QStringLiteral("foamDictionary -entry ddtSchemes/default -value system/controlDict"));
    QVERIFY2(entry.exitCode == 0, qPrintable(entry.report()));
    const QString system = dir.filePath(QStringLiteral("system"));
    QVERIFY(DictionaryText::check(text, system).reads);
    QCOMPARE(DictionaryReading::read(text, system).entry({"ddtSchemes", "default"}).value(),
             entry.output.simplified());
}

void tst_DictionaryTextOpenFoam::includeFormsAsOpenFoamReadsThem_data()
{
    QTest::addColumn<QString>("named"); // the file as the #include names it
    QTest::addColumn<bool>("present");  // whether constant/settings is there
    for (const bool present : {true, false}) {
        const QString there = present ? QStringLiteral(", the file there") : QStringLiteral(", the file missing");
        for (const char *named : {"../constant/settings", "<constant>/settings", "<case>/constant/settings",
                                  "$FOAM_CASE/constant/settings", "${FOAM_CASE}/constant/settings"})
            QTest::newRow(qPrintable(QString::fromUtf8(named) + there)) << QString::fromUtf8(named) << present;
    }
}

// Each form foamDictionary finds an included file by, in a case: the check
// refuses a missing file where OpenFOAM does, and the reading takes the
// value OpenFOAM reads.
void tst_DictionaryTextOpenFoam::includeFormsAsOpenFoamReadsThem()
{
    QFETCH(QString, named);
    QFETCH(bool, present);
    QTemporaryDir dir;
    auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("constant")));
    if (present)
        QVERIFY(writeFile(dir.filePath(QStringLiteral("constant/settings")), "waterNu 1.5e-06;\n"));
    const QByteArray text = DictionaryTexts::header() + "#include \"" + named.toUtf8() + "\"\nnu $waterNu;\n";
    QVERIFY(writeFile(dir.filePath(QStringLiteral("system/controlDict")), text));

    const OpenFoamCase::Result entry =
        OpenFoamCase::run(dir.path(), QStringLiteral("foamDictionary -entry nu -value system/controlDict"));
    QCOMPARE(entry.exitCode == 0, present);
    const QString system = dir.filePath(QStringLiteral("system"));
    const DictionaryText::Verdict verdict = DictionaryText::check(text, system);
    QVERIFY2(verdict.reads == present, qPrintable(verdict.reason));
    if (!present) {
        QCOMPARE(verdict.line, DictionaryTexts::headerLines() + 1);
        return;
    }
    QCOMPARE(DictionaryReading::read(text, system).entry({"nu"}).value(), entry.output.simplified());
}

void tst_DictionaryTextOpenFoam::includeEtcAsTheInstallationHoldsIt_data()
{
    QTest::addColumn<QByteArray>("directive");
    QTest::addColumn<bool>("reads"); // by foamDictionary
    QTest::newRow("a file the installation holds") << QByteArray("#includeEtc \"caseDicts/setConstraintTypes\"") << true;
    QTest::newRow("a file it lacks") << QByteArray("#includeEtc \"caseDicts/noSuchConstraints\"") << false;
    QTest::newRow("a file it lacks, asked for if present")
        << QByteArray("#sincludeEtc \"caseDicts/noSuchConstraints\"") << true;
}

// An #includeEtc is read from the etc folders of the installation the
// project runs with, as its script names them: a file it lacks makes the
// dictionary one OpenFOAM refuses, so its page is read only and its save
// writes nothing; a file it holds gives the values OpenFOAM reads.
void tst_DictionaryTextOpenFoam::includeEtcAsTheInstallationHoldsIt()
{
    QFETCH(QByteArray, directive);
    QFETCH(bool, reads);
    QTemporaryDir dir;
    auto keep = qScopeGuard([&dir] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    // setConstraintTypes takes the values of some patches from internalField.
    const QByteArray text = DictionaryTexts::header() + "internalField uniform 0;\nboundaryField\n{\n    " + directive
                            + "\n    inlet\n    {\n        type zeroGradient;\n    }\n}\nendTime 2;\n";
    QVERIFY(writeFile(dir.filePath(QStringLiteral("system/controlDict")), text));
    const OpenFoamCase::Result all =
        OpenFoamCase::run(dir.path(), QStringLiteral("foamDictionary -expand system/controlDict"));
    QCOMPARE(all.exitCode == 0, reads);

    const QStringList etc = OpenFoamEtc::folders(QStringLiteral(TIDLOX_OPENFOAM_DIR));
    QVERIFY(!etc.isEmpty());
    IncludedFile::setEtcFolders(etc);
    auto unset = qScopeGuard([] { IncludedFile::setEtcFolders({}); });
    TextFile dict(dir.path());
    QCOMPARE(dict.load(), 0);
    QCOMPARE(dict.syntax().reads, reads);
    QCOMPARE(dict.readOnlyReason().isEmpty(), reads);
    if (!reads) {
        QVERIFY2(dict.readOnlyReason().contains(QStringLiteral("noSuchConstraints")), qPrintable(dict.readOnlyReason()));
        QVERIFY(dict.save() != 0);
        QCOMPARE(GoldenFile::read(dict.path()).toUtf8(), text);
        return;
    }
    const QString system = dir.filePath(QStringLiteral("system"));
    const DictionaryReading reading = DictionaryReading::read(text, system);
    QVERIFY(reading.unresolved().isEmpty());
    const OpenFoamCase::Result cyclic = OpenFoamCase::run(
        dir.path(), QStringLiteral("foamDictionary -entry boundaryField/cyclic/type -value system/controlDict"));
    QCOMPARE(cyclic.exitCode == 0, directive.startsWith("#includeEtc"));
    if (cyclic.exitCode == 0)
        QCOMPARE(reading.entry({"boundaryField", "cyclic", "type"}).value(), cyclic.output.simplified());
}

QTEST_GUILESS_MAIN(tst_DictionaryTextOpenFoam)
#include "tst_DictionaryTextOpenFoam.moc"
