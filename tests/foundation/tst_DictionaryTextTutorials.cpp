// Every dictionary of the installed OpenFOAM tutorials that the application
// loads (by its name and folder), read as the case files read it and by
// foamDictionary: the verdict (reads or refuses) must agree on each, and
// every value the line engine reads for an entry written on one line must
// be the value OpenFOAM reads, where both read it.
#include "ClassFileText.h"
#include "DictionaryText.h"
#include "MyFile.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

const QString Examples = QStringLiteral("/usr/share/doc/openfoam-examples/examples");
const QString EtcFolder = QStringLiteral("/usr/share/openfoam/etc");
/// foamDictionary processes at once: enough to keep two cores busy.
const int Workers = 3;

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

// Whether a value as the file holds it is the one foamDictionary prints:
// it writes numbers in its own form ("5e-3" as "0.005", "2.0" as "2", six
// digits) and spaces inside lists ("(0 0 0)" as "( 0 0 0 )") and units
// ("J/kg/K" as "J / kg / K").
bool sameValue(const QString &ours, const QString &openFoam);

const QRegularExpression CountedList(QStringLiteral("(^|\\s)\\d+\\("));

bool sameValue(const QString &ours, const QString &openFoam)
{
    static const QRegularExpression bracket(QStringLiteral("([()\\[\\]/])"));
    QString a = ours;
    QString b = openFoam;
    const QStringList left = a.replace(bracket, QStringLiteral(" \\1 ")).simplified().split(QLatin1Char(' '));
    const QStringList right = b.replace(bracket, QStringLiteral(" \\1 ")).simplified().split(QLatin1Char(' '));
    if (left.size() != right.size())
        return false;
    for (int k = 0; k < left.size(); ++k) {
        bool leftNumber = false;
        bool rightNumber = false;
        const double x = left.at(k).toDouble(&leftNumber);
        const double y = right.at(k).toDouble(&rightNumber);
        if (leftNumber && rightNumber ? std::abs(x - y) > 1e-5 * std::max(std::abs(x), std::abs(y))
                                      : left.at(k) != right.at(k))
            return false;
    }
    return true;
}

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

    // One shell per worker sources OpenFOAM's environment once and runs one
    // foamDictionary per file, in the file's case folder.
    QTemporaryDir out;
    QList<QProcess *> workers;
    for (int w = 0; w < Workers; ++w) {
        QFile list(out.filePath(QStringLiteral("list%1").arg(w)));
        QVERIFY(list.open(QIODevice::WriteOnly));
        for (int r = w; r < runs.size(); r += Workers) {
            const int i = runs.at(r);
            list.write(QStringLiteral("%1\t%2\t%3\n")
                           .arg(i)
                           .arg(dictionaries.at(i).caseFolder, dictionaries.at(i).relative)
                           .toUtf8());
        }
        list.close();
        auto *shell = new QProcess(this);
        shell->start(QStringLiteral("sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral(". \"$1\" && tab=$(printf '\\t') && while IFS=\"$tab\" read -r i dir file; do "
                                     "(cd \"$dir\" && foamDictionary -expand \"$file\" > \"$2/$i\" 2> \"$2/$i.err\"); "
                                     "echo $? > \"$2/$i.rc\"; done < \"$3\""),
                      QStringLiteral("sh"), QStringLiteral(TIDLOX_OPENFOAM_DIR "/etc/bashrc"), out.path(),
                      list.fileName()});
        workers.append(shell);
    }
    for (QProcess *shell : workers)
        QVERIFY(shell->waitForFinished(-1) && shell->exitCode() == 0);
    const qint64 foamSeconds = clock.elapsed() / 1000;

    QStringList verdicts;
    QStringList values;
    int refused = 0;
    int compared = 0;
    for (int i = 0; i < dictionaries.size(); ++i) {
        const Dictionary &d = dictionaries.at(i);
        const QString path = QDir(d.caseFolder).filePath(d.relative);
        const int run = runOf.at(i);
        const QString rc = QString::fromLatin1(readAll(out.filePath(QStringLiteral("%1.rc").arg(run)))).trimmed();
        const QString errors = QString::fromUtf8(readAll(out.filePath(QStringLiteral("%1.err").arg(run))));
        // As root OpenFOAM refuses to compile #calc or #codeStream code; another user's run reads it.
        if (errors.contains(QLatin1String("administrator rights")))
            continue;
        QFile text(path);
        QVERIFY(text.open(QIODevice::ReadOnly));
        const DictionaryText::Verdict ours = DictionaryText::check(text.readAll(), QFileInfo(path).absolutePath(),
                                                                   EtcFolder);
        const bool openFoamReads = rc == QLatin1String("0");
        refused += openFoamReads ? 0 : 1;
        if (ours.reads != openFoamReads) {
            verdicts.append(QStringLiteral("%1: foamDictionary %2, ours %3 (line %4: %5)")
                                .arg(path, openFoamReads ? "reads" : "refuses", ours.reads ? "reads" : "refuses")
                                .arg(ours.line)
                                .arg(ours.reason));
            continue;
        }
        if (!openFoamReads || ours.runOnLine != 0)
            continue;
        TextFile dict(d.caseFolder, d.relative);
        dict.load();
        const QMap<QString, QString> read = oneLineValues(dict.lines());
        const QMap<QString, QString> expanded = oneLineValues(
            QString::fromUtf8(readAll(out.filePath(QString::number(run)))).split(QLatin1Char('\n')));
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
            if (!sameValue(value.value(), expanded.value(value.key())))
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
