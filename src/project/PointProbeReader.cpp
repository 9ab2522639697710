#include "PointProbeReader.h"

#include "TextScan.h"
#include "TimeFolders.h"

#include <QDir>

#include <algorithm>

using namespace TextScan;

PointProbeReader::PointProbeReader(const QString &probesFolder, const QString &fieldFile, int probeCount)
    : m_folder(probesFolder)
    , m_fieldFile(fieldFile)
    , m_probeCount(std::max(0, probeCount))
{
}

QVector<double> PointProbeReader::values(int probe, int component) const
{
    if (probe < 0 || probe >= m_probeCount || component < 0 || component >= m_components)
        return {};
    return m_columns.value(probe * m_components + component);
}

bool PointProbeReader::update()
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
        m_files.push_back({name, AppendedLinesReader(m_folder + QLatin1Char('/') + name + QLatin1Char('/') + m_fieldFile)});
    }
    if (!readFolders()) {
        clearSeries();
        for (FolderFile &file : m_files)
            file.lines.reset();
        readFolders();
    }
    return m_changed;
}

bool PointProbeReader::readFolders()
{
    // Samples must arrive in folder order: when any file starts again, the
    // caller reads them all again rather than mixing old and new samples.
    m_restartSeen = false;
    for (FolderFile &file : m_files) {
        file.lines.read([this] { m_restartSeen = true; },
                        [this](std::string_view line) {
                            if (!m_restartSeen)
                                parseLine(line);
                        });
        if (m_restartSeen)
            return false;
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
    ++m_generation;
    m_changed = true;
}

bool PointProbeReader::splitCells(std::string_view line)
{
    // Blanks separate the columns except inside a vector's brackets; the
    // column width follows the write precision, so no fixed count of blanks.
    m_cells.clear();
    const std::size_t wanted = std::size_t(m_probeCount) + 1;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size())
            break;
        const std::size_t start = i;
        int depth = 0;
        for (; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            else if (depth <= 0 && isBlank(c))
                break;
        }
        if (m_cells.size() == wanted)
            return false;
        m_cells.push_back(line.substr(start, i - start));
    }
    return m_cells.size() == wanted;
}

void PointProbeReader::parseLine(std::string_view line)
{
    if (m_probeCount == 0 || line.find('#') != std::string_view::npos || !splitCells(line))
        return;
    double time = 0.0;
    if (!toNumber(m_cells.front(), time))
        return;
    const int components = m_cells[1].front() == '(' ? 3 : 1;
    if (m_components != 0 && components != m_components)
        return;

    m_sample.clear();
    for (std::size_t c = 1; c < m_cells.size(); ++c) {
        std::string_view cell = m_cells[c];
        const bool vector = cell.front() == '(';
        if (vector != (components == 3))
            return;
        if (!vector) {
            m_sample.push_back(numberOrZero(cell));
            continue;
        }
        cell.remove_prefix(1);
        if (!cell.empty() && cell.back() == ')')
            cell.remove_suffix(1);
        for (int k = 0; k < 3; ++k)
            m_sample.push_back(numberOrZero(nextWord(cell)));
    }
    if (m_components == 0) {
        m_components = components;
        m_columns = QVector<QVector<double>>(m_probeCount * components);
    }
    appendSample(time);
}

void PointProbeReader::appendSample(double time)
{
    if (!m_times.isEmpty() && time < m_times.last())
        dropFrom(time);
    const bool first = m_times.isEmpty();
    m_times.append(time);
    for (int k = 0; k < m_columns.size(); ++k) {
        const double value = m_sample[std::size_t(k)];
        m_columns[k].append(value);
        if (first && k == 0) {
            m_minimum = value;
            m_maximum = value;
        } else {
            m_minimum = std::min(m_minimum, value);
            m_maximum = std::max(m_maximum, value);
        }
    }
    m_changed = true;
}

void PointProbeReader::dropFrom(double time)
{
    const int keep = int(std::lower_bound(m_times.cbegin(), m_times.cend(), time) - m_times.cbegin());
    m_times.resize(keep);
    for (QVector<double> &column : m_columns)
        column.resize(keep);
    updateRange();
}

void PointProbeReader::updateRange()
{
    m_minimum = 0.0;
    m_maximum = 0.0;
    bool first = true;
    for (const QVector<double> &column : qAsConst(m_columns)) {
        for (double value : column) {
            m_minimum = first ? value : std::min(m_minimum, value);
            m_maximum = first ? value : std::max(m_maximum, value);
            first = false;
        }
    }
}
