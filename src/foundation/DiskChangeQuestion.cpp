/*
 * Holds the one question every save asks when a file changed on disk, and builds the text that
 * shows the change. current() returns whatever install() last stored in an atomic pointer, or a
 * static question that answers Cancel when none is stored. changeText() trims the lines both
 * versions share at the start and at the end, then lists what is left of each side through
 * listed().
 */
#include "DiskChangeQuestion.h"

#include <atomic>

namespace {

// Nobody to ask: the other writer's bytes stay.
class KeepingQuestion : public DiskChangeQuestion
{
public:
    Answer ask(const QString &, const QString &) override { return Cancel; }
};

// Atomic so that install() and current() may run on different threads; null means no question is
// installed.
std::atomic<DiskChangeQuestion *> installedQuestion{nullptr};

// Lists lines from \a from up to \a to, each prefixed with \a mark, at most \a shown of them; with
// from 3, to 20 and shown 12 it lists 12 lines and then "(5 more lines)".
QString listed(const QStringList &lines, int from, int to, int shown, const QString &mark)
{
    QString text;
    for (int i = from; i < to && i < from + shown; ++i)
        text += mark + lines.at(i) + QLatin1Char('\n');
    if (to - from > shown)
        text += QStringLiteral("  (%1 more lines)\n").arg(to - from - shown);
    return text;
}

} // namespace

QString DiskChangeQuestion::changeText(const QStringList &onDisk, const QStringList &written, int shown)
{
    int first = 0;
    while (first < onDisk.size() && first < written.size() && onDisk.at(first) == written.at(first))
        ++first;
    int diskEnd = onDisk.size();
    int writtenEnd = written.size();
    // The back trim stops at first so that no line matched from the front is counted again: with
    // a,b,c on disk and a,c written, first is 1, diskEnd goes to 2 and writtenEnd to 1, so only b
    // is listed, under "On disk".
    while (diskEnd > first && writtenEnd > first && onDisk.at(diskEnd - 1) == written.at(writtenEnd - 1)) {
        --diskEnd;
        --writtenEnd;
    }
    // first is 0-based, so +1 gives the 1-based line.
    QString text = QStringLiteral("On disk, from line %1:\n").arg(first + 1);
    text += diskEnd > first ? listed(onDisk, first, diskEnd, shown, QStringLiteral("- "))
                            : QStringLiteral("  (nothing)\n");
    text += QStringLiteral("This window would write:\n");
    text += writtenEnd > first ? listed(written, first, writtenEnd, shown, QStringLiteral("+ "))
                               : QStringLiteral("  (nothing)\n");
    return text;
}

DiskChangeQuestion &DiskChangeQuestion::current()
{
    static KeepingQuestion keeping;
    DiskChangeQuestion *question = installedQuestion.load();
    return question ? *question : keeping;
}

void DiskChangeQuestion::install(DiskChangeQuestion *question)
{
    installedQuestion.store(question);
}
