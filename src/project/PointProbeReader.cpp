#include "PointProbeReader.h"

#include "HugePages.h"
#include "NumberText.h"
#include "TextScan.h"
#include "TimeFolders.h"
#include "WrittenPlace.h"

#include <QDir>
#include <QtEndian>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace TextScan;

PointProbeReader::PointProbeReader(const QString &probesFolder, const QString &fieldFile,
                                   const QVector<Position> &probes, int writePrecision, qint64 lineLimit)
    : m_folder(probesFolder)
    , m_fieldFile(fieldFile)
    , m_probes(probes)
    , m_precision(writePrecision > 0 ? writePrecision : DefaultWritePrecision)
    , m_probeCount(probes.size())
    , m_lineLimit(lineLimit)
{
}

bool PointProbeReader::samePosition(const Position &written, const Position &listed, int precision)
{
    // The header holds each coordinate as OpenFOAM printed it.
    for (std::size_t k = 0; k < written.size(); ++k) {
        if (!WrittenPlace::sameCoordinate(written[k], listed[k], precision))
            return false;
    }
    return true;
}

void PointProbeReader::FolderFile::restart()
{
    columns = 0;
    places.clear();
    placed.clear();
    precision = 0;
    bound = false;
    columnOf.fill(-1);
    notFoundColumns.clear();
    sampled = false;
}

bool PointProbeReader::listed(int probe) const
{
    return std::any_of(m_files.cbegin(), m_files.cend(),
                       [probe](const FolderFile &file) { return file.columnOf.value(probe, -1) >= 0; });
}

bool PointProbeReader::notFound(int probe) const
{
    bool held = false;
    for (const FolderFile &file : m_files) {
        const int column = file.columnOf.value(probe, -1);
        if (column < 0)
            continue;
        if (!file.notFoundColumns.contains(column))
            return false;
        held = true;
    }
    return held;
}

QVector<double> PointProbeReader::values(int probe, int component) const
{
    return column(probe, component);
}

const QVector<double> &PointProbeReader::column(int probe, int component) const
{
    static const QVector<double> none;
    if (probe < 0 || probe >= m_probeCount || (m_kept >= 0 && probe != m_kept) || component < 0
        || component >= m_components)
        return none;
    const int index = (m_kept < 0 ? probe : 0) * m_components + component;
    return index < m_columns.size() ? m_columns.at(index) : none;
}

void PointProbeReader::keepOnly(int probe)
{
    m_kept = probe >= 0 && probe < m_probeCount ? probe : -1;
}

bool PointProbeReader::update(qint64 maxBytes)
{
    m_changed = false;
    const QList<TimeFolder> folders = listTimeFolders(m_folder);
    bool sameFolders = std::size_t(folders.size()) >= m_files.size();
    for (std::size_t i = 0; sameFolders && i < m_files.size(); ++i)
        sameFolders = folders.at(int(i)).name == m_files[i].folderName;
    if (!sameFolders) {
        // A folder read before is gone (a clean), or one came before it.
        m_files.clear();
        clearSeries();
    }
    for (int i = int(m_files.size()); i < folders.size(); ++i) {
        const QString name = folders.at(i).name;
        FolderFile file;
        file.folderName = name;
        file.time = folders.at(i).time;
        file.lines = AppendedLinesReader(m_folder + QLatin1Char('/') + name + QLatin1Char('/') + m_fieldFile,
                                         m_lineLimit);
        file.columnOf = QVector<int>(m_probeCount, -1);
        m_files.push_back(std::move(file));
    }
    if (!readFolders(maxBytes)) {
        clearSeries();
        for (FolderFile &file : m_files) {
            file.lines.reset();
            file.restart();
        }
        readFolders(maxBytes);
    }
    return m_changed;
}

QStringList PointProbeReader::skippedFiles() const
{
    QStringList files;
    for (const FolderFile &file : m_files) {
        if (file.lines.skippedLines() > 0)
            files.append(file.lines.path());
    }
    return files;
}

bool PointProbeReader::readFolders(qint64 maxBytes)
{
    // Samples must arrive in folder order: when any file starts again, the
    // caller reads them all again rather than mixing old and new samples.
    m_restartSeen = false;
    m_hasUnread = false;
    qint64 left = maxBytes;
    for (FolderFile &file : m_files) {
        if (maxBytes >= 0 && left == 0) {
            m_hasUnread = true;
            return true;
        }
        m_fileUnread = std::max<qint64>(0, QFileInfo(file.lines.path()).size() - file.lines.position());
        const qint64 before = file.lines.position();
        file.lines.read([this] { m_restartSeen = true; },
                        [this, &file](std::string_view line) {
                            m_fileUnread -= qint64(line.size()) + 1;
                            if (!m_restartSeen)
                                parseLine(file, line);
                        },
                        left);
        if (m_restartSeen)
            return false;
        if (maxBytes >= 0)
            left = std::max<qint64>(0, left - (file.lines.position() - before));
        m_hasUnread = m_hasUnread || file.lines.unreadBytes() > 0;
    }
    return true;
}

