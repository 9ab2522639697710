// ClassProcess: charts filled in slices from the event loop, so that reading
// a long history never freezes the window.

#include "ClassProcess.h"

#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

// A slice is read in pieces of this size, so that its time limit is kept.
constexpr qint64 PieceBytes = 1024 * 1024;
// What a slice may take before the window handles its events again.
constexpr qint64 SliceMilliseconds = 25;

} // namespace

void ClassProcess::fillInSlices(const std::function<bool()> &slice, bool now)
{
    if (!fillTimer) {
        fillTimer = new QTimer(this);
        fillTimer->setSingleShot(true);
        fillTimer->setInterval(0);
        connect(fillTimer, &QTimer::timeout, this, [this] {
            const std::function<bool()> next = fillSlice;
            if (!next)
                return;
            if (next())
                fillTimer->start();
            else
                stopFilling();
        });
    }
    fillSlice = slice;
    fillTimer->stop();
    if (!now || slice())
        fillTimer->start();
    else
        stopFilling();
}

void ClassProcess::stopFilling()
{
    fillSlice = nullptr;
    if (fillTimer)
        fillTimer->stop();
}

void ClassProcess::readSlice(const std::function<void(qint64)> &update, const std::function<bool()> &hasUnread) const
{
    QElapsedTimer clock;
    clock.start();
    qint64 left = sliceBytes;
    do {
        const qint64 piece = std::min(left, PieceBytes);
        update(piece);
        left -= piece;
    } while (left > 0 && hasUnread() && clock.elapsed() < SliceMilliseconds);
}

void ClassProcess::reportSkippedFiles(const QStringList &files)
{
    QStringList fresh;
    for (const QString &path : files) {
        if (!skippedFilesReported.contains(path))
            fresh.append(path);
    }
    if (fresh.isEmpty())
        return;
    skippedFilesReported += fresh;
    const QDir folder(project ? project->pathGlobalProject() : QString());
    QStringList names;
    for (const QString &path : fresh)
        names.append(folder.relativeFilePath(path));
    support.msgWarning(UserMsg.longLineSkipped + names.join(QStringLiteral(", ")));
}
