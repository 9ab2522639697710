/*
 * Keeps the record of runs as a text file in the case folder. record reads what is there, appends
 * the new run, keeps the newest MostRuns and rewrites the whole file. read parses it back row by
 * row, and runOf picks the run an output belongs to. Each run is a "run" row followed by its
 * "line" rows and an optional "fields" row.
 */
#include "RunLines.h"

#include "BoundedFile.h"
#include "MyFile.h"
#include "NumberText.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString FileName = QStringLiteral(".tidlox.lines");
// A hundred runs of a few dozen lines each.
constexpr qint64 RecordBytes = qint64(4) << 20;

// Every digit, so that a place read back is the place written.
QString exact(double value)
{
    // Seventeen significant digits give back the same double when read: 0.1 is written as
    // 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

bool readNumber(const QString &word, double &value)
{
    return NumberText::read(word, value);
}

QString text(const RunLines::Run &run)
{
    QString out = QStringLiteral("run ") + QString::number(run.startedAt) + QLatin1Char(' ') + exact(run.startTime)
                  + QLatin1Char('\n');
    for (const RunLines::Line &line : run.lines) {
        // A line row holds the name, the axis, then start x y z and end x y z: nine words in all,
        // which read() checks.
        out += QStringLiteral("line ") + line.name + QLatin1Char(' ') + line.axis;
        for (const auto &point : {line.start, line.end}) {
            for (double coordinate : point)
                out += QLatin1Char(' ') + exact(coordinate);
        }
        out += QLatin1Char('\n');
    }
    // No fields row is written when none were sampled, and read() then leaves fields empty.
    if (!run.fields.isEmpty())
        out += QStringLiteral("fields ") + run.fields.join(QLatin1Char(' ')) + QLatin1Char('\n');
    return out;
}

// A name of the record is one word: OpenFOAM's names hold no blank.
bool isWord(const QString &name)
{
    static const QRegularExpression word(QStringLiteral("^\\S+$"));
    return word.match(name).hasMatch();
}

} // namespace

namespace RunLines {

const Line *Run::line(const QString &name) const
{
    for (const Line &l : lines) {
        if (l.name == name)
            return &l;
    }
    return nullptr;
}

QString pathIn(const QString &caseFolder)
{
    return QDir(caseFolder).filePath(FileName);
}

QList<Run> read(const QString &caseFolder)
{
    QList<Run> runs;
    QByteArray bytes;
    if (!BoundedFile::read(pathIn(caseFolder), RecordBytes, bytes).ok())
        return runs;
    for (const QString &row : QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A run row must be exactly three words: "run", the start in ms since the epoch, and the
        // simulated start time.
        if (words.value(0) == QLatin1String("run") && words.size() == 3) {
            Run run;
            bool ok = false;
            run.startedAt = words.at(1).toLongLong(&ok);
            if (ok && readNumber(words.at(2), run.startTime))
                runs.append(run);
            continue;
        }
        // Rows before the first run row belong to no run and are passed over.
        if (runs.isEmpty())
            continue;
        if (words.value(0) == QLatin1String("fields")) {
            // A later fields row for the same run replaces an earlier one.
            runs.last().fields = words.mid(1);
            continue;
        }
        if (words.value(0) != QLatin1String("line") || words.size() != 9)
            continue;
        Line line;
        line.name = words.at(1);
        line.axis = words.at(2);
        bool ok = true;
        for (int i = 0; i < 3; ++i) {
            // Words 3 to 5 are the start and words 6 to 8 the end; any word that does not read
            // drops the whole line.
            ok = ok && readNumber(words.at(3 + i), line.start[std::size_t(i)])
                 && readNumber(words.at(6 + i), line.end[std::size_t(i)]);
        }
        if (ok)
            runs.last().lines.append(line);
    }
    return runs;
}

QString record(const QString &caseFolder, const Run &run)
{
    Run kept = run;
    kept.lines.clear();
    for (const Line &line : run.lines) {
        // A line whose name or axis is empty or holds a blank is left out, because it would split
        // into the wrong number of words when read back.
        if (isWord(line.name) && isWord(line.axis))
            kept.lines.append(line);
    }
    // The old record is read first, so a record that cannot be read is rewritten holding this run
    // alone.
    QList<Run> runs = read(caseFolder);
    runs.append(kept);
    QString out;
    // Only the newest MostRuns runs are written: with 100 kept and a 101st added, i starts at 1
    // and the oldest run is dropped.
    for (int i = std::max(0, int(runs.size()) - MostRuns); i < runs.size(); ++i)
        out += text(runs.at(i));
    QString why;
    if (!MyFile(caseFolder).writeBytes(pathIn(caseFolder), out.toUtf8(), &why))
        return pathIn(caseFolder) + QStringLiteral(" cannot be written: ") + why;
    return QString();
}

const Run *runOf(const QList<Run> &runs, double time, qint64 writtenAt)
{
    // The search runs from the newest run, so the latest run that fits wins. With runs from time 0
    // and then time 5, both started before the file was written, output at time 7 gets the second
    // run and output at time 3 gets the first.
    for (int i = runs.size() - 1; i >= 0; --i) {
        const Run &run = runs.at(i);
        if (run.startedAt <= writtenAt && run.startTime <= time)
            return &run;
    }
    return nullptr;
}

} // namespace RunLines