void PointProbeReader::clearSeries()
{
    m_components = 0;
    m_times.clear();
    m_columns.clear();
    m_minimum = 0.0;
    m_maximum = 0.0;
    m_hasRange = false;
    ++m_generation;
    m_changed = true;
}

namespace {

const char *skipBlanks(const char *p, const char *end)
{
    // The columns are padded with runs of a dozen spaces: eight bytes are
    // looked at together, the first that is no space found by its bits.
    constexpr quint64 EightSpaces = 0x2020202020202020ull;
    while (end - p >= 8) {
        quint64 word = 0;
        std::memcpy(&word, p, 8);
        const quint64 differs = word ^ EightSpaces;
        if (differs != 0) {
            p += qCountTrailingZeroBits(qFromLittleEndian(differs)) / 8;
            break;
        }
        p += 8;
    }
    while (p < end && isBlank(*p))
        ++p;
    return p;
}

/// The end of the word at \a p: the next blank, \a stop or the end.
const char *wordEnd(const char *p, const char *end, char stop)
{
    while (p < end && !isBlank(*p) && *p != stop)
        ++p;
    return p;
}

// readCells: every column of a line is wanted.
constexpr int AllColumns = -2;

// What OpenFOAM writes for a probe it found in no cell (-VGREAT).
constexpr double NoValueMark = -1e300;

/// The number at \a p (0 when the word there is none, NaN for OpenFOAM's
/// no-value mark); \a p moves past the word.
double readNumber(const char *&p, const char *end, char stop)
{
    const char *after = wordEnd(p, end, stop);
    const double value = NumberText::toDouble(std::string_view(p, std::size_t(after - p)));
    p = after;
    return value <= NoValueMark ? std::numeric_limits<double>::quiet_NaN() : value;
}

} // namespace

bool PointProbeReader::readCells(const FolderFile &file, std::string_view line)
{
    // Blanks separate the columns except inside a vector's brackets; the
    // column width follows the write precision, so no fixed count of blanks.
    // One pass, as these files are mostly numbers and may reach hundreds of MB.
    m_sample.clear();
    // Kept alone, only the column at the probe's place is read (none when
    // the folder holds none); otherwise every column, for the probes to take theirs.
    const int keptColumn = m_kept >= 0 ? file.columnOf.at(m_kept) : AllColumns;
    const char *p = line.data();
    const char *end = p + line.size();
    int cells = 0;
    while ((p = skipBlanks(p, end)) < end) {
        if (cells == file.columns)
            return false;
        const bool vector = *p == '(';
        if (m_components == 0)
            m_components = vector ? 3 : 1;
        if (vector != (m_components == 3))
            return false;
        // The other cells are only stepped over.
        const bool kept = keptColumn == AllColumns || cells == keptColumn;
        ++cells;
        if (!vector) {
            if (kept)
                m_sample.push_back(readNumber(p, end, ' '));
            else
                p = wordEnd(p, end, ' ');
            continue;
        }
        const char *close = static_cast<const char *>(std::memchr(p, ')', std::size_t(end - p)));
        if (!close)
            close = end;
        ++p;
        for (int k = 0; kept && k < 3; ++k) {
            p = skipBlanks(p, close);
            m_sample.push_back(p < close ? readNumber(p, close, ')') : 0.0);
        }
        p = wordEnd(close, end, ' ');
    }
    return cells == file.columns;
}

void PointProbeReader::readHeader(FolderFile &file, std::string_view line)
{
    // "# Probe 2 (0.3 0.02 0.0073)  # Not Found"; the line of column
    // numbers ("#  Probe  0  1  2") has no place: its padding tells the
    // precision the places were written with, and the places are all read.
    if (const int precision = WrittenPlace::precisionOfColumnLine(line)) {
        file.precision = file.precision > 0 ? file.precision : precision;
        bindColumns(file);
        return;
    }
    std::string_view rest = line;
    double column = -1;
    if (nextWord(rest) != "#" || nextWord(rest) != "Probe" || !NumberText::read(nextWord(rest), column)
        || column < 0 || column >= std::numeric_limits<int>::max() / 4 || column != std::floor(column))
        return;
    rest = trimmedLeft(rest);
    if (rest.empty() || rest.front() != '(')
        return;
    rest.remove_prefix(1);
    Position written{};
    for (double &coordinate : written) {
        std::string_view word = nextWord(rest);
        if (!word.empty() && word.back() == ')')
            word.remove_suffix(1);
        if (!NumberText::read(word, coordinate))
            return;
    }
    const int index = int(column);
    if (file.bound)
        return; // a header line after the column line is none of OpenFOAM's
    file.columns = std::max(file.columns, index + 1);
    if (rest.find("Not Found") != std::string_view::npos)
        file.notFoundColumns.insert(index);
    if (file.places.size() <= index) {
        file.places.resize(index + 1);
        file.placed.resize(index + 1);
    }
    file.places[index] = written;
    file.placed[index] = true;
}

