#pragma once

// Dictionary texts a received case may hold that would use up the stack,
// the memory or the time of a reader, or wait for ever: the check and the
// reading each refuse them at the same line, for the same reason, and read
// the texts just within the bounds.
#include "HostileFiles.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

namespace HostileDictionaries {

struct Row
{
    const char *name;
    QByteArray text;
    int line;       // of the refusal; 0 when the text is read
    QString reason; // a part of the reason
};

/// Lays beside the text the files its includes name: a named pipe "fifo",
/// "bomb.gz" inflating past the bound of a dictionary, "blanks.gz"
/// inflating to 40 MiB of blanks (two of them pass the bound all included
/// files share), "self" including itself twice, and "chain0" to "chain11"
/// each including the next twice.
inline bool layIncludes(const QString &folder)
{
    const QDir dir(folder);
    bool laid = HostileFiles::makePipe(dir.filePath(QStringLiteral("fifo")))
                && HostileFiles::writeGzipOfZeros(dir.filePath(QStringLiteral("bomb.gz")), 65)
                && HostileFiles::writeGzipOfZeros(dir.filePath(QStringLiteral("blanks.gz")), 40, ' ')
                && HostileFiles::writeFile(dir.filePath(QStringLiteral("self")),
                                           "x 1;\n#include \"self\"\n#include \"self\"\n");
    for (int k = 0; k < 12; ++k) {
        laid = laid && HostileFiles::writeFile(dir.filePath(QStringLiteral("chain%1").arg(k)),
                                               k < 11 ? QStringLiteral("#include \"chain%1\"\n#include \"chain%1\"\n")
                                                            .arg(k + 1)
                                                            .toUtf8()
                                                      : QByteArray("x 1;\n"));
    }
    return laid;
}

// As HostileFiles::doublingReferences, each entry a pattern key that the
// next line's references match: "a1.*" $a0x $a0x;
inline QByteArray doublingPatternReferences(int lines)
{
    QByteArray text = "\"a0.*\" 1;\n";
    for (int k = 1; k < lines; ++k) {
        const QByteArray before = "$a" + QByteArray::number(k - 1) + "x";
        text += "\"a" + QByteArray::number(k) + ".*\" " + before + " " + before + ";\n";
    }
    return text;
}

// Each line a block under a pattern key that copies the last one twice,
// once in a block of its own, through names only a pattern key answers:
// "a1.*" { $a0x; k1 { $a0x; } }
inline QByteArray doublingPatternCopies(int lines)
{
    QByteArray text = "\"a0.*\" { k 1; }\n";
    for (int k = 1; k < lines; ++k) {
        const QByteArray before = "$a" + QByteArray::number(k - 1) + "x;";
        text += "\"a" + QByteArray::number(k) + ".*\" { " + before + " k" + QByteArray::number(k) + " { " + before
                + " } }\n";
    }
    return text;
}

inline QList<Row> rows()
{
    QByteArray oneLevelALine;
    for (int level = 0; level < 101; ++level)
        oneLevelALine += "b\n{\n";
    return {
        // Each of these once recursed a call per level until the stack ran out.
        {"blocks nested 26562 deep", HostileFiles::deepNesting(26562), 1, "nest more than 100 deep"},
        {"#codeStream blocks nested 20000 deep", QByteArray("#codeStream{").repeated(20000) + QByteArray(20000, '}'),
         1, "nest more than 100 deep"},
        {"the 101st block is refused on its own line", oneLevelALine + QByteArray(101, '}'), 201,
         "nest more than 100 deep"},
        {"100 nested blocks read", QByteArray("b{").repeated(100) + "c 1;" + QByteArray(100, '}'), 0, QString()},
        // The dictionaries of a list ("regions ( box { ... } )") are blocks too.
        {"dictionaries in lists nested 20000 deep",
         "a (" + QByteArray("b { c (").repeated(20000) + QByteArray(") } ").repeated(20000) + ");\n", 1,
         "nest more than 100 deep"},
        // Read whole, these never end (a device) or block the window (a pipe).
        {"an include of /dev/zero", "a 1;\n#include \"/dev/zero\"\n", 2, "/dev/zero is a device, not a file"},
        {"an optional include of a named pipe", "a 1;\n#includeIfPresent \"fifo\"\n", 2,
         "fifo is a named pipe, not a file"},
        {"an include of a compressed file that inflates past the bound", "a 1;\n#include \"bomb\"\n", 2,
         "bomb.gz inflates to more than 64 MiB"},
        // Each within the bound, together past it: the bound is of all files included.
        {"includes that add up past the bound", "a 1;\n#include \"blanks\"\n#include \"blanks\"\n", 3,
         "blanks.gz takes the files a dictionary includes past 64 MiB"},
        // Twelve files each including the next twice: 4096 readings of the last.
        // The 1001st include stands on the second line of one of them.
        {"includes that multiply", "#include \"chain0\"\n", 2, "more than 1000 files are included"},
        {"includes that add up", "#include \"chain11\"\n#include \"chain11\"\n", 0, QString()},
        {"a file that includes itself twice", "#include \"self\"\n", 2, "include each other without end"},
        // Each line twice the last: 2^20 tokens by the 21st line.
        {"references that double on each line", HostileFiles::doublingReferences(30), 21,
         "references expand to more than 1048576 tokens"},
        {"references that double 20 times", HostileFiles::doublingReferences(20), 0, QString()},
        // A pattern key answers no reference in a value: OpenFOAM stops at the first.
        {"references only pattern keys would answer", doublingPatternReferences(30), 2,
         "the reference $a0x names no entry"},
        // It answers "$name;", which copies a block.
        {"blocks copied through pattern keys that double on each line", doublingPatternCopies(30), 18,
         "references expand to more than 1048576 tokens"},
        {"blocks copied through pattern keys that double 16 times", doublingPatternCopies(17), 0, QString()},
    };
}

} // namespace HostileDictionaries
