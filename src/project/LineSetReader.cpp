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

// The extensions of OpenFOAM's set writers, which end a set file's name.
const QStringList SetExtensions = {QStringLiteral("xy"),  QStringLiteral("csv"), QStringLiteral("dat"),
                                   QStringLiteral("raw"), QStringLiteral("gplt"), QStringLiteral("vtk"),
                                   QStringLiteral("agr")};

// The fields part of a set file's name: "alpha.air_alpha.water" of
// "line1_alpha.air_alpha.water.xy" for set "line1".
QString fieldsOfName(const QString &fileName, const QString &set)
{
    QString fields = fileName.mid(set.size() + 1);
    const int dot = fields.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && SetExtensions.contains(fields.mid(dot + 1)))
        fields.truncate(dot);
    return fields;
}

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

// The next word of \a rest between blanks, tabs or commas (a csv file's).
std::string_view nextCell(std::string_view &rest)
{
    std::size_t i = 0;
    while (i < rest.size() && isSeparator(rest[i]))
        ++i;
    std::size_t n = i;
    while (n < rest.size() && !isSeparator(rest[n]))
        ++n;
    const std::string_view word = rest.substr(i, n - i);
    rest.remove_prefix(n);
    return word;
}

// The column names of a header line ("distance,alpha.water,p_rgh", or
// "# x y z alpha.water"); empty when \a line holds a number first.
QStringList headerNames(std::string_view line)
{
    QStringList names;
    for (std::string_view word = nextCell(line); !word.empty(); word = nextCell(line)) {
        if (word == "#")
            continue;
        if (word.front() == '#')
            word.remove_prefix(1);
        double number = 0;
        if (names.isEmpty() && NumberText::read(word, number))
            return {};
        names.append(QString::fromUtf8(word.data(), int(word.size())));
    }
    return names;
}

} // namespace

int LineSetReader::waterColumn(const QString &fileName, const QString &set, int valueColumns,
                               const QStringList &known)
{
    const QStringList tokens = fieldsOfName(fileName, set).split(QLatin1Char('_'));
    const int count = tokens.size();
    // Each way of joining the tokens into fields, alpha.water one of them:
    // before[i][g], the first i tokens make g fields; after[i][g], the
    // tokens from i on.
    const auto indices = [&](bool byKnown, int columns) {
        const auto field = [&](int from, int to) {
            if (!byKnown)
                return true;
            QStringList parts;
            for (int i = from; i < to; ++i)
                parts.append(tokens.at(i));
            return known.contains(parts.join(QLatin1Char('_')));
        };
        std::vector<std::vector<char>> before(std::size_t(count) + 1, std::vector<char>(std::size_t(count) + 1, 0));
        std::vector<std::vector<char>> after(std::size_t(count) + 1, std::vector<char>(std::size_t(count) + 1, 0));
        before[0][0] = 1;
        for (int i = 1; i <= count; ++i) {
            for (int j = 0; j < i; ++j) {
                if (!field(j, i))
                    continue;
                for (int g = 0; g < count; ++g)
                    before[std::size_t(i)][std::size_t(g) + 1] |= before[std::size_t(j)][std::size_t(g)];
            }
        }
        after[std::size_t(count)][0] = 1;
        for (int i = count - 1; i >= 0; --i) {
            for (int j = i + 1; j <= count; ++j) {
                if (!field(i, j))
                    continue;
                for (int g = 0; g < count; ++g)
                    after[std::size_t(i)][std::size_t(g) + 1] |= after[std::size_t(j)][std::size_t(g)];
            }
        }
        QList<int> found;
        for (int at = 0; at < count; ++at) {
            if (tokens.at(at) != WaterFractionField)
                continue;
            for (int g = 0; g <= at; ++g) {
                for (int h = 0; h < count - at; ++h) {
                    const bool fits = before[std::size_t(at)][std::size_t(g)] && after[std::size_t(at) + 1][std::size_t(h)];
                    if (fits && (columns < 0 || g + 1 + h == columns) && !found.contains(g))
                        found.append(g);
                }
            }
        }
        return found;
    };
    // The names sampled tell the fields apart when they make up the name.
    QList<int> found = known.isEmpty() ? QList<int>() : indices(true, valueColumns);
    if (found.isEmpty())
        found = indices(false, valueColumns);
    return found.size() == 1 ? found.first() : -1;
}

