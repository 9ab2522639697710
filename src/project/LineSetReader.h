#pragma once

#include "ChartSeries.h"
#include "RunLines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>

#include <array>
#include <optional>
#include <vector>

/// The free-surface series of the line probes, read from the sets function
/// object's output ("postProcessing/line") as the solver writes it.
///
/// Each output time has its own folder, read in the order of the values of
/// the folders' own names (other names are skipped). In a folder, the file of
/// a set is the one whose name starts with the set's name and "_" and holds
/// "alpha.water" ("line1_alpha.water_p_rgh.xy"); where several set names fit,
/// the longest wins, so "line_2" is not taken for "line". Each line of the
/// file holds the point's place, then one column per field, separated by
/// blanks, tabs or commas: sampled with "axis xyz" the place is the point's
/// x, y and z, as the run recorded it; along another axis one position (a
/// height for "axis z", the distance from the start for "distance").
/// OpenFOAM writes a set's scalar fields into one file, their names joined
/// by "_" in the file's name in the order of its columns
/// ("line1_alpha.air_alpha.water.xy"): the water fraction's column is found
/// by its name there (or in a header line naming the columns, as a csv
/// file has one), never by its position; where a field's own name holds "_"
/// ("p_rgh"), the names the function object samples (setFieldNames) and
/// the number of columns tell them apart.
///
/// A line is matched to its files by the places its runs recorded, as
/// point probes are (PointProbeReader): a file that records its points'
/// places counts for a line of the list only where they stand at the
/// line's x and y, compared at the precision the file was written with
/// (WrittenPlace); a line moved since is thus a new series, its earlier
/// folders without a level. Where its own file stands elsewhere, the file
/// of a line no longer listed (or listed elsewhere now) at its place is its
/// own. A file that records no places (another axis) takes the place, axis
/// and start its line had when the run that wrote it began, as the window
/// kept them (setRuns, RunLines): a line moved since is a new series
/// there too, and a start saved since changes no level. A file no record
/// covers (a run this window did not start) is the line's by name alone.
///
/// From the points the height the water reaches is worked out (waterLevel):
/// the lowest point written plus the water along the line (calculateVOF);
/// in a file that records places the points' own heights give it, so a
/// page saved since the run changes nothing. A file of one position per
/// point counts from the height of the line's position 0 as its run
/// recorded it, else as listed (Line::origin). A set's series holds, at
/// each folder's time, that height
/// less the still-water level when one was given; otherwise less the height
/// of the set's first level (its first sample then reads 0). OpenFOAM
/// leaves out the points it finds in no cell (inside an obstacle, or a band
/// of a line on a processor boundary), so the file's positions, not their
/// count, give the level; the first wide gap of each set is kept (gap) for
/// the chart to tell.
///
/// A level is only told where the surface lies on the line: its lowest
/// point written in water (a water fraction of 0.5 or more) and its highest
/// in air (0.5 or less). A folder that gives a set no level (no file at its
/// place, a file empty because OpenFOAM found no point of the line, or the
/// line wholly under water or above it) adds a sample of no value (NaN)
/// once the set has a level, so that a chart never joins the levels on
/// either side; what the files said is kept (Reading) for the chart to tell
/// why it has none, and since when.
///
/// A folder counts for a set once the set's file there is complete (present
/// and ending with a line break), or once a later folder exists; until then
/// it is looked at again by each update. Folders are read once, so an update
/// costs what the new folders cost. When a folder read before disappears, or
/// a file read in the first folder changes (the case was cleaned and run
/// again), the series start again. Lives on the thread that calls it.
class LineSetReader
{
public:
    /// A line probe as the list has it today.
    struct Line
    {
        QString name;
        /// The height (z) of position 0 of a file that records no places.
        double origin = 0.0;
        /// The axis it is sampled along: "xyz" files record each point's place.
        QString axis;
        /// x and y of a vertical line; none for another, which is matched by name alone.
        std::optional<std::array<double, 2>> place;
    };
    /// \a lines are the line probes listed in controlDict; with
    /// \a stillWater their levels are measured from that height.
    LineSetReader(const QString &lineFolder, const QList<Line> &lines,
                  std::optional<double> stillWater = std::nullopt);
    /// Lines whose position 0 is at height 0, each measured from its first level.
    LineSetReader(const QString &lineFolder, const QStringList &setNames);

