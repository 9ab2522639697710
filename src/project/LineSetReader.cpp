#include "LineSetReader.h"

#include "AppendedLinesReader.h"
#include "BoundedFile.h"
#include "NumberText.h"
#include "TextScan.h"
#include "TimeFolders.h"
#include "WrittenPlace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace TextScan;

namespace {

const QString WaterFractionField = QStringLiteral("alpha.water");
// What looking into a time folder, or opening one of its files, costs next
// to the bytes read, so that a budget also bounds a slice of many small files.
constexpr qint64 FolderCost = 4096;

} // namespace

LineSetReader::LineSetReader(const QString &lineFolder, const QList<Line> &lines, std::optional<double> stillWater)
    : m_folder(lineFolder)
    , m_stillWater(stillWater)
{
    for (const Line &line : lines) {
        m_names.append(line.name);
        SetSeries set;
        set.line = line;
        m_sets.append(emptySeries(set));
    }
}

namespace {

QList<LineSetReader::Line> linesAtHeightZero(const QStringList &setNames)
{
    QList<LineSetReader::Line> lines;
    for (const QString &name : setNames)
        lines.append({name, 0.0, QString(), std::nullopt});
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
    empty.line = set.line;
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
        if (s.line.name == set)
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

namespace {

// A file of one set: "<set>_<fields>.xy", alpha.water among the fields.
bool isWaterFile(const QString &fileName)
{
    return fileName.indexOf(QLatin1Char('_') + WaterFractionField) > 0;
}

// The numbers of one line of a set file, up to \a most.
int readNumbers(std::string_view line, double *numbers, int most)
{
    int count = 0;
    for (std::string_view word = nextWord(line); !word.empty() && count < most; word = nextWord(line)) {
        if (!NumberText::read(word, numbers[count]))
            break;
        ++count;
    }
    return count;
}

} // namespace

void LineSetReader::readPoints(SetFile &file, const QByteArray &content) const
{
    // Each row: the place (x y z, or one position), then the fields.
    constexpr int Most = 4;
    std::vector<std::array<double, Most>> rows;
    std::vector<int> counts;
    const std::string_view text(content.constData(), std::size_t(content.size()));
    std::size_t start = 0;
    int precision = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::array<double, Most> numbers{};
        const int count = readNumbers(line, numbers.data(), Most);
        if (count < 2)
            continue;
        for (std::string_view rest = line, word = nextWord(rest); !word.empty(); word = nextWord(rest))
            precision = std::max(precision, WrittenPlace::significantDigits(word));
        rows.push_back(numbers);
        counts.push_back(count);
    }
    file.precision = precision;
    // Sampled along "xyz" a row starts with three coordinates, which along a
    // vertical line keep x and y; along another axis with one position.
    const int owner = file.owner;
    const bool declared = owner >= 0 && m_sets.at(owner).line.axis == QLatin1String("xyz");
    bool xyz = !rows.empty();
    for (std::size_t i = 0; xyz && i < rows.size(); ++i)
        xyz = counts[i] >= 4 && (declared || (rows[i][0] == rows[0][0] && rows[i][1] == rows[0][1]));
    // One point alone says nothing of an axis the list does not declare.
    xyz = xyz && (declared || rows.size() >= 2);
    file.recordsPlace = xyz;
    if (xyz)
        file.place = {rows[0][0], rows[0][1]};
    const int at = xyz ? 2 : 0;
    for (const std::array<double, Most> &row : rows) {
        file.positions.append(row[std::size_t(at)]);
        file.fractions.append(row[std::size_t(at) + 1]);
    }
}

LineSetReader::FolderFiles LineSetReader::readFolder(const QString &folderName) const
{
    FolderFiles files;
    const QString folder = m_folder + QLatin1Char('/') + folderName;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        if (!isWaterFile(name))
            continue;
        SetFile file;
        file.name = name;
        file.path = folder + QLatin1Char('/') + name;
        file.owner = int(m_names.indexOf(setOfFile(name, m_names)));
        QByteArray content;
        // A set's file holds a few lines per point of the set; one larger
        // than a line may be is not a set's file.
        const BoundedFile::Outcome read = BoundedFile::read(file.path, AppendedLinesReader::DefaultLineLimit, content);
        file.tooLarge = read.fault == BoundedFile::Fault::TooLarge;
        file.bytes = content.size();
        // A file still being written ends without its line break; one
        // OpenFOAM found no point of stays empty.
        file.complete = !file.tooLarge && content.endsWith('\n');
        file.empty = !file.tooLarge && content.isEmpty();
        if (file.complete)
            readPoints(file, content);
        files.push_back(std::move(file));
    }
    return files;
}

