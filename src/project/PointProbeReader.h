#pragma once

#include "AppendedLinesReader.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <string_view>
#include <vector>

/// The samples of one field of the point probes, read from the probes
/// function object's output as the solver appends to it.
///
/// The output folder ("postProcessing/probes") holds one folder per start
/// time, each with a file per field ("U", "p"). Each file starts with one
/// header line per column, "# Probe i (x y z)", naming the place the run
/// sampled there; the probe list may have changed between runs, so a probe
/// of the list is bound, in each folder, to the column whose written place
/// is its own (samePosition), never to a column by its number. The places
/// are compared at the precision the file was written with, which its
/// column line tells ("#       Probe      0      1", padded to
/// writePrecision + 6), so a history outlives a change of writePrecision;
/// a file without that line is taken to be written at the precision given
/// to the reader. A folder
/// without such a column holds no sample of that probe: its lines give the
/// probe no value (NaN) at their times, which no chart joins across. A data
/// line is the time and one cell per column; the columns are separated by
/// runs of blanks, whatever the write precision, and a vector cell is
/// "(x y z)". Other lines holding "#" are comments; a line with another
/// number of cells than the folder's columns is skipped. A column OpenFOAM
/// found in no cell (inside an obstacle, outside the mesh) is marked
/// "# Not Found" and gets -1e+300 for every value, read as no value (NaN),
/// which no chart draws and no range counts. Time folders are read in the
/// order of their values, each sample at its own time; when a later folder
/// starts before the end of an earlier one (a run continued from an earlier
/// time), its samples replace the earlier ones from that time on; when it
/// starts well after their end (the folders between are gone), a sample of
/// no value at its start time keeps a chart from joining the two.
///
/// Each update reads only the complete lines appended since the previous one,
/// or at most a given number of bytes of them, so that a long history can be
/// read in slices; a file that shrinks or is replaced, or a time folder that
/// disappears, starts the series again. Lives on the thread that calls it.
class PointProbeReader
{
public:
    /// A probe's place: x, y, z.
    using Position = std::array<double, 3>;

    /// \a fieldFile names the file in each time folder ("U", "p");
    /// \a probes are the places of the probes listed in controlDict, the
    /// probe numbers of this reader; \a writePrecision is controlDict's,
    /// for a file whose header does not tell its own; lines longer
    /// than \a lineLimit are skipped (skippedFiles()).
    PointProbeReader(const QString &probesFolder, const QString &fieldFile, const QVector<Position> &probes,
                     int writePrecision = DefaultWritePrecision,
                     qint64 lineLimit = AppendedLinesReader::DefaultLineLimit);

    /// OpenFOAM's writePrecision when controlDict sets none.
    static constexpr int DefaultWritePrecision = 6;
    /// Whether the place \a written, as a probe file's header gives it
    /// with \a precision significant digits, is the place \a listed:
    /// each coordinate equal once rounded to those digits.
    static bool samePosition(const Position &written, const Position &listed, int precision);

    /// Keeps the samples of probe \a probe alone (all probes when -1): the
    /// others are stepped over, neither converted nor stored. To be called
    /// before the first update.
    void keepOnly(int probe);
    /// The probe kept alone, or -1 when all are kept.
    int keptProbe() const { return m_kept; }

    /// Reads what was appended since the last update, at most \a maxBytes
    /// bytes when it is not negative. True when the series changed.
    bool update(qint64 maxBytes = -1);
    /// The last update left bytes it had seen for a later one.
    bool hasUnread() const { return m_hasUnread; }
    /// The files that held a line too long to be a probe line, which was
    /// skipped (AppendedLinesReader::lineLimit).
    QStringList skippedFiles() const;

