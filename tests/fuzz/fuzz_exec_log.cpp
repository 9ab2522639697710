// libFuzzer target for the run-log writer: reports of any text, appended one
// by one to the log of a project, or to whatever a received project holds in
// its place. A log that is a file ends up holding exactly the reports, the
// project folder written "~", and its tail is what the whole-read rule gives;
// any other kind (HostileFiles::kinds) is refused by name at once (a wait
// would be a timeout), and nothing out of the project changes.

#include "ExecLog.h"
#include "FuzzSupport.h"
#include "HostileFiles.h"
#include "LogTailRule.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return FuzzSupport::startQuietCore(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    // Byte 0: what stands at the log's name (a file, most often); byte 1:
    // the lines of the tail; then the reports, separated by zero bytes, with
    // byte 1 standing for the project's folder.
    const int kind = int(data[0] % (kinds.size() + 3)) - 3;
    const int lines = 1 + data[1] % 60;
    QDir work(FuzzSupport::workDir().path());
    work.removeRecursively();
    work.mkpath("project");
    const QString project = work.filePath("project");
    const QString outside = HostileFiles::makeOutside(work.path());
    const QString path = QDir(project).filePath("TIDlox.log");
    if (kind >= 0 && !kinds.at(kind).make(path, outside))
        FuzzSupport::fail("the hostile kind can be made");
    const QString before = HostileFiles::contents(outside);

    const ExecLog log(path, project);
    const QByteArray input(reinterpret_cast<const char *>(data) + 2, int(size - 2));
    QByteArray expected;
    for (QByteArray report : input.split('\0')) {
        report.replace('\1', project.toUtf8());
        const QString text = QString::fromUtf8(report);
        QString why;
        const bool appended = log.append(text, &why);
        if (kind >= 0) {
            if (appended || !why.startsWith(path + QLatin1Char(' ')))
                FuzzSupport::fail("a log that is no file of the project is refused, naming it");
            continue;
        }
        if (!appended)
            FuzzSupport::fail("a log that is a file takes every report");
        expected += QString(text).replace(project, QStringLiteral("~")).toUtf8();
    }
    if (HostileFiles::contents(outside) != before)
        FuzzSupport::fail("nothing out of the project changes");
    if (kind >= 0)
        return 0;
    if (FuzzSupport::readFile(path) != expected)
        FuzzSupport::fail("the log holds the reports, and nothing else");
    bool readable = false;
    if (log.tail(lines, &readable) != LogTailRule::tailOf(QString::fromUtf8(expected), lines) || !readable)
        FuzzSupport::fail("the tail is what the whole-read rule gives");
    return 0;
}