    /// The lines each run sampled as it started (RunLines::read), for the
    /// files that record no places; given before the first update.
    void setRuns(const QList<RunLines::Run> &runs) { m_runs = runs; }
    /// The fields the function object samples, given before the first update:
    /// they tell a file name's fields apart where a name holds "_".
    void setFieldNames(const QStringList &names) { m_fieldNames = names; }
    /// Which of the value columns of the file \a fileName of set \a set holds
    /// the water fraction, told by the fields its name joins: 0 for the
    /// first. \a valueColumns, when not negative, is how many the file has;
    /// \a known the names of the fields sampled (none: any). -1 when the
    /// name does not tell (no water fraction in it, or more than one way to
    /// read it).
    static int waterColumn(const QString &fileName, const QString &set, int valueColumns,
                           const QStringList &known = QStringList());

    /// Reads the folders not read yet, or those of them that \a maxBytes
    /// bytes cover when it is not negative (each folder and each file
    /// counts a few kB besides the bytes read). True when a series changed.
    bool update(qint64 maxBytes = -1);
    /// The last update left folders it had seen for a later one.
    bool hasUnread() const { return m_hasUnread; }
    /// Set files larger than AppendedLinesReader::DefaultLineLimit, which
    /// were left out.
    QStringList skippedFiles() const { return m_skippedFiles; }

    QStringList setNames() const { return m_names; }
    /// The height the levels are measured from; none when each set's first
    /// level is its own reference.
    std::optional<double> stillWater() const { return m_stillWater; }
    /// x time, y level of set \a set above the still water (or its first level).
    ChartSeries freeSurface(const QString &set) const;
    /// The same without a copy, valid until the next update; empty for a set not listed.
    const ChartSeries &series(const QString &set) const;
    /// The smallest and largest level over all sets, so that the charts of
    /// different sets share one scale; 0 and 0 when empty.
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

    /// Counts the times the series were emptied; see RunLogReader::generation.
    int generation() const { return m_generation; }

    /// A stretch of a line with no point written, from \a from to \a to
    /// along the line (m); empty when \a to is not above \a from.
    struct Gap {
        double from = 0.0;
        double to = 0.0;
        bool isEmpty() const { return !(to > from); }
    };
    /// A gap counts when it is wider than this many of the line's usual
    /// spacings (the median of its written ones).
    static constexpr double WideGapSpacings = 4.0;

    /// The water depth along a line: the water fraction integrated over the
    /// positions the file holds, in their order along the line, each pair of
    /// neighbours joined by a straight line (trapezoids), so missing or uneven
    /// points count for the length they leave. 0 with fewer than two
    /// positions, or when no two positions differ; the pairs beyond the
    /// shorter list are ignored.
    static double calculateVOF(const QVector<double> &positions, const QVector<double> &fractions);
    /// Where along the line the water reaches: the first position written
    /// plus calculateVOF. A line starting in an obstacle (its first points
    /// left out) or above the floor is thereby measured from its position 0,
    /// not from the water's; 0 without positions.
    static double waterLevel(const QVector<double> &positions, const QVector<double> &fractions);
    /// The height of position 0 of a vertical line starting at height
    /// \a startZ whose positions are written along \a axis: a "z" axis gives
    /// heights, the others ("distance") the distance from the start.
    static double positionOrigin(const QString &axis, double startZ);
    /// The widest stretch between neighbouring \a positions when it is wider
    /// than WideGapSpacings usual spacings; empty otherwise.
    static Gap wideGap(const QVector<double> &positions);
    /// The first wide gap of \a set in the files read; empty when none had one.
    Gap gap(const QString &set) const;

