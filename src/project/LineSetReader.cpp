#include "LineSetReader.h"

#include "AppendedLinesReader.h"
#include "BoundedFile.h"
#include "NumberText.h"
#include "TextScan.h"
#include "TimeFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

using namespace TextScan;

namespace {

const QString WaterFractionField = QStringLiteral("alpha.water");
// What looking into a time folder costs next to the bytes of its files, so
// that a budget also bounds a slice of many small folders.
constexpr qint64 FolderCost = 4096;

} // namespace

LineSetReader::LineSetReader(const QString &lineFolder, const QList<Line> &lines, std::optional<double> stillWater)
    : m_folder(lineFolder)
    , m_stillWater(stillWater)
{
    for (const Line &line : lines) {
        m_names.append(line.name);
        SetSeries set;
        set.name = line.name;
        set.origin = line.origin;
        m_sets.append(emptySeries(set));
    }
}

namespace {

QList<LineSetReader::Line> linesAtHeightZero(const QStringList &setNames)
{
    QList<LineSetReader::Line> lines;
    for (const QString &name : setNames)
        lines.append({name, 0.0});
    return lines;
}

} // namespace

LineSetReader::LineSetReader(const QString &lineFolder, const QStringList &setNames)
    : LineSetReader(lineFolder, linesAtHeightZero(setNames))
{
}

LineSetReader::SetSeries LineSetReader::emptySeries(const SetSeries &set) const
{
    SetSeries empty;
    empty.name = set.name;
    empty.origin = set.origin;
    empty.hasReference = m_stillWater.has_value();
    empty.reference = m_stillWater.value_or(0.0);
    return empty;
}

ChartSeries LineSetReader::freeSurface(const QString &set) const
{
    return series(set);
}

const LineSetReader::SetSeries *LineSetReader::setNamed(const QString &set) const
{
    for (const SetSeries &s : m_sets) {
        if (s.name == set)
            return &s;
    }
    return nullptr;
}

const ChartSeries &LineSetReader::series(const QString &set) const
{
    static const ChartSeries none;
    const SetSeries *s = setNamed(set);
    return s ? s->levels : none;
}

