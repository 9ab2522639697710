#include "ExecLog.h"

#include "AppendedLinesReader.h"
#include "BoundedFile.h"
#include "SharedConstants.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>

namespace {

const qint64 BlockSize = 64 * 1024;

} // namespace

ExecLog::ExecLog(const QString &path, const QString &projectFolder)
    : logPath(path)
    , folder(projectFolder)
{
}

QString ExecLog::abbreviated(const QString &text) const
{
    if (folder.isEmpty())
        return text;
    return QString(text).replace(folder, QStringLiteral("~"));
}

bool ExecLog::append(const QString &text, QString *why) const
{
    QFile file;
    const BoundedFile::Outcome opened = BoundedFile::openToAppend(logPath, folder, file);
    if (!opened.ok()) {
        if (why)
            *why = opened.reason;
        return false;
    }
    const QByteArray bytes = abbreviated(text).toUtf8();
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    if (why)
        *why = logPath + QStringLiteral(" cannot be written: ") + file.errorString();
    return false;
}

QString ExecLog::tail(int lines, bool *readable, qint64 lineLimit) const
{
    QFile file;
    const bool opened = BoundedFile::open(logPath, file).ok();
    if (readable)
        *readable = opened;
    if (!opened)
        return QString();

    // The tail runs from the (lines + 2)-th last line break up to the last
    // one. Blocks are read backwards from the size seen now: the shell may be
    // appending behind it. A line break is one byte in UTF-8 and never part
    // of a longer sequence, so the bytes are decoded only once assembled.
    // A piece longer than the limit ends the search there: the tail is what
    // follows it, after a note, so a log without line breaks is not read whole.
    const int needed = lines + 2;
    QByteArrayList blocks;
    qint64 start = file.size();
    qint64 lastBreak = -1;
    qint64 firstBreak = -1;
    qint64 pieceEnd = start; // the end of the piece being searched for its start
    int found = 0;
    bool tooLong = false;
    while (start > 0 && found < needed && !tooLong) {
        const qint64 blockStart = qMax<qint64>(0, start - BlockSize);
        if (!file.seek(blockStart))
            break;
        const QByteArray block = file.read(start - blockStart);
        if (block.size() != start - blockStart)
            break;
        for (int i = block.size() - 1; i >= 0 && found < needed; --i) {
            if (block.at(i) != '\n')
                continue;
            const qint64 at = blockStart + i;
            if (pieceEnd - at - 1 > lineLimit)
                break;
            ++found;
            pieceEnd = at;
            if (found == 1)
                lastBreak = at;
            if (found == needed)
                firstBreak = at;
        }
        blocks.prepend(block);
        start = blockStart;
        tooLong = found < needed && pieceEnd - start > lineLimit;
    }
    const QByteArray read = blocks.join();
    if (tooLong) {
        const QString note = QLatin1Char('\n') + UserMsg.longLineSkipped + QFileInfo(logPath).fileName();
        if (found < 2)
            return note;
        return note + QString::fromUtf8(read.mid(pieceEnd - start, lastBreak - pieceEnd));
    }
    if (found < needed)
        return QString::fromUtf8(read);
    return QString::fromUtf8(read.mid(firstBreak - start, lastBreak - firstBreak));
}