void PointProbeReader::bindColumns(FolderFile &file)
{
    if (file.bound)
        return;
    file.bound = true;
    const int precision = file.precision > 0 ? file.precision : m_precision;
    for (int column = 0; column < file.places.size(); ++column) {
        if (!file.placed.at(column))
            continue;
        for (int probe = 0; probe < m_probeCount; ++probe) {
            if (file.columnOf.at(probe) < 0 && samePosition(file.places.at(column), m_probes.at(probe), precision))
                file.columnOf[probe] = column;
        }
    }
}

void PointProbeReader::parseLine(FolderFile &file, std::string_view line)
{
    if (m_probeCount == 0)
        return;
    if (line.find('#') != std::string_view::npos) {
        readHeader(file, line);
        return;
    }
    std::string_view rest = line;
    double time = 0.0;
    if (!NumberText::read(nextWord(rest), time))
        return;
    bindColumns(file);
    const int components = m_components;
    if (!readCells(file, rest)) {
        m_components = components;
        return;
    }
    if (m_columns.isEmpty())
        m_columns = QVector<QVector<double>>((m_kept < 0 ? m_probeCount : 1) * m_components);
    if (!file.sampled) {
        file.sampled = true;
        startFolder(file, time);
    }
    appendSample(file, time, qint64(line.size()) + 1);
}

void PointProbeReader::startFolder(FolderFile &file, double time)
{
    const int count = m_times.size();
    if (count == 0)
        return;
    if (time < m_times.last()) {
        dropFrom(time);
        return;
    }
    // A run continued from its last time starts where the samples end; one
    // that starts later than the samples' own spacing leaves a stretch
    // nothing was recorded in.
    const double spacing = count >= 2 ? m_times.at(count - 1) - m_times.at(count - 2) : 0.0;
    if (count >= 2 && file.time - m_times.last() > 1.5 * spacing && file.time < time)
        appendNoValue(file.time);
}

void PointProbeReader::appendNoValue(double time)
{
    m_times.append(time);
    for (QVector<double> &column : m_columns)
        column.append(std::numeric_limits<double>::quiet_NaN());
    m_changed = true;
}

void PointProbeReader::reserveForUnread(qint64 lineBytes)
{
    // Sized once for the whole file rather than grown by doubling, which
    // would move every sample into fresh memory several times. A few per cent
    // over the estimate absorb longer lines; a file that still outgrows it
    // grows by a quarter.
    const qint64 estimate = m_fileUnread / std::max<qint64>(1, lineBytes);
    const qint64 size = m_times.size();
    const qint64 room = std::max(estimate + estimate / 32, size / 4) + 16;
    const int capacity = int(std::min<qint64>(size + room, std::numeric_limits<int>::max() / 2));
    const auto reserve = [capacity](QVector<double> &values) {
        const int had = values.size();
        values.reserve(capacity);
        // Each sample fills fresh memory: huge pages spare most first-touch faults.
        HugePages::advise(values.data() + had, size_t(capacity - had) * sizeof(double));
    };
    reserve(m_times);
    for (QVector<double> &column : m_columns)
        reserve(column);
}

void PointProbeReader::appendSample(const FolderFile &file, double time, qint64 lineBytes)
{
    if (!m_times.isEmpty() && time < m_times.last())
        dropFrom(time);
    if (m_times.size() == m_times.capacity())
        reserveForUnread(lineBytes);
    m_times.append(time);
    QVector<double> *columns = m_columns.data();
    const int series = m_kept < 0 ? m_probeCount : 1;
    for (int slot = 0; slot < series; ++slot) {
        // A probe the folder holds no column of has no value here.
        const int column = file.columnOf.at(m_kept < 0 ? slot : m_kept);
        const std::size_t first = std::size_t(m_kept < 0 ? column : 0) * std::size_t(m_components);
        for (int k = 0; k < m_components; ++k) {
            const double value = column >= 0 ? m_sample[first + std::size_t(k)]
                                             : std::numeric_limits<double>::quiet_NaN();
            columns[slot * m_components + k].append(value);
            widenRange(value);
        }
    }
    m_changed = true;
}

void PointProbeReader::widenRange(double value)
{
    if (std::isnan(value))
        return;
    m_minimum = m_hasRange ? std::min(m_minimum, value) : value;
    m_maximum = m_hasRange ? std::max(m_maximum, value) : value;
    m_hasRange = true;
}

void PointProbeReader::dropFrom(double time)
{
    const int keep = int(std::lower_bound(m_times.cbegin(), m_times.cend(), time) - m_times.cbegin());
    m_times.resize(keep);
    for (QVector<double> &column : m_columns)
        column.resize(keep);
    updateRange();
    ++m_generation;
}

void PointProbeReader::updateRange()
{
    m_minimum = 0.0;
    m_maximum = 0.0;
    m_hasRange = false;
    for (const QVector<double> &column : qAsConst(m_columns)) {
        for (double value : column)
            widenRange(value);
    }
}