void LineSetReader::readPoints(SetFile &file, const QByteArray &content, const RunLines::Run *run,
                               const RunLines::Line *recorded) const
{
    // Each row: the place (x y z, or one position), then the fields.
    std::vector<std::vector<double>> rows;
    QStringList header;
    const std::string_view text(content.constData(), std::size_t(content.size()));
    std::size_t start = 0;
    int precision = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::vector<double> numbers;
        std::string_view rest = line;
        for (std::string_view word = nextCell(rest); !word.empty(); word = nextCell(rest)) {
            double number = 0;
            if (!NumberText::read(word, number))
                break;
            numbers.push_back(number);
        }
        if (numbers.empty() && rows.empty() && header.isEmpty()) {
            header = headerNames(line);
            continue;
        }
        if (numbers.size() < 2)
            continue;
        std::string_view place = line;
        for (std::string_view word = nextCell(place); !word.empty(); word = nextCell(place))
            precision = std::max(precision, WrittenPlace::significantDigits(word));
        rows.push_back(std::move(numbers));
    }
    file.precision = precision;
    const int owner = file.owner;
    const QString set = owner >= 0 ? m_names.at(owner) : recorded ? recorded->name : QString();
    QStringList known = m_fieldNames;
    if (run)
        known += run->fields;
    // The axis the run sampled along, when its start was kept; else as listed now.
    const QString axis = recorded ? recorded->axis : owner >= 0 ? m_sets.at(owner).line.axis : QString();
    const bool declared = axis == QLatin1String("xyz");
    bool sameXY = rows.size() >= 2;
    bool four = !rows.empty();
    for (const std::vector<double> &row : rows) {
        four = four && row.size() >= 4;
        sameXY = sameXY && row.size() >= 4 && row[0] == rows[0][0] && row[1] == rows[0][1];
    }
    const int columns = rows.empty() ? -1 : int(rows.front().size());
    // The water's column among the values when the file has \a values of
    // them (-1: any count); for a set not listed, after the shortest name
    // before fields that tell it.
    const auto waterOf = [&](int values) {
        if (!set.isEmpty())
            return waterColumn(file.name, set, values, known);
        for (int cut = file.name.indexOf(QLatin1Char('_')); cut > 0; cut = file.name.indexOf(QLatin1Char('_'), cut + 1)) {
            const int k = waterColumn(file.name, file.name.left(cut), values, known);
            if (k >= 0)
                return k;
        }
        return -1;
    };
    const auto valuesAfter = [columns](int placeColumns) { return columns < 0 ? -1 : columns - placeColumns; };
    int placeColumns = 1;
    int column = -1;
    const int named = int(header.indexOf(WaterFractionField));
    if (named >= 0) {
        placeColumns = header.value(0) == QLatin1String("x") ? 3 : 1;
        column = named;
    } else {
        // Sampled along "xyz" a row starts with three coordinates, which
        // along a vertical line keep x and y; along another axis with one
        // position. Where the run's own axis is not known, the fields the
        // name joins and the count of columns tell which.
        if (recorded)
            placeColumns = declared ? 3 : 1;
        else if (declared)
            placeColumns = four ? 3 : 1;
        else if (sameXY && (waterOf(valuesAfter(3)) >= 0 || waterOf(valuesAfter(1)) < 0))
            placeColumns = 3;
        int k = waterOf(valuesAfter(placeColumns));
        // A name that fits no count of columns (another tool's file): by the name alone.
        if (k < 0)
            k = waterOf(-1);
        column = k < 0 ? -1 : placeColumns + k;
    }
    if (column < 0) {
        file.unknownColumns = !rows.empty();
        return;
    }
    const bool xyz = placeColumns == 3 && four;
    if (xyz) {
        file.recordsPlace = true;
        file.place = {rows[0][0], rows[0][1]};
        file.origin = 0.0;
    } else if (recorded) {
        // Where it stood and started as its run began.
        const bool vertical = recorded->start[0] == recorded->end[0] && recorded->start[1] == recorded->end[1];
        if (vertical) {
            file.recordsPlace = true;
            file.place = {recorded->start[0], recorded->start[1]};
            file.precision = 17;
        }
        file.origin = positionOrigin(recorded->axis, recorded->start[2]);
    }
    const std::size_t at = xyz ? 2 : 0;
    for (const std::vector<double> &row : rows) {
        if (row.size() <= std::size_t(column))
            continue;
        file.positions.append(row[at]);
        file.fractions.append(row[std::size_t(column)]);
    }
}

LineSetReader::FolderFiles LineSetReader::readFolder(const QString &folderName, double time) const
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
        if (file.complete) {
            // The line as the run that wrote the file started it.
            const RunLines::Run *run = m_runs.isEmpty()
                                           ? nullptr
                                           : RunLines::runOf(m_runs, time,
                                                             QFileInfo(file.path).lastModified().toMSecsSinceEpoch());
            QStringList recordedNames;
            if (run) {
                for (const RunLines::Line &line : run->lines)
                    recordedNames.append(line.name);
            }
            const RunLines::Line *recorded = run ? run->line(setOfFile(name, recordedNames)) : nullptr;
            readPoints(file, content, run, recorded);
        }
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
        const FolderFiles files = readFolder(folders.at(index).name, folders.at(index).time);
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
            if (file && file->unknownColumns) {
                ++set.reading.unknownColumns;
                addNoLevel(set, time);
            } else if (file && file->complete) {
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
    // Recorded places are heights; one position per point counts from
    // position 0, where its run started it when that is known.
    const double height = (std::isnan(file.origin) ? set.line.origin : file.origin) + waterLevel(positions, fractions);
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