bool LineSetReader::atPlaceOf(const SetFile &file, const Line &line)
{
    return file.recordsPlace && line.place
           && WrittenPlace::sameCoordinate(file.place[0], (*line.place)[0], file.precision)
           && WrittenPlace::sameCoordinate(file.place[1], (*line.place)[1], file.precision);
}

const LineSetReader::SetFile *LineSetReader::fileFor(int index, const FolderFiles &files, bool later,
                                                      bool &wait) const
{
    wait = false;
    const Line &line = m_sets.at(index).line;
    const SetFile *own = nullptr;
    for (const SetFile &file : files) {
        if (file.owner == index)
            own = &file;
    }
    // Its own file may still be written while no later folder exists.
    if (!later && (!own || (!own->complete && !own->tooLarge))) {
        wait = true;
        return nullptr;
    }
    if (own && (!own->recordsPlace || !line.place || atPlaceOf(*own, line)))
        return own;
    // A file of a line not listed, or listed elsewhere now, at this line's place.
    for (const SetFile &file : files) {
        const bool ownersOwn = file.owner >= 0 && atPlaceOf(file, m_sets.at(file.owner).line);
        if (&file != own && file.complete && !ownersOwn && atPlaceOf(file, line))
            return &file;
    }
    return own && own->complete && own->recordsPlace ? nullptr : own;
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

    int first = folders.size();
    for (const SetSeries &set : qAsConst(m_sets))
        first = std::min(first, set.nextFolder);
    qint64 spent = 0;
    for (int index = first; index < folders.size(); ++index) {
        if (maxBytes >= 0 && spent >= maxBytes) {
            m_hasUnread = true;
            break;
        }
        // Each folder is listed and read once per update, for every set.
        const FolderFiles files = readFolder(folders.at(index).name);
        spent += FolderCost;
        for (const SetFile &file : files)
            spent += FolderCost + file.bytes;
        const bool later = index + 1 < folders.size();
        const double time = folders.at(index).time;
        for (int k = 0; k < m_sets.size(); ++k) {
            SetSeries &set = m_sets[k];
            if (set.nextFolder != index)
                continue;
            bool wait = false;
            const SetFile *file = fileFor(k, files, later, wait);
            const SetFile *own = nullptr;
            for (const SetFile &candidate : files)
                own = candidate.owner == k ? &candidate : own;
            set.reading.lastEmpty = !later && own && own->empty;
            if (wait)
                continue;
            ++set.nextFolder;
            if (std::isnan(set.reading.firstTime))
                set.reading.firstTime = time;
            if (file && file->tooLarge) {
                m_skippedFiles.append(file->path);
                continue;
            }
            if (!file && own && own->complete)
                ++set.reading.elsewhere;
            if (file && file->complete) {
                addSample(set, time, *file);
                if (index == 0)
                    m_firstFolderStamps.insert(file->path, fileStamp(file->path));
            } else {
                if (file && file->empty)
                    ++set.reading.files;
                addNoLevel(set, time);
            }
        }
    }
    return m_changed;
}

void LineSetReader::addSample(SetSeries &set, double time, const SetFile &file)
{
    const QVector<double> &positions = file.positions;
    const QVector<double> &fractions = file.fractions;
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
    // Recorded places are heights; one position per point counts from position 0.
    const double height = (file.recordsPlace ? 0.0 : set.line.origin) + waterLevel(positions, fractions);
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