    /// What the files of a set held, as read so far.
    struct Reading {
        int files = 0;      ///< complete files read (an empty one included)
        int withPoints = 0; ///< of them, those holding a point
        int crossing = 0;   ///< of them, those whose line crosses the surface
        int underWater = 0; ///< of them, those whose highest point was in water
        double topFraction = 0.0; ///< the water fraction at the highest point of the last of these
        bool lastEmpty = false; ///< the newest folder's file is there but empty so far
        /// The time of the first folder read for the set, NaN before any:
        /// where its first level comes later, the chart says since when.
        double firstTime = std::numeric_limits<double>::quiet_NaN();
        /// Folders whose file of the set's name recorded another place (the
        /// line was moved since), and no file stood at its own.
        int elsewhere = 0;
        /// Files whose name and header do not tell which column holds the
        /// water fraction: read for no level.
        int unknownColumns = 0;

        /// OpenFOAM found no point of the line: every file of it is empty.
        bool noPoint() const { return withPoints == 0 && (files > 0 || lastEmpty); }
    };
    Reading reading(const QString &set) const;
    /// The water fraction between water and air.
    static constexpr double WaterFraction = 0.5;
    /// The set of \a setNames whose file \a fileName is, or an empty text.
    static QString setOfFile(const QString &fileName, const QStringList &setNames);

private:
    struct SetSeries
    {
        Line line;
        ChartSeries levels;
        bool hasReference = false;
        double reference = 0.0;
        int nextFolder = 0; ///< position in m_folderNames of the first folder not read for this set
        Gap gap;
        Reading reading;
    };

    /// One set file of a time folder, as read.
    struct SetFile
    {
        QString name;
        QString path;
        int owner = -1;          ///< the listed set it is named after, -1 for none
        bool complete = false;   ///< present and ending with a line break
        bool empty = false;      ///< present and empty
        bool tooLarge = false;
        qint64 bytes = 0;
        bool recordsPlace = false; ///< its points' x and y are known (written, or kept at its run's start)
        std::array<double, 2> place{}; ///< x and y of its points, when known
        int precision = 0;       ///< the digits its place was written with, at least
        /// The height its positions count from; NaN: the listed line's origin.
        double origin = std::numeric_limits<double>::quiet_NaN();
        bool unknownColumns = false; ///< no column told as the water fraction's
        QVector<double> positions;
        QVector<double> fractions;
    };
    /// The set files of one time folder.
    using FolderFiles = std::vector<SetFile>;

    /// The set listed as \a set; null when none is.
    const SetSeries *setNamed(const QString &set) const;
    /// The empty series of \a set, measured from the still water when there is one.
    SetSeries emptySeries(const SetSeries &set) const;
    void clearSeries();
    /// False when a folder read before is gone or a file of the first folder changed.
    bool sameFoldersAsBefore(const QStringList &names) const;
    /// Reads the set files of time folder \a folderName, of time \a time.
    FolderFiles readFolder(const QString &folderName, double time) const;
    /// Reads the numbers of a set file into its positions and fractions;
    /// \a recorded is its line as its run started, when kept.
    void readPoints(SetFile &file, const QByteArray &content, const RunLines::Run *run,
                    const RunLines::Line *recorded) const;
    /// Whether \a file's recorded place is the place of \a line.
    static bool atPlaceOf(const SetFile &file, const Line &line);
    /// The file of \a files that counts for set \a index; null when none does
    /// (yet: \a wait says the newest folder's own file may still come).
    const SetFile *fileFor(int index, const FolderFiles &files, bool later, bool &wait) const;
    void addSample(SetSeries &set, double time, const SetFile &file);
    /// A folder at \a time that gives \a set no level.
    void addNoLevel(SetSeries &set, double time);
    QString fileStamp(const QString &path) const;

    QString m_folder;
    QStringList m_names;
    QList<RunLines::Run> m_runs;
    QStringList m_fieldNames;
    std::optional<double> m_stillWater;
    QList<SetSeries> m_sets;
    QStringList m_folderNames;              ///< the time folders as last listed, in order
    QHash<QString, QString> m_firstFolderStamps; ///< path to size and time of the first folder's files read
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    bool m_hasRange = false;
    bool m_changed = false;
    bool m_hasUnread = false;
    QStringList m_skippedFiles;
    int m_generation = 0;
};
