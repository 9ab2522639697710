#pragma once

// What every fuzz target shares: a quiet Qt, a working folder that lives as
// long as the process, whole-file reads and writes, and a stop that names
// the broken promise (libFuzzer then keeps the input that broke it).

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

inline void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

inline QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

/// For LLVMFuzzerInitialize: a quiet Qt core application that lives as long
/// as the process; 0 when the working folder is ready.
inline int startQuietCore(int *argc, char ***argv)
{
    qInstallMessageHandler(quiet);
    static QCoreApplication application(*argc, *argv);
    return workDir().isValid() ? 0 : 1;
}

[[noreturn]] inline void fail(const char *promise)
{
    std::fprintf(stderr, "\nbroken promise: %s\n", promise);
    std::abort();
}

inline void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        fail("the input can be written to the working folder");
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace FuzzSupport
