// libFuzzer target for the dictionary reading and the check, on any text:
// both end without a crash, within their bounds. The text is read in a case
// whose system folder holds files its includes may name: a named pipe, a file
// that includes itself twice, and a plain one. Promises: a refused reading
// holds no entry and says where and why, and the check refuses that text
// too (its bounds are the reading's); a reading holds no more tokens than
// the text and what references may add; every entry the reading lists can be
// looked up again.

#include "FuzzSupport.h"

#include "DictionaryReading.h"
#include "DictionaryText.h"
#include "HostileFiles.h"

#include <QDir>

namespace {

QString systemFolder()
{
    return FuzzSupport::workDir().filePath(QStringLiteral("case/system"));
}

// The tokens an entry and its blocks hold, as a bound on what the reading keeps.
qint64 tokensOf(const DictionaryReading &reading, const QStringList &path, int depth)
{
    qint64 count = 0;
    for (const DictionaryReading::Entry &e : reading.entries(path)) {
        count += 1 + e.tokens.size();
        if (e.isBlock && depth < DictionaryText::MaximumNesting)
            count += tokensOf(reading, path + QStringList(e.key), depth + 1);
        if (reading.entry(path + QStringList(e.key)).key != e.key && !e.pattern)
            FuzzSupport::fail("an entry the reading lists is found again by its key");
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    const int started = FuzzSupport::startQuietCore(argc, argv);
    const QDir folder(systemFolder());
    QDir().mkpath(folder.path());
    HostileFiles::makePipe(folder.filePath(QStringLiteral("fifo")));
    HostileFiles::writeFile(folder.filePath(QStringLiteral("self")), "x 1;\n#include \"self\"\n#include \"self\"\n");
    HostileFiles::writeFile(folder.filePath(QStringLiteral("values")), "depth 2;\nwidth $depth;\n");
    return started;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    const DictionaryText::Verdict verdict = DictionaryText::check(text, systemFolder());
    const DictionaryReading reading = DictionaryReading::read(text, systemFolder());
    const DictionaryText::Verdict refusal = reading.verdict();
    if (!refusal.reads) {
        if (!reading.entries().isEmpty() || !reading.unresolved().isEmpty())
            FuzzSupport::fail("a refused reading holds no entry");
        if (refusal.line < 1 || refusal.reason.isEmpty())
            FuzzSupport::fail("a refused reading says at which line and why");
        // Else a page would show nothing of a file without saying why.
        if (verdict.reads)
            FuzzSupport::fail("the reading refuses no text the check accepts");
        return 0;
    }
    // Every token read stands in the text or was added by a reference, within the bound.
    if (tokensOf(reading, QStringList(), 0) > qint64(size) + DictionaryText::MaximumExpandedTokens)
        FuzzSupport::fail("the reading holds no more tokens than the text and its expanded references");
    return 0;
}
