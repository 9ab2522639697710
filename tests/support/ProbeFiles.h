#pragma once

// The samples of one probe in the probes function object's output, read
// plainly from OpenFOAM's own text, for holding the readers and charts
// against what the runs wrote.

#include "GoldenFile.h"
#include "TimeFolders.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>

namespace ProbeFiles {

/// "(x y z)" as OpenFOAM writes a place at writePrecision \a precision.
inline QString placeText(const std::array<double, 3> &place, int precision = 6)
{
    return QStringLiteral("(%1 %2 %3)")
        .arg(place[0], 0, 'g', precision)
        .arg(place[1], 0, 'g', precision)
        .arg(place[2], 0, 'g', precision);
}

/// The writePrecision a probe file was written with: its column line
/// "#       Probe      0" pads the word to writePrecision + 6 after the "#".
inline int filePrecision(const QString &text)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) && !line.contains(QLatin1Char('('))
            && line.mid(1).trimmed().startsWith(QLatin1String("Probe")))
            return line.indexOf(QLatin1String("Probe")) + 5 - 7;
    }
    return 6;
}

/// Time and value, one per sample, of the probe at \a place in the scalar
/// files \a field below \a probes (postProcessing/probes): in each time
/// folder the column whose header line names the place (at the file's own
/// precision), "nan" where no header line does; a later folder's samples
/// replace the earlier ones from its first time on.
inline QList<QPair<double, QString>> samples(const QString &probes, const QString &field,
                                              const std::array<double, 3> &place)
{
    QList<QPair<double, QString>> all;
    for (const TimeFolder &folder : listTimeFolders(probes)) {
        int column = -1;
        bool first = true;
        const QString text = GoldenFile::read(probes + QLatin1Char('/') + folder.name + QLatin1Char('/') + field);
        const QString written = placeText(place, filePrecision(text));
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (line.startsWith(QLatin1String("# Probe ")) && line.mid(line.indexOf(QLatin1Char('('))) == written)
                column = words.at(2).toInt();
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const double time = words.first().toDouble();
            while (first && !all.isEmpty() && all.last().first >= time)
                all.removeLast();
            first = false;
            all.append({time, column < 0 ? QStringLiteral("nan")
                                         : QString::number(words.at(column + 1).toDouble(), 'g', 10)});
        }
    }
    return all;
}

/// samples() as text, one "time value" line each.
inline QString samplesText(const QString &probes, const QString &field, const std::array<double, 3> &place)
{
    QStringList lines;
    for (const auto &sample : samples(probes, field, place))
        lines.append(QString::number(sample.first, 'g', 10) + QLatin1Char(' ') + sample.second);
    return lines.join(QLatin1Char('\n'));
}

} // namespace ProbeFiles
