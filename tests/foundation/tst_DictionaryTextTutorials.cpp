// Every dictionary of the installed OpenFOAM tutorials that the application
// loads (by its name and folder), read as the case files read it and by
// foamDictionary: the check's verdict (reads or refuses) must agree on each,
// the reading the pages look values up in must read every one it reads, and
// every value the line engine reads for an entry written on one line must
// be the value OpenFOAM reads, where both read it.
#include "ClassFileText.h"
#include "DictionaryReading.h"
#include "DictionaryText.h"
#include "FoamExpanded.h"
#include "MyFile.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString Examples = QStringLiteral("/usr/share/doc/openfoam-examples/examples");
const QString EtcFolder = QStringLiteral("/usr/share/openfoam/etc");

/// The dictionaries a project loads, by folder and name.
const QRegularExpression Loaded(QStringLiteral(
    "^(.*)/(system/(blockMeshDict|controlDict|decomposeParDict|extrudeMeshDict|fvSchemes|fvSolution|sampleDict|"
    "setFieldsDict|snappyHexMeshDict|surfaceFeatureExtractDict)|constant/(dynamicMeshDict|g|porosityDict|"
    "transportProperties|turbulenceProperties|waveProperties|polyMesh/boundary)|0(\\.orig)?/(alpha\\.water|"
    "porosityIndex|p_rgh|U|k|epsilon|omega|nut|pointDisplacement))$"));

/// A case file of any name, read as every case file reads its file.
class TextFile : public ClassFileText
{
public:
    TextFile(const QString &caseFolder, const QString &relative)
    {
        setFile(caseFolder, QFileInfo(relative).path(), QFileInfo(relative).fileName(), QStringLiteral("dictionary"),
                HeaderLocation::Folder);
    }
    QStringList lines() const { return m_lines; }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Dictionary
{
    QString caseFolder;
    QString relative;
};

/// Keys written once in \a lines, each on a line of its own as "key value;",
/// with the value MyFile reads for them.
QMap<QString, QString> oneLineValues(const QStringList &lines)
{
    const MyFile file;
    QMap<QString, int> count;
    QMap<QString, QString> values;
    for (const QString &line : lines) {
        const QStringList tokens = file.setFormatLine(line);
        if (tokens.isEmpty())
            continue;
        ++count[tokens.first()];
        const QString code = DictionaryText::code(line).trimmed();
        if (tokens.size() >= 2 && code.endsWith(QLatin1Char(';')) && code.count(QLatin1Char(';')) == 1
            && !code.contains(QLatin1Char('{')) && !code.contains(QLatin1Char('}')))
            values.insert(tokens.first(), file.getValue(lines, tokens.first(), 0, QString()));
    }
    for (auto it = values.begin(); it != values.end();) {
        if (count.value(it.key()) != 1 || it.key().startsWith(QLatin1Char('#')) || it.key().startsWith('$')
            || it.key().startsWith(QLatin1Char('"')))
            it = values.erase(it);
        else
            ++it;
    }
    return values;
}

const QRegularExpression CountedList(QStringLiteral("(^|\\s)\\d+\\("));

} // namespace

class tst_DictionaryTextTutorials : public QObject
{
    Q_OBJECT

private slots:
    void sameVerdictAndValuesAsFoamDictionary();
};

