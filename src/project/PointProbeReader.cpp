#include "PointProbeReader.h"

#include "HugePages.h"
#include "NumberText.h"
#include "TextScan.h"
#include "TimeFolders.h"

#include <QDir>
#include <QtEndian>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace TextScan;

PointProbeReader::PointProbeReader(const QString &probesFolder, const QString &fieldFile, int probeCount,
                                   qint64 lineLimit)
    : m_folder(probesFolder)
    , m_fieldFile(fieldFile)
    , m_probeCount(std::max(0, probeCount))
    , m_lineLimit(lineLimit)
{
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
        m_files.push_back({name, AppendedLinesReader(m_folder + QLatin1Char('/') + name + QLatin1Char('/') + m_fieldFile,
                                                       m_lineLimit)});
    }
    if (!readFolders(maxBytes)) {
        clearSeries();
        for (FolderFile &file : m_files)
            file.lines.reset();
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
                        [this](std::string_view line) {
                            m_fileUnread -= qint64(line.size()) + 1;
                            if (!m_restartSeen)
                                parseLine(line);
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
    m_notFound.clear();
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

bool PointProbeReader::readCells(std::string_view line)
{
    // Blanks separate the columns except inside a vector's brackets; the
    // column width follows the write precision, so no fixed count of blanks.
    // One pass, as these files are mostly numbers and may reach hundreds of MB.
    m_sample.clear();
    const char *p = line.data();
    const char *end = p + line.size();
    int cells = 0;
    while ((p = skipBlanks(p, end)) < end) {
        if (cells == m_probeCount)
            return false;
        const bool vector = *p == '(';
        if (m_components == 0)
            m_components = vector ? 3 : 1;
        if (vector != (m_components == 3))
            return false;
        // The cells of probes not kept are only stepped over.
        const bool kept = m_kept < 0 || cells == m_kept;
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
    return cells == m_probeCount;
}

void PointProbeReader::readHeader(std::string_view line)
{
    // "# Probe 2 (0.3 0.02 0.0073)  # Not Found"
    std::string_view rest = line;
    if (nextWord(rest) != "#" || nextWord(rest) != "Probe" || rest.find("Not Found") == std::string_view::npos)
        return;
    double probe = -1;
    if (NumberText::read(nextWord(rest), probe) && probe >= 0 && probe < m_probeCount)
        m_notFound.insert(int(probe));
}

void PointProbeReader::parseLine(std::string_view line)
{
    if (m_probeCount == 0)
        return;
    if (line.find('#') != std::string_view::npos) {
        readHeader(line);
        return;
    }
    std::string_view rest = line;
    double time = 0.0;
    if (!NumberText::read(nextWord(rest), time))
        return;
    const int components = m_components;
    if (!readCells(rest)) {
        m_components = components;
        return;
    }
    if (m_columns.isEmpty())
        m_columns = QVector<QVector<double>>((m_kept < 0 ? m_probeCount : 1) * m_components);
    appendSample(time, qint64(line.size()) + 1);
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

void PointProbeReader::appendSample(double time, qint64 lineBytes)
{
    if (!m_times.isEmpty() && time < m_times.last())
        dropFrom(time);
    if (m_times.size() == m_times.capacity())
        reserveForUnread(lineBytes);
    m_times.append(time);
    QVector<double> *columns = m_columns.data();
    for (int k = 0; k < m_columns.size(); ++k) {
        const double value = m_sample[std::size_t(k)];
        columns[k].append(value);
        widenRange(value);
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