namespace {

// The written points in their order along the line; a parallel run may
// write a processor's points after another's.
QVector<std::pair<double, double>> alongTheLine(const QVector<double> &positions, const QVector<double> &fractions)
{
    QVector<std::pair<double, double>> points;
    const int count = std::min(positions.size(), fractions.size());
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.append({positions.at(i), fractions.at(i)});
    std::stable_sort(points.begin(), points.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    return points;
}

} // namespace

double LineSetReader::calculateVOF(const QVector<double> &positions, const QVector<double> &fractions)
{
    const QVector<std::pair<double, double>> points = alongTheLine(positions, fractions);
    double depth = 0.0;
    for (int k = 0; k + 1 < points.size(); ++k) {
        const double length = points.at(k + 1).first - points.at(k).first;
        depth += 0.5 * (points.at(k).second + points.at(k + 1).second) * length;
    }
    return depth;
}

double LineSetReader::waterLevel(const QVector<double> &positions, const QVector<double> &fractions)
{
    const int count = std::min(positions.size(), fractions.size());
    if (count == 0)
        return 0.0;
    const double first = *std::min_element(positions.cbegin(), positions.cbegin() + count);
    return first + calculateVOF(positions, fractions);
}

double LineSetReader::positionOrigin(const QString &axis, double startZ)
{
    return axis == QLatin1String("z") ? 0.0 : startZ;
}

LineSetReader::Gap LineSetReader::wideGap(const QVector<double> &positions)
{
    QVector<double> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    QVector<double> spacings;
    Gap widest;
    for (int k = 0; k + 1 < sorted.size(); ++k) {
        const double spacing = sorted.at(k + 1) - sorted.at(k);
        if (spacing <= 0.0)
            continue;
        spacings.append(spacing);
        if (spacing > widest.to - widest.from)
            widest = {sorted.at(k), sorted.at(k + 1)};
    }
    if (spacings.size() < 2)
        return {};
    std::nth_element(spacings.begin(), spacings.begin() + spacings.size() / 2, spacings.end());
    const double usual = spacings.at(spacings.size() / 2);
    return widest.to - widest.from > WideGapSpacings * usual ? widest : Gap();
}

LineSetReader::Reading LineSetReader::reading(const QString &set) const
{
    const SetSeries *s = setNamed(set);
    return s ? s->reading : Reading();
}

LineSetReader::Gap LineSetReader::gap(const QString &set) const
{
    const SetSeries *s = setNamed(set);
    return s ? s->gap : Gap();
}

QString LineSetReader::setOfFile(const QString &fileName, const QStringList &setNames)
{
    QString found;
    for (const QString &name : setNames) {
        const QString prefix = name + QLatin1Char('_');
        if (name.size() > found.size() && fileName.startsWith(prefix)
            && fileName.indexOf(WaterFractionField, prefix.size()) >= 0)
            found = name;
    }
    return found;
}

void LineSetReader::clearSeries()
{
    for (SetSeries &set : m_sets)
        set = emptySeries(set);
    m_firstFolderStamps.clear();
    m_minimum = 0.0;
    m_maximum = 0.0;
    m_hasRange = false;
    m_skippedFiles.clear();
    ++m_generation;
    m_changed = true;
}

QString LineSetReader::fileStamp(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    return QString::number(info.size()) + QLatin1Char(' ')
           + QString::number(info.lastModified().toMSecsSinceEpoch());
}

bool LineSetReader::sameFoldersAsBefore(const QStringList &names) const
{
    int read = 0;
    for (const SetSeries &set : m_sets)
        read = std::max(read, set.nextFolder);
    if (names.size() < read)
        return false;
    for (int i = 0; i < read; ++i) {
        if (names.at(i) != m_folderNames.at(i))
            return false;
    }
    for (auto it = m_firstFolderStamps.cbegin(); it != m_firstFolderStamps.cend(); ++it) {
        if (fileStamp(it.key()) != it.value())
            return false;
    }
    return true;
}

QHash<QString, QString> LineSetReader::setFiles(const QString &folderName) const
{
    QHash<QString, QString> files;
    const QStringList names = QDir(m_folder + QLatin1Char('/') + folderName).entryList(QDir::Files);
    for (const QString &name : names) {
        const QString set = setOfFile(name, m_names);
        if (!set.isEmpty())
            files.insert(set, name);
    }
    return files;
}

bool LineSetReader::update(qint64 maxBytes)
{
    m_changed = false;
    m_hasUnread = false;
    const QList<TimeFolder> folders = listTimeFolders(m_folder);
    QStringList names;
    for (const TimeFolder &folder : folders)
        names.append(folder.name);
    if (!sameFoldersAsBefore(names))
        clearSeries();
    m_folderNames = names;

    QHash<int, QHash<QString, QString>> filesOf; // listed once per folder and update
    qint64 spent = 0;
    for (SetSeries &set : m_sets) {
        while (set.nextFolder < folders.size()) {
            if (maxBytes >= 0 && spent >= maxBytes) {
                m_hasUnread = true;
                break;
            }
            const int index = set.nextFolder;
            const bool later = index + 1 < folders.size();
            if (!filesOf.contains(index))
                filesOf.insert(index, setFiles(folders.at(index).name));
            const QString fileName = filesOf.value(index).value(set.name);
            QByteArray content;
            const QString path = m_folder + QLatin1Char('/') + folders.at(index).name + QLatin1Char('/') + fileName;
            spent += FolderCost;
            if (!fileName.isEmpty()) {
                // A set's file holds a few lines per point of the set; one
                // larger than a line may be is not a set's file.
                const BoundedFile::Outcome read =
                    BoundedFile::read(path, AppendedLinesReader::DefaultLineLimit, content);
                if (read.fault == BoundedFile::Fault::TooLarge) {
                    m_skippedFiles.append(path);
                    ++set.nextFolder;
                    continue;
                }
                spent += content.size();
            }
            // A file still being written ends without its line break; one
            // OpenFOAM found no point of stays empty.
            const bool complete = content.endsWith('\n');
            set.reading.lastEmpty = !later && !fileName.isEmpty() && content.isEmpty();
            if (!complete && !later)
                break;
            if (complete) {
                addSample(set, folders.at(index).time, content);
                if (index == 0)
                    m_firstFolderStamps.insert(path, fileStamp(path));
            } else {
                if (!fileName.isEmpty() && content.isEmpty())
                    ++set.reading.files;
                addNoLevel(set, folders.at(index).time);
            }
            ++set.nextFolder;
        }
    }
    return m_changed;
}

void LineSetReader::addSample(SetSeries &set, double time, const QByteArray &content)
{
    QVector<double> positions;
    QVector<double> fractions;
    const std::string_view text(content.constData(), std::size_t(content.size()));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view rest = text.substr(start, end - start);
        start = end + 1;
        if (!rest.empty() && rest.back() == '\r')
            rest.remove_suffix(1);
        const std::string_view position = nextWord(rest);
        const std::string_view fraction = nextWord(rest);
        if (fraction.empty())
            continue;
        positions.append(NumberText::toDouble(position));
        fractions.append(NumberText::toDouble(fraction));
    }
    ++set.reading.files;
    if (positions.isEmpty()) {
        addNoLevel(set, time);
        return;
    }
    ++set.reading.withPoints;
    if (set.gap.isEmpty())
        set.gap = wideGap(positions);
    const QVector<std::pair<double, double>> points = alongTheLine(positions, fractions);
    set.reading.topFraction = points.last().second;
    const bool underWater = points.last().second > WaterFraction;
    const bool aboveWater = points.first().second < WaterFraction;
    set.reading.underWater += underWater ? 1 : 0;
    // The level of a line under water, or above it, is only where it ends.
    if (underWater || aboveWater) {
        addNoLevel(set, time);
        return;
    }
    ++set.reading.crossing;
    const double height = set.origin + waterLevel(positions, fractions);
    if (!set.hasReference) {
        set.hasReference = true;
        set.reference = height;
    }
    const double level = height - set.reference;
    set.levels.append(time, level);
    m_minimum = m_hasRange ? std::min(m_minimum, level) : level;
    m_maximum = m_hasRange ? std::max(m_maximum, level) : level;
    m_hasRange = true;
    m_changed = true;
}

void LineSetReader::addNoLevel(SetSeries &set, double time)
{
    // Before the set's first level there is nothing to keep apart.
    if (set.levels.isEmpty())
        return;
    set.levels.append(time, std::numeric_limits<double>::quiet_NaN());
    m_changed = true;
}