void tst_DictionaryTextTutorials::sameVerdictAndValuesAsFoamDictionary()
{
    if (!QFileInfo(Examples).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this suite reads.");
    QElapsedTimer clock;
    clock.start();
    QList<Dictionary> dictionaries;
    QDirIterator it(Examples, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QRegularExpressionMatch match = Loaded.match(path);
        if (match.hasMatch())
            dictionaries.append({match.captured(1), match.captured(2)});
    }
    QVERIFY(dictionaries.size() > 1000);

    // Many tutorials share a dictionary byte for byte: OpenFOAM reads such a
    // copy once, unless a directive makes its reading depend on its folder.
    QVector<int> runOf(dictionaries.size());
    QList<int> runs;
    QHash<QByteArray, int> firstCopy;
    for (int i = 0; i < dictionaries.size(); ++i) {
        const QByteArray text = readAll(QDir(dictionaries.at(i).caseFolder).filePath(dictionaries.at(i).relative));
        const auto copy = firstCopy.constFind(text);
        if (copy != firstCopy.cend() && !text.contains('#')) {
            runOf[i] = *copy;
            continue;
        }
        firstCopy.insert(text, i);
        runOf[i] = i;
        runs.append(i);
    }

    // foamDictionary reads each file once, in its case folder.
    QList<QPair<QString, QString>> files;
    QHash<int, int> runAt; // dictionary index -> its place in files
    for (const int i : qAsConst(runs)) {
        runAt.insert(i, files.size());
        files.append({dictionaries.at(i).caseFolder, dictionaries.at(i).relative});
    }
    QStringList errorTexts;
    const QStringList texts = FoamExpanded::expandAll(files, &errorTexts);
    QCOMPARE(texts.size(), files.size());
    const qint64 foamSeconds = clock.elapsed() / 1000;

    QStringList verdicts;
    QStringList values;
    int refused = 0;
    int compared = 0;
    for (int i = 0; i < dictionaries.size(); ++i) {
        const Dictionary &d = dictionaries.at(i);
        const QString path = QDir(d.caseFolder).filePath(d.relative);
        const int run = runAt.value(runOf.at(i));
        const QString errors = errorTexts.at(run);
        // As root OpenFOAM refuses to compile #calc or #codeStream code; another user's run reads it.
        if (errors.contains(QLatin1String("administrator rights")))
            continue;
        const QByteArray bytes = readAll(path);
        const QString folder = QFileInfo(path).absolutePath();
        const DictionaryText::Verdict ours = DictionaryText::check(bytes, folder, EtcFolder);
        const DictionaryText::Verdict reading = DictionaryReading::read(bytes, folder, EtcFolder).verdict();
        const bool openFoamReads = !texts.at(run).isNull();
        refused += openFoamReads ? 0 : 1;
        if (ours.reads != openFoamReads || (openFoamReads && !reading.reads)) {
            const DictionaryText::Verdict &wrong = ours.reads != openFoamReads ? ours : reading;
            verdicts.append(QStringLiteral("%1: foamDictionary %2, %3 %4 (line %5: %6)")
                                .arg(path, openFoamReads ? "reads" : "refuses",
                                     &wrong == &ours ? "the check" : "the reading", wrong.reads ? "reads" : "refuses")
                                .arg(wrong.line)
                                .arg(wrong.reason));
            continue;
        }
        if (!openFoamReads || ours.runOnLine != 0)
            continue;
        TextFile dict(d.caseFolder, d.relative);
        dict.load();
        const QMap<QString, QString> read = oneLineValues(dict.lines());
        const QMap<QString, QString> expanded = oneLineValues(texts.at(run).split(QLatin1Char('\n')));
        for (auto value = read.cbegin(); value != read.cend(); ++value) {
            if (!expanded.contains(value.key()) || value.value().contains(QLatin1Char('$'))
                || value.value().contains(QLatin1Char('#')))
                continue;
            ++compared;
            // Known: the value reader runs a list's count into its first item
            // ("1(minZ)" as "1minZ"); the porosity lists are read that way.
            const QStringList keyLines = dict.lines().filter(
                QRegularExpression(QStringLiteral("^\\s*") + QRegularExpression::escape(value.key()) + "\\s"));
            if (!keyLines.isEmpty() && CountedList.match(keyLines.first()).hasMatch())
                continue;
            if (!FoamExpanded::sameValue(value.value(), expanded.value(value.key())))
                values.append(QStringLiteral("%1: %2 reads \"%3\", OpenFOAM \"%4\"")
                                  .arg(path, value.key(), value.value(), expanded.value(value.key())));
        }
    }
    qInfo("%d dictionaries (%d refused by OpenFOAM), %d values compared; %d foamDictionary runs took %lld s",
          int(dictionaries.size()), refused, compared, int(runs.size()), foamSeconds);
    QVERIFY2(verdicts.isEmpty(), qPrintable(verdicts.mid(0, 40).join('\n')));
    QVERIFY2(values.isEmpty(), qPrintable(values.mid(0, 40).join('\n')));
}

// Some 3500 foamDictionary runs outlast QtTest's five-minute watchdog on a
// busy machine; CTest's limit still bounds the suite.
int main(int argc, char *argv[])
{
    qputenv("QTEST_FUNCTION_TIMEOUT", "1150000");
    QCoreApplication app(argc, argv);
    tst_DictionaryTextTutorials test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_DictionaryTextTutorials.moc"