    int probeCount() const { return m_probeCount; }
    /// A time folder read holds a column at the place of probe \a probe.
    bool listed(int probe) const;
    /// OpenFOAM wrote that it found no cell at probe \a probe, in every
    /// time folder that holds it.
    bool notFound(int probe) const;
    /// 3 for a vector field, 1 for a scalar one, 0 before the first sample.
    int components() const { return m_components; }
    /// The sample times, shared by every probe (one that a folder does not
    /// hold has no value at that folder's times).
    const QVector<double> &times() const { return m_times; }
    /// Component \a component (0 x, 1 y, 2 z; 0 for a scalar) of probe
    /// \a probe, one value per time; empty when there is no such series
    /// (or the probe is not kept).
    QVector<double> values(int probe, int component = 0) const;
    /// The same without a copy, valid until the next update; empty when
    /// there is no such series.
    const QVector<double> &column(int probe, int component = 0) const;
    /// The smallest and largest value over the probes kept and their
    /// components; 0 and 0 when there is none.
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

    /// Counts the times the series were emptied or cut back (a run continued
    /// from an earlier time); see RunLogReader::generation.
    int generation() const { return m_generation; }

private:
    struct FolderFile
    {
        QString folderName;
        double time = 0.0; ///< the time the folder's run started at
        AppendedLinesReader lines;
        int columns = 0;         ///< the header's "# Probe" lines read
        QVector<Position> places; ///< column to the place its header line names
        QVector<bool> placed;    ///< column to whether a header line named its place
        int precision = 0;       ///< the file's own writePrecision, 0 until its column line is read
        bool bound = false;      ///< the probes were bound to the columns (bindColumns)
        QVector<int> columnOf;   ///< probe to its column here, -1 when none is at its place
        QSet<int> notFoundColumns;
        bool sampled = false;    ///< a data line was taken

        /// Forgets the header and what was taken: the file is read again.
        void restart();
    };

    void clearSeries();
    /// One pass over the time folders, reading at most \a maxBytes (all when
    /// negative); false when one of them restarted.
    bool readFolders(qint64 maxBytes);
    void parseLine(FolderFile &file, std::string_view line);
    /// Notes the place and whether it was found of the column a header
    /// line names, or the file's precision from its column line.
    void readHeader(FolderFile &file, std::string_view line);
    /// Binds each probe to the column at its place, at the file's own
    /// precision: once the header is read, before the first sample.
    void bindColumns(FolderFile &file);
    /// Reads the cells after a line's time into m_sample (the columns
    /// wanted); false when their number or kind does not fit the folder.
    bool readCells(const FolderFile &file, std::string_view line);
    /// The first sample of a folder: cuts the series back to its time, or
    /// parts it from them by a sample of no value when they ended well before.
    void startFolder(FolderFile &file, double time);
    void appendSample(const FolderFile &file, double time, qint64 lineBytes);
    /// Appends one time at which every probe kept has no value.
    void appendNoValue(double time);
    /// Room in every column for the samples the unread bytes of the file
    /// being read hold, judged by the length of its line \a lineBytes.
    void reserveForUnread(qint64 lineBytes);
    void dropFrom(double time);
    void updateRange();
    /// The range takes \a value in, unless it is no value.
    void widenRange(double value);

    QString m_folder;
    QString m_fieldFile;
    QVector<Position> m_probes;
    int m_precision = DefaultWritePrecision;
    int m_probeCount = 0;
    int m_kept = -1; ///< the probe kept alone, -1 for all
    qint64 m_lineLimit = AppendedLinesReader::DefaultLineLimit;
    std::vector<FolderFile> m_files;
    bool m_restartSeen = false;
    bool m_hasUnread = false;
    qint64 m_fileUnread = 0; ///< bytes of the file being read not parsed yet in this update

    int m_components = 0;
    QVector<double> m_times;
    QVector<QVector<double>> m_columns; ///< probe * components + component
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    bool m_hasRange = false;
    bool m_changed = false;
    int m_generation = 0;

    std::vector<double> m_sample; ///< scratch: the numbers of the columns wanted of the line being read
};
