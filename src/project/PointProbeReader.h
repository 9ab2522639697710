#pragma once

#include "AppendedLinesReader.h"

#include <QList>
#include <QString>
#include <QVector>

#include <string_view>
#include <vector>

/// The samples of one field of the point probes, read from the probes
/// function object's output as the solver appends to it.
///
/// The output folder ("postProcessing/probes") holds one folder per start
/// time, each with a file per field ("U", "p"). A data line is the time and
/// one cell per probe, in the order of the probe list; the columns are
/// separated by runs of blanks, whatever the write precision, and a vector
/// cell is "(x y z)". Lines holding "#" are comments; a line with another
/// number of cells than probes is skipped. Time folders are read in the order
/// of their values, each sample at its own time; when a later folder starts
/// before the end of an earlier one (a run continued from an earlier time),
/// its samples replace the earlier ones from that time on.
///
/// Each update reads only the complete lines appended since the previous one;
/// a file that shrinks or is replaced, or a time folder that disappears,
/// starts the series again. Lives on the thread that calls it.
class PointProbeReader
{
public:
    /// \a fieldFile names the file in each time folder ("U", "p");
    /// \a probeCount is the number of probes listed in controlDict.
    PointProbeReader(const QString &probesFolder, const QString &fieldFile, int probeCount);

    /// Reads what was appended since the last update. True when the series changed.
    bool update();

    int probeCount() const { return m_probeCount; }
    /// 3 for a vector field, 1 for a scalar one, 0 before the first sample.
    int components() const { return m_components; }
    /// The sample times, shared by every probe.
    const QVector<double> &times() const { return m_times; }
    /// Component \a component (0 x, 1 y, 2 z; 0 for a scalar) of probe
    /// \a probe, one value per time; empty when there is no such series.
    QVector<double> values(int probe, int component = 0) const;
    /// The smallest and largest sample over all probes and components, so that
    /// the charts of different probes share one scale; 0 and 0 when empty.
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

    /// Counts the times the series were emptied; see RunLogReader::generation.
    int generation() const { return m_generation; }

private:
    struct FolderFile
    {
        QString folderName;
        AppendedLinesReader lines;
    };

    void clearSeries();
    /// One pass over the time folders; false when one of them restarted.
    bool readFolders();
    void parseLine(std::string_view line);
    /// Reads the probe cells after a line's time into m_sample; false when
    /// their number or kind does not fit.
    bool readCells(std::string_view line);
    void appendSample(double time);
    void dropFrom(double time);
    void updateRange();

    QString m_folder;
    QString m_fieldFile;
    int m_probeCount = 0;
    std::vector<FolderFile> m_files;
    bool m_restartSeen = false;

    int m_components = 0;
    QVector<double> m_times;
    QVector<QVector<double>> m_columns; ///< probe * components + component
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    bool m_changed = false;
    int m_generation = 0;

    std::vector<double> m_sample; ///< scratch: the numbers of the line being read
};
