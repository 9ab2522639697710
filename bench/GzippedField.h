#pragma once

// A field as a solver writes it, of any inflated size, gzipped: the input of
// the benchmarks that read or judge big compressed fields.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace BenchSupport {

/// Writes at \a path, gzipped, \a head, then values "0.000000000000" a line
/// each up to about \a inflatedMB MB, ")" and \a tail. False when gzip failed.
inline bool writeGzippedField(const QString &path, const QByteArray &head, const QByteArray &tail, qint64 inflatedMB)
{
    QProcess gzip;
    gzip.setStandardOutputFile(path);
    const QString values = QStringLiteral("yes 0.000000000000 | head -c %1").arg(inflatedMB * 1000000);
    const QString script = QStringLiteral("{ printf '%s' \"$1\"; %2; printf ')\\n%s' \"$2\"; } | gzip -9").arg(values);
    gzip.start(QStringLiteral("bash"), {QStringLiteral("-c"), script, QStringLiteral("gzip"), QString::fromUtf8(head),
                                        QString::fromUtf8(tail)});
    return gzip.waitForFinished(-1) && gzip.exitStatus() == QProcess::NormalExit && gzip.exitCode() == 0;
}

/// The inflated size in MB per field a benchmark of big fields is given as
/// its one argument (\a arguments, without the program), 300 by default;
/// 0, after the usage line of \a benchmark, when the arguments are off.
inline qint64 inflatedMegabytesArgument(const QStringList &arguments, const char *benchmark)
{
    const qint64 megabytes = arguments.isEmpty() ? 300 : arguments.first().toLongLong();
    if (arguments.size() > 1 || megabytes <= 0) {
        std::fprintf(stderr, "usage: %s [inflated MB per field]\n", benchmark);
        return 0;
    }
    return megabytes;
}

} // namespace BenchSupport
