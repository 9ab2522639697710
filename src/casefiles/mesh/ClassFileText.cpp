#include "ClassFileText.h"

#include "BoundedFile.h"
#include "DiskChangeQuestion.h"
#include "SharedConstants.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

const QString separatorRule = QStringLiteral(
    "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //");
const QString closingRule = QStringLiteral(
    "// ************************************************************************* //");
/// The report of a save that found the file already holding what it would write.
const QString TextUnchanged = QStringLiteral("Unchanged: ");
/// The report of a save that made a file where there was none.
const QString TextCreated = QStringLiteral("Created: ");
// How often a file to be read again looks whether a box is still open.
const int ReadAgainPauseMs = 50;
// The runner of the innermost BigReadsAside on this thread; none: big files read in place.
thread_local const ClassFileText::ReadAside *readsAside = nullptr;
// What a page cannot show of a list it does not hold: the list's place
// keeps its lines, this word standing for what was in them.
const QByteArray ListNotHeld = QByteArrayLiteral(" \xe2\x80\xa6");
// A file changed less than this before it was read may change again
// within the same tick of the clock its times are stamped with.
const qint64 SettledNs = qint64(2) * 1000 * 1000 * 1000;

// What tells one state of a file from another without reading it: any
// write stamps its change time, a file put in its place has its own inode.
struct FileIdentity
{
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileIdentity &other) const
    {
        return known && other.known && device == other.device && inode == other.inode && size == other.size
               && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
    }
};

// Whether two looks at one name saw the same: the same file, or none.
bool sameState(const FileIdentity &a, const FileIdentity &b)
{
    return a.known == b.known && (!a.known || a == b);
}

FileIdentity identityOf(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return FileIdentity();
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    FileIdentity identity;
    identity.known = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modifiedNs = ns(status.st_mtim);
    identity.changedNs = ns(status.st_ctim);
    return identity;
}

qint64 nowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

// Whether a file was last changed long enough before \a began for its times to tell the next change.
bool settledBefore(const FileIdentity &identity, qint64 began)
{
    return !identity.known || identity.changedNs < began - SettledNs;
}

// Each file a reading's #include directives named, and its compressed twin, as it was.
using Includes = QVector<QPair<QString, FileIdentity>>;

// The files \a read included as they are now; \a settled says whether each
// was changed long enough before \a began.
Includes includesOf(const DictionaryReading &read, qint64 began, bool &settled)
{
    Includes included;
    settled = true;
    for (const QString &path : read.includedPaths()) {
        for (const QString &name : {path, path + QStringLiteral(".gz")}) {
            included.append({name, identityOf(name)});
            settled = settled && settledBefore(included.constLast().second, began);
        }
    }
    return included;
}

bool unchanged(const Includes &included)
{
    return std::all_of(included.cbegin(), included.cend(), [](const QPair<QString, FileIdentity> &file) {
        return sameState(file.second, identityOf(file.first));
    });
}

// The byte after the "(" that opens the list of the value in bytes \a first
// to \a last of \a text ("nonuniform List<vector> 3 ( ... )"); -1 when its
// first words open none.
int listOpening(const QByteArray &text, int first, int last)
{
    const QByteArray value = QByteArray::fromRawData(text.constData() + first, last - first);
    DictionaryText::TokenStream stream(value);
    for (int word = 0; word < 8; ++word) {
        const DictionaryText::Token t = stream.next();
        if (t.kind == DictionaryText::Token::End || t.kind == DictionaryText::Token::Bad)
            return -1;
        if (t.kind == DictionaryText::Token::Punct && t.punct == '(')
            return first + t.end;
    }
    return -1;
}

// The bytes of the file at \a path; \a opened says whether it could be
// read, \a why, when given, why not. A case file may be a pipe or a link to
// a device in a project received from elsewhere: never waited on nor read without end.
QByteArray fileBytes(const QString &path, qint64 limit, bool &opened, QString *why = nullptr)
{
    QByteArray bytes;
    const BoundedFile::Outcome read = BoundedFile::read(path, limit, bytes);
    opened = read.ok();
    if (why)
        *why = read.reason;
    return bytes;
}

// The lines of a text as on disk: split at line breaks, the break that ends
// the last line starting no line of its own. A Windows line end reads as a
// line end (OpenFOAM takes the carriage return for a blank).
QStringList rawLinesOf(const QByteArray &text)
{
    QStringList raw = QString::fromUtf8(text.constData(), text.size()).split(Separator.newLine);
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    for (QString &line : raw) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return raw;
}

// The line (from 1) of the first Windows line end of \a text; 0 when none.
int firstCarriageReturnLine(const QByteArray &text)
{
    const int at = text.indexOf("\r\n");
    return at < 0 ? 0 : text.left(at).count('\n') + 1;
}

// The index of the first of \a lines that starts with the header's key but
// is more than the key: a header written on one line ("FoamFile { ... }").
int indexOfHeaderInOneLine(const QStringList &lines, const QString &key)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString code = DictionaryText::code(lines.at(i)).trimmed();
        if (code.startsWith(key) && code.mid(key.size()).trimmed().startsWith(QLatin1Char('{')))
            return i;
    }
    return -1;
}

// The lines the engine keeps of \a raw (comments and code blocks that run
// over lines continued, tabs as four blanks, no empty lines) and, for each,
// the index of its line in \a raw.
void engineLines(const QStringList &raw, QStringList &lines, QVector<int> *index)
{
    const QStringList continued = DictionaryText::continuedLines(raw);
    for (int k = 0; k < continued.size(); ++k) {
        QString line = continued.at(k);
        line.replace(Separator.tab, QStringLiteral("    "));
        if (StringDelete_file.contains(line))
            continue;
        lines.append(line);
        if (index)
            index->append(k);
    }
}

// For each line of \a now, the line of \a before it stays (-1 for a new one):
// the common start and end first, then line by line where as many lines are
// in between on both sides (edited in place), else the longest common
// subsequence of the lines in between.
QVector<int> matchLines(const QStringList &before, const QStringList &now)
{
    const int n0 = before.size();
    const int n1 = now.size();
    QVector<int> match(n1, -1);
    int head = 0;
    while (head < n0 && head < n1 && before.at(head) == now.at(head)) {
        match[head] = head;
        ++head;
    }
    int tail = 0;
    while (tail < n0 - head && tail < n1 - head && before.at(n0 - 1 - tail) == now.at(n1 - 1 - tail)) {
        match[n1 - 1 - tail] = n0 - 1 - tail;
        ++tail;
    }
    const int m0 = n0 - head - tail;
    const int m1 = n1 - head - tail;
    if (m0 == m1) {
        for (int k = 0; k < m1; ++k)
            match[head + k] = head + k;
        return match;
    }
    if (m0 == 0 || m1 == 0 || qint64(m0) * m1 > 4000000)
        return match;
    // Lengths of the longest common subsequence of the suffixes.
    QVector<int> length((m0 + 1) * (m1 + 1), 0);
    const auto at = [m1](int a, int b) { return a * (m1 + 1) + b; };
    for (int a = m0 - 1; a >= 0; --a) {
        for (int b = m1 - 1; b >= 0; --b) {
            length[at(a, b)] = before.at(head + a) == now.at(head + b)
                                   ? length[at(a + 1, b + 1)] + 1
                                   : qMax(length[at(a + 1, b)], length[at(a, b + 1)]);
        }
    }
    int a = 0;
    int b = 0;
    while (a < m0 && b < m1) {
        if (before.at(head + a) == now.at(head + b)) {
            match[head + b] = head + a;
            ++a;
            ++b;
        } else if (length[at(a + 1, b)] >= length[at(a, b + 1)]) {
            ++a;
        } else {
            ++b;
        }
    }
    return match;
}

// The bytes a file holding \a fileLines has.
QByteArray textBytes(const QStringList &fileLines)
{
    return (fileLines.join(Separator.newLine) + Separator.newLine).toUtf8();
}

// The lines in memory one per line: a line made in memory may hold line breaks.
QStringList flatLines(const QStringList &lines)
{
    QStringList flat;
    flat.reserve(lines.size());
    for (const QString &line : lines)
        flat += line.split(Separator.newLine);
    return flat;
}

// The text of \a plain lines as a file holds it, and the byte where each line starts.
QByteArray joinedText(const QStringList &plain, QVector<int> *starts)
{
    QByteArray text;
    for (const QString &line : plain) {
        if (starts)
            starts->append(text.size());
        text += line.toUtf8();
        text += '\n';
    }
    return text;
}

// The lines of "key value;" indented by \a indent, inside the blocks \a made (outermost first).
QStringList entryLines(const QStringList &made, const QString &key, const QString &value, const QString &indent)
{
    QStringList out;
    QString at = indent;
    for (const QString &name : made) {
        out << at + name << at + QStringLiteral("{");
        at += QStringLiteral("    ");
    }
    out << at + key.leftJustified(15) + QLatin1Char(' ') + value + QLatin1Char(';');
    for (int level = made.size() - 1; level >= 0; --level)
        out << indent + QString(4 * level, QLatin1Char(' ')) + QStringLiteral("}");
    return out;
}

void insertLines(QStringList &lines, int at, const QStringList &added)
{
    for (int k = 0; k < added.size(); ++k)
        lines.insert(at + k, added.at(k));
}

// The lines in memory read as OpenFOAM reads them, with the way back from a
// byte of the text read to its line and column. Made from lines flattened
// first (flatLines), which the edits then work on.
class LinesRead
{
public:
    LinesRead(QStringList &lines, const QString &folder)
    {
        lines = flatLines(lines);
        m_opener.reserve(lines.size());
        const QStringList plain = DictionaryText::uncontinuedLines(lines);
        for (int k = 0; k < lines.size(); ++k)
            m_opener.append(lines.at(k).size() - plain.at(k).size());
        m_text = joinedText(plain, &m_starts);
        read = DictionaryReading::read(m_text, folder);
        for (const QString &line : plain)
            m_code.append(DictionaryText::codeEnd(line) > 0);
    }

    /// The line and column in the lines of a byte of the text read.
    void place(int byte, int &line, int &column) const
    {
        line = int(std::upper_bound(m_starts.cbegin(), m_starts.cend(), byte) - m_starts.cbegin()) - 1;
        const int start = m_starts.at(line);
        column = QString::fromUtf8(m_text.mid(start, byte - start)).size() + m_opener.at(line);
    }

    /// Puts \a text in place of the bytes \a from to \a to of the text read; the lines they span become one.
    void replace(QStringList &lines, int from, int to, const QString &text) const
    {
        int first = 0;
        int firstColumn = 0;
        int last = 0;
        int lastColumn = 0;
        place(from, first, firstColumn);
        place(to, last, lastColumn);
        lines[first] = lines.at(first).left(firstColumn) + text + lines.at(last).mid(lastColumn);
        for (int line = last; line > first; --line)
            lines.removeAt(line);
    }

    /// The bytes \a from to \a to of the text read.
    QByteArray bytes(int from, int to) const { return m_text.mid(from, to - from); }

    /// The line after the last one that holds code (the comments that close a file stay last).
    int endOfCode() const
    {
        int end = m_code.size();
        while (end > 0 && !m_code.at(end - 1))
            --end;
        return end;
    }

    /// Gives the entry \a path the value \a value in a line of its own, after
    /// every other of its block, the blocks it lies in made when missing.
    /// Empty when done, else why not.
    QString insert(QStringList &lines, const QStringList &path, const QString &value) const
    {
        int held = path.size() - 1;
        while (held > 0 && !read.entry(path.mid(0, held)).found)
            --held;
        const QStringList blockPath = path.mid(0, held);
        const QStringList made = path.mid(held, path.size() - 1 - held);
        if (blockPath.isEmpty()) {
            insertLines(lines, endOfCode(), entryLines(made, path.last(), value, QString()));
            return QString();
        }
        const QString blockName = blockPath.join(QLatin1Char('/'));
        const DictionaryReading::Entry block = read.entry(blockPath);
        const int close = read.blockClose(blockPath);
        if (!block.isBlock)
            return QStringLiteral("\"%1\" is no block for \"%2\"").arg(blockName, path.last());
        if (block.origin != DictionaryReading::Origin::Written)
            return block.whyNotWritable(blockName);
        if (close < 0)
            return QStringLiteral("the block \"%1\" is not closed").arg(blockName);
        int line = 0;
        int column = 0;
        place(close, line, column);
        const QString before = lines.at(line).left(column);
        if (before.trimmed().isEmpty()) {
            insertLines(lines, line, entryLines(made, path.last(), value, before + QStringLiteral("    ")));
            return QString();
        }
        // A block on one line: the entry goes before its brace.
        const QString gap = before.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ");
        const QString entry = entryLines(made, path.last(), value, QString()).join(QLatin1Char(' ')).simplified();
        lines[line] = before + gap + entry + QLatin1Char(' ') + lines.at(line).mid(column);
        return QString();
    }

    DictionaryReading read;
    /// The text read, as bytes.
    const QByteArray &text() const { return m_text; }

private:
    QByteArray m_text;
    QVector<int> m_starts;
    QVector<int> m_opener;
    QVector<bool> m_code;
};

// Header values start in the 17th column, after four blanks and the padded key.
QString headerLine(const QString &key, const QString &value)
{
    return QStringLiteral("    ") + key.leftJustified(12, QLatin1Char(' ')) + value + EndLine;
}

} // namespace

ClassFileText::ClassFileText(QObject *parent)
    : QObject(parent)
{
}

QString ClassFileText::createString_CabFile() const
{
    return QStringLiteral(
        "/*--------------------------------*- C++ -*---------------------------------*\\\n"
        "| ===========                 |                                               |\n"
        "| \\\\      /  F ield         | OpenFOAM: The Open Source CFD Toolbox         |\n"
        "|  \\\\    /   O peration     | Version:  2.1.1                               |\n"
        "|   \\\\  /    A nd           | Web:      www.OpenFOAM.org                    |\n"
        "|    \\\\/     M anipulation  |                                               |\n"
        "/*---------------------------------------------------------------------------*/\n");
}

QString ClassFileText::createString_FoamFile(const FoamFile &header) const
{
    QString text = keyFoamFile + Separator.newLine + QStringLiteral("{") + Separator.newLine;
    text += headerLine(PropNamesCabFile.version, QString::number(header.version, 'f', 1));
    text += headerLine(PropNamesCabFile.format, header.format);
    text += headerLine(PropNamesCabFile.className, header.className);
    if (header.hasLocation)
        text += headerLine(PropNamesCabFile.location, QLatin1Char('"') + header.location + QLatin1Char('"'));
    text += headerLine(PropNamesCabFile.object, header.object);
    text += QStringLiteral("}") + Separator.newLine;
    text += separatorRule + Separator.newLine + Separator.newLine;
    return text;
}

FoamFile ClassFileText::create_CabFile(double version, const QString &format, const QString &className,
                                       const QString &object, const QString &location) const
{
    FoamFile header;
    header.version = version;
    header.format = format;
    header.className = className;
    header.object = object;
    header.location = location;
    header.hasLocation = !location.isNull();
    return header;
}

FoamFile ClassFileText::setEmpty_CabFile() const
{
    return FoamFile();
}

DimensionsPatches ClassFileText::create_Dim(int mass, int length, int time) const
{
    DimensionsPatches dimensions;
    dimensions.mass = mass;
    dimensions.length = length;
    dimensions.time = time;
    return dimensions;
}

QString ClassFileText::framedText(const FoamFile &header, const QString &body) const
{
    return createString_CabFile() + createString_FoamFile(header) + body + closingRule;
}

int ClassFileText::save_File(const QString &path, const FoamFile &header, const QString &body) const
{
    // The engine's writer appends a line break to every line and never
    // replaces the file with a partial one.
    QStringList text = framedText(header, body).split(Separator.newLine);
    return file.saveFile(path, text);
}

QStringList ClassFileText::read_file(const QString &path) const
{
    bool opened = false;
    QStringList lines;
    engineLines(rawLinesOf(fileBytes(path, readBound(), opened)), lines, nullptr);
    return lines;
}

struct ClassFileText::KeptReading {
    DictionaryReading reading;
    /// The lines it was made of.
    QStringList of;
    /// The files it included, as they were.
    Includes included;
};

struct ClassFileText::FileReading {
    bool opened = false;
    /// Another object reading the same file, unchanged since, may take this reading as it is.
    bool shareable = false;
    FileIdentity identity;
    /// Each file the text's #include directives name, and its compressed
    /// twin, as they were when it was read: the reading holds while they are.
    Includes included;
    /// The lists of values per cell are not among the lines (withoutListsNotShown).
    bool listsNotHeld = false;
    /// OpenFOAM's reading of the lines, made with them when the file is big;
    /// none while a file it includes may yet change unseen.
    std::shared_ptr<const DictionaryReading> reading;
    /// Why the file (or the one OpenFOAM reads in its place) was not read.
    QString refusal;
    QByteArray digest;
    bool empty = false;
    DictionaryText::Verdict syntax;
    int windowsLine = 0;
    qint64 size = 0;
    QStringList raw;
    QStringList lines;
    QVector<int> index;
};

QByteArray ClassFileText::sourceBytes(const QString &source, FileReading &read) const
{
    QByteArray bytes;
    if (source == m_path && DictionaryReading::compressedTwin(m_path).isEmpty())
        bytes = fileBytes(m_path, readBound(), read.opened, &read.refusal);
    else
        read.opened = DictionaryReading::readFile(source, bytes, nullptr, &read.refusal, readBound());
    return bytes;
}

ClassFileText::FileReading ClassFileText::readFileText(const QString &source) const
{
    FileReading read;
    const bool itself = source == m_path && DictionaryReading::compressedTwin(m_path).isEmpty();
    const qint64 began = nowNs();
    if (itself)
        read.identity = identityOf(m_path);
    const QByteArray bytes = sourceBytes(source, read);
    // Another file read in its place: the digest is of this path's own bytes
    // (none while it is absent), the ones a write would replace.
    if (itself && read.opened)
        read.digest = MyFile::bytesDigest(bytes);
    else if (!itself)
        read.digest = MyFile::fileDigest(m_path, readBound());
    const QString folder = QFileInfo(source).absolutePath();
    read.empty = bytes.trimmed().isEmpty();
    read.syntax = DictionaryText::check(bytes, folder);
    read.windowsLine = firstCarriageReturnLine(bytes);
    read.size = bytes.size();
    const bool big = bytes.size() >= bigFileBytes;
    const QByteArray held = big && read.syntax.reads ? withoutListsNotShown(bytes, folder) : bytes;
    read.listsNotHeld = held.size() != bytes.size();
    read.raw = rawLinesOf(held);
    engineLines(read.raw, read.lines, &read.index);
    // Kept to write the lines as they were read, which such lines never are.
    if (read.listsNotHeld)
        read.raw = QStringList();
    // Made here, the reading every page and value of a big file asks for is
    // not made again on the thread that keeps it.
    if (!big)
        return read;
    read.reading = std::make_shared<const DictionaryReading>(readingOfLines(read.lines));
    bool includesSettled = false;
    read.included = includesOf(*read.reading, began, includesSettled);
    // A file it includes, changed just now, may change again unseen: each
    // reading asked for is made anew (reading()), so this one is not held
    // beside it.
    if (!includesSettled) {
        read.reading.reset();
        return read;
    }
    // Only a file as it was all along.
    read.shareable = read.opened && read.identity.known && settledBefore(read.identity, began)
                     && read.identity == identityOf(m_path);
    return read;
}

QByteArray ClassFileText::withoutListsNotShown(const QByteArray &bytes, const QString &folder) const
{
    // Only a class that shows what its reading gives may leave lines out; for
    // any other, a second reading of a big text would be work for nothing.
    if (!dropsReadOnlyText())
        return bytes;
    const DictionaryReading whole = DictionaryReading::read(bytes, folder);
    if (!whole.verdict().reads || !readOnlyByItsValues(whole))
        return bytes;
    // Each long list keeps its lines, empty, so every line after it is where it was.
    QByteArray held;
    int from = 0;
    for (const QPair<int, int> &value : whole.longValues()) {
        const int open = listOpening(bytes, value.first, value.second);
        const int close = value.second - 1;
        if (open < from || close < open || bytes.at(close) != ')')
            continue;
        held += QByteArray::fromRawData(bytes.constData() + from, open - from);
        held += ListNotHeld;
        held += QByteArray(int(std::count(bytes.constData() + open, bytes.constData() + close, '\n')), '\n');
        from = close;
    }
    if (from == 0)
        return bytes;
    held += QByteArray::fromRawData(bytes.constData() + from, bytes.size() - from);
    return held;
}

DictionaryReading ClassFileText::readingOfLines(const QStringList &lines) const
{
    const QStringList plain = DictionaryText::uncontinuedLines(flatLines(lines));
    return DictionaryReading::read(joinedText(plain, nullptr), QFileInfo(m_path).absolutePath());
}

std::shared_ptr<const ClassFileText::FileReading> ClassFileText::sharedReading(const QString &key,
                                                                                const FileReading *keep)
{
    // Held by the objects that read them, and only while they do: the
    // lines are shared with theirs, so this costs no memory of its own.
    static QMutex mutex;
    static QHash<QString, std::weak_ptr<const FileReading>> readings;
    const QMutexLocker locker(&mutex);
    if (keep) {
        auto kept = std::make_shared<const FileReading>(*keep);
        for (auto it = readings.begin(); it != readings.end();)
            it = it->expired() ? readings.erase(it) : std::next(it);
        readings.insert(key, kept);
        return kept;
    }
    return readings.value(key).lock();
}

ClassFileText::BigReadsAside::BigReadsAside(ReadAside aside)
    : m_aside(std::move(aside)), m_before(readsAside)
{
    readsAside = m_aside ? &m_aside : nullptr;
}

ClassFileText::BigReadsAside::~BigReadsAside()
{
    readsAside = m_before;
}

QString ClassFileText::readingKey() const
{
    return m_path + QLatin1Char('\n') + QLatin1String(metaObject()->className()) + QLatin1Char('\n')
           + QString::number(readBound());
}

std::shared_ptr<const ClassFileText::FileReading> ClassFileText::readFile(const QString &source) const
{
    // A big file another object read, unchanged since: its reading is taken as it is.
    const bool itself = source == m_path && DictionaryReading::compressedTwin(m_path).isEmpty();
    if (itself) {
        const std::shared_ptr<const FileReading> held = sharedReading(readingKey());
        if (held && held->identity == identityOf(m_path) && unchanged(held->included))
            return held;
    }
    const QString twin = DictionaryReading::compressedTwin(source);
    const QString readPath = twin.isEmpty() ? source : twin;
    FileReading read;
    const auto work = [&] { read = readFileText(source); };
    const ReadAside *aside = readsAside;
    if (aside && QFileInfo(readPath).size() >= bigFileBytes) {
        const BigReadsAside inPlace{ReadAside()};
        (*aside)(m_relativePath, work);
    } else {
        work();
    }
    return read.shareable ? sharedReading(readingKey(), &read) : std::make_shared<const FileReading>(std::move(read));
}

void ClassFileText::readLines()
{
    const QString source = openFoamReads();
    m_readFrom = source;
    const QString twin = DictionaryReading::compressedTwin(source);
    const QString readPath = twin.isEmpty() ? source : twin;
    m_fromDisk = readFile(source);
    const FileReading &read = *m_fromDisk;
    m_diskDigest = read.digest;
    m_diskKnown = true;
    m_readOnlyReason.clear();
    m_loadFault.clear();
    m_defaultsReason.clear();
    // A file refused (a pipe, a device, too large) is not an empty one its page may write anew.
    m_readEmpty = read.opened && read.empty;
    m_readRefusal = read.opened ? QString() : read.refusal;
    if (!read.opened && readPath != m_path) {
        setReadOnly(elsewhereReason(readPath, read.refusal));
    } else if (source != m_path) {
        setReadOnly(elsewhereReason(readPath, read.empty ? QStringLiteral("it is empty") : QString()));
    } else if (!twin.isEmpty()) {
        // Written beside it, a plain file would take its place unseen.
        setReadOnly(QStringLiteral("OpenFOAM reads %1 in its place, a compressed file this application shows but "
                                   "does not write (decompress it with gunzip to edit it here)")
                        .arg(twin));
    }
    m_syntax = read.syntax;
    if (!m_syntax.reads) {
        const QString where = m_syntax.file.isEmpty()
                                  ? QStringLiteral("line %1").arg(m_syntax.line)
                                  : QStringLiteral("line %1 of %2").arg(m_syntax.line).arg(m_syntax.file);
        setReadOnly(QStringLiteral("OpenFOAM cannot read %1: %2: %3").arg(m_readFrom, where, m_syntax.reason));
    } else if (m_syntax.runOnLine > 0 && !readsAsOpenFoam()) {
        setReadOnly(QStringLiteral("in %1, line %2, the entry \"%3\" has no ';' on its line, so OpenFOAM reads "
                                   "the next line as part of its value")
                        .arg(m_readFrom)
                        .arg(m_syntax.runOnLine)
                        .arg(m_syntax.runOnEntry));
    }
    // Read as OpenFOAM reads it; written back, each changed line would end
    // otherwise than the lines around it.
    if (read.windowsLine > 0)
        setReadOnly(QStringLiteral("in %1, line %2 ends with a carriage return (a Windows line end); this page "
                                   "writes plain line ends only, so save the file with them to edit it here")
                        .arg(m_readFrom)
                        .arg(read.windowsLine));
    m_rawLines = read.raw;
    m_readLines = read.lines;
    m_rawIndex = read.index;
    m_lines = m_readLines;
    m_readBytes = read.size;
    m_textDropped = false;
    m_listsNotHeld = read.listsNotHeld;
    m_kept.reset();
    if (read.reading)
        m_kept = std::make_shared<const KeptReading>(KeptReading{*read.reading, m_lines, read.included});
}

void ClassFileText::keepReadOnly(const QString &reason)
{
    setReadOnly(reason);
    dropReadOnlyText();
}

void ClassFileText::dropReadOnlyText()
{
    // A small text costs little to hold, and its page and helpers look at its lines.
    if (m_readOnlyReason.isEmpty() || m_readBytes < bigFileBytes || !dropsReadOnlyText())
        return;
    // A page shows the values read as they were read, without reading them again.
    if (m_kept && m_kept->of == m_lines)
        m_kept = std::make_shared<const KeptReading>(KeptReading{m_kept->reading, QStringList(), m_kept->included});
    else
        m_kept.reset();
    // The lines hold several times the file's size; nothing of them is ever written.
    m_lines = QStringList();
    m_rawLines = QStringList();
    m_readLines = QStringList();
    m_rawIndex = QVector<int>();
    // Without its lists a reading is small: a page's copy of the file takes it.
    if (!m_listsNotHeld)
        m_fromDisk.reset();
    m_takeBack = nullptr;
    m_textDropped = true;
#ifdef __GLIBC__
    // Millions of small blocks freed stay the process's until given back.
    malloc_trim(0);
#endif
}

void ClassFileText::takeDefaultsFor(const QString &reason)
{
    m_readOnlyReason.clear();
    m_loadFault.clear();
    m_header = m_defaultHeader;
    m_rawLines.clear();
    m_readLines.clear();
    m_rawIndex.clear();
    m_readBytes = 0;
    m_textDropped = false;
    m_listsNotHeld = false;
    m_fromDisk.reset();
    m_kept.reset();
    m_lines = defaultLines();
    m_defaultsReason = reason;
    // The file as it is now is the one the next save may replace.
    if (!m_diskKnown) {
        m_diskDigest = MyFile::fileDigest(m_path, readBound());
        m_diskKnown = true;
    }
}

int ClassFileText::unreadable(int index, const QString &why)
{
    m_loadFault = index < 0 ? QStringLiteral("in %1, %2").arg(m_readFrom, why)
                            : QStringLiteral("in %1, line %2, %3").arg(m_readFrom).arg(fileLine(index)).arg(why);
    return -1;
}

QString ClassFileText::valueTextAt(int index, const QString &key) const
{
    if (index < 0 || index >= m_lines.size())
        return QString();
    QString value = DictionaryText::code(m_lines.at(index)).trimmed();
    if (value.startsWith(key))
        value = value.mid(key.size()).trimmed();
    if (value.endsWith(QLatin1Char(';')))
        value.chop(1);
    return value.trimmed();
}

int ClassFileText::fileLine(int index) const
{
    return index >= 0 && index < m_rawIndex.size() ? m_rawIndex.at(index) + 1 : index + 1;
}

void ClassFileText::setReadOnly(const QString &reason)
{
    if (m_readOnlyReason.isEmpty())
        m_readOnlyReason = reason;
}

void ClassFileText::setReadOnlyOnUnshownValues(const QStringList &keys, int start, int end)
{
    const int last = end < 0 ? m_lines.size() - 1 : qMin(end, m_lines.size() - 1);
    for (const QString &key : keys) {
        const int i = file.indexOfValue(m_lines, key, qMax(start, 0), QString());
        if (i < 0 || i > last)
            continue;
        if (!DictionaryText::code(m_lines.at(i)).trimmed().startsWith(key))
            continue;
        const QString value = valueTextAt(i, key);
        if (!value.startsWith(QLatin1Char('$')) && !value.startsWith(QLatin1Char('#')))
            continue;
        const int line = fileLine(i);
        setReadOnly(QStringLiteral("in %1, line %2, the value of \"%3\" is \"%4\", which this page cannot show "
                                   "(OpenFOAM works it out when it reads the file)")
                        .arg(m_path)
                        .arg(line)
                        .arg(key, value));
        return;
    }
}

void ClassFileText::takeText(const QByteArray &text)
{
    m_fromDisk.reset();
    m_kept.reset();
    m_rawLines = rawLinesOf(text);
    m_readBytes = text.size();
    m_textDropped = false;
    m_listsNotHeld = false;
    m_readLines.clear();
    m_rawIndex.clear();
    engineLines(m_rawLines, m_readLines, &m_rawIndex);
    m_lines = m_readLines;
}

QStringList ClassFileText::linesToWrite() const
{
    // Lines without the lists they stand for are never written (writeChecked).
    if (m_listsNotHeld)
        return m_lines;
    QStringList now;
    for (const QString &line : m_lines)
        now += line.split(Separator.newLine);
    // A line made or changed in memory is written without the opener the
    // engine put in front of a line inside a comment or code block.
    const QStringList plain = DictionaryText::uncontinuedLines(now);
    if (m_readLines.isEmpty())
        return plain;
    const QVector<int> match = matchLines(m_readLines, now);
    QStringList out;
    int last = -1;
    for (int j = 0; j < now.size(); ++j) {
        const int k = match.at(j);
        if (k < 0) {
            out.append(plain.at(j));
            continue;
        }
        // The blank lines that stood before this line stay before it.
        const int from = k == 0 ? 0 : m_rawIndex.at(k - 1) + 1;
        for (int r = from; r < m_rawIndex.at(k); ++r)
            out.append(m_rawLines.at(r));
        out.append(m_readLines.at(k) == now.at(j) ? m_rawLines.at(m_rawIndex.at(k)) : plain.at(j));
        last = k;
    }
    if (last == m_readLines.size() - 1)
        out += m_rawLines.mid(m_rawIndex.at(last) + 1);
    return out;
}

int ClassFileText::writeChecked(const QStringList &fileLines)
{
    // No text is at hand to write: neither the file's nor any made from it.
    if (m_textDropped)
        return refuseSave(m_readOnlyReason);
    // Lines without the lists they stand for would write the file without them.
    if (m_listsNotHeld)
        return refuseSave(!m_readOnlyReason.isEmpty()
                              ? m_readOnlyReason
                              : QStringLiteral("its lists of values per cell were not read line by line"));
    m_lastWriteChanged = true;
    m_lastWriteCreated = !QFileInfo::exists(m_path);
    if (guardWrite(fileLines) != 0)
        return 1;
    const QByteArray bytes = textBytes(fileLines);
    const DictionaryText::Verdict verdict = DictionaryText::check(bytes, QFileInfo(m_path).absolutePath());
    if (!verdict.reads)
        return refuseSave(QStringLiteral("OpenFOAM would not read the text to write, line %1: %2")
                              .arg(verdict.line)
                              .arg(verdict.reason));
    const QString unusable = writeRefusal(bytes);
    if (!unusable.isEmpty())
        return refuseSave(unusable);
    // A file that already holds these bytes is left alone: its date stays,
    // and nothing may say it was modified. Only a real file can: a folder in
    // its place must fail in the write below.
    if (QFileInfo(m_path).isFile() && MyFile::holdsBytes(m_path, bytes)) {
        m_writeError.clear();
        m_lastWriteChanged = false;
        takeText(bytes);
        m_syntax = verdict;
        m_diskDigest = MyFile::bytesDigest(bytes);
        m_diskKnown = true;
        return 0;
    }
    QStringList written = fileLines;
    QByteArray digest;
    const int status = file.saveFile(m_path, written, &m_writeError, &digest);
    if (status == 0) {
        takeText(bytes);
        m_syntax = verdict;
        m_diskDigest = digest;
        m_diskKnown = true;
        m_defaultsReason.clear();
    }
    return status;
}

int ClassFileText::indexOf_CabFile(const QStringList &lines) const
{
    return lines.indexOf(keyFoamFile);
}

FoamFile ClassFileText::load_CabFile(const QStringList &lines, int index, bool withLocation) const
{
    int i = index;
    file.positionIndexValue(lines, i, QStringLiteral("{"), QStringLiteral("}"));

    bool isNumber = false;
    double version = file.getValue(lines, PropNamesCabFile.version, i, QString()).toDouble(&isNumber);
    if (!isNumber)
        version = 0.0;
    const QString format = file.getValue(lines, PropNamesCabFile.format, i, QString());
    const QString className = file.getValue(lines, PropNamesCabFile.className, i, QString());
    const QString object = file.getValue(lines, PropNamesCabFile.object, i, QString());

    QString location;
    if (withLocation && file.indexOfValue(lines, PropNamesCabFile.location, i, QString(), QString()) >= 0)
        location = file.getValue(lines, PropNamesCabFile.location, i, QString());
    return create_CabFile(version, format, className, object, location);
}

int ClassFileText::load_Dim(DimensionsPatches &dimensions, const QStringList &lines, int index) const
{
    if (index == -1)
        return 1;
    int i = index;
    const QStringList tokens = file.getLineclear(lines, i);
    const auto exponent = [&tokens](int position) {
        return position < tokens.size() ? tokens.at(position).toInt(nullptr, 10) : 0;
    };
    dimensions.mass = exponent(1);
    dimensions.length = exponent(2);
    dimensions.time = exponent(3);
    dimensions.temperature = exponent(4);
    dimensions.quantity = exponent(5);
    dimensions.current = exponent(6);
    dimensions.luminousIntensity = exponent(7);
    return 0;
}

int ClassFileText::load_FileHeader(const QString &path, QStringList &lines, FoamFile &header, bool withLocation) const
{
    if (!QFileInfo::exists(path))
        return 1;
    lines = read_file(path);
    return readHeader(lines, header, withLocation);
}

int ClassFileText::readHeader(const QStringList &lines, FoamFile &header, bool withLocation) const
{
    const int index = indexOf_CabFile(lines);
    if (index < 0)
        return -1;
    header = load_CabFile(lines, index, withLocation);
    return 0;
}

QString ClassFileText::name() const
{
    return m_name;
}

QString ClassFileText::path() const
{
    return m_path;
}

QString ClassFileText::writeError() const
{
    return m_writeError;
}

QString ClassFileText::saveReport(int status) const
{
    if (status == 0)
        return (m_lastWriteCreated ? TextCreated : m_lastWriteChanged ? TextMsg : TextUnchanged) + m_path
               + Separator.newLine;
    QString line = UserMsg.fileNotSaved + Separator.blank + m_path;
    if (!m_writeError.isEmpty())
        line += QStringLiteral(": ") + m_writeError;
    return line + Separator.newLine;
}

bool ClassFileText::isFailedReport(const QString &report)
{
    return report.isEmpty() || report.contains(UserMsg.fileNotSaved);
}

void ClassFileText::setFile(const QString &projectFolder, const QString &folder, const QString &fileName,
                            const QString &className, HeaderLocation location)
{
    m_name = fileName;
    m_path = projectFolder + SeparatorFile + folder + SeparatorFile + fileName;
    // Written only inside the project: a link of it that leads out is the user's.
    file.setProjectFolder(projectFolder);
    m_relativePath = folder + SeparatorFile + fileName;
    m_readFrom = m_path;
    m_defaultHeader = create_CabFile(2.0, Format.ascii, className, fileName,
                                     location == HeaderLocation::Folder ? folder : QString());
    m_header = m_defaultHeader;
    // A file not there yet: one that appears before this object writes it is another writer's.
    m_diskKnown = !QFileInfo::exists(m_path);
    m_diskDigest.clear();
}

FoamFile ClassFileText::defaultHeader() const
{
    return m_defaultHeader;
}

int ClassFileText::loadHeader(bool withLocation)
{
    if (!existsForOpenFoam()) {
        m_diskDigest.clear();
        m_diskKnown = true;
        return 1;
    }
    readLines();
    if (!m_readRefusal.isEmpty()) {
        // The reason names the file already.
        m_loadFault = m_readRefusal;
        return -1;
    }
    if (m_readEmpty)
        return unreadable(-1, QStringLiteral("it is empty"));
    if (readHeader(m_lines, m_header, withLocation) == 0)
        return 0;
    const int oneLine = indexOfHeaderInOneLine(m_lines, keyFoamFile);
    if (oneLine < 0)
        return unreadable(-1, QStringLiteral("there is no FoamFile header"));
    // OpenFOAM reads it; the entries after it are read as usual.
    setReadOnly(QStringLiteral("in %1, line %2, the FoamFile header stands on one line; this page reads and writes "
                               "it over several lines")
                    .arg(m_readFrom)
                    .arg(fileLine(oneLine)));
    return 0;
}

int ClassFileText::load()
{
    return loadHeader(true);
}

int ClassFileText::save()
{
    // A file not read (empty or damaged) is written whole from the values.
    if (!m_defaultsReason.isEmpty())
        return createFile();
    if (existsForOpenFoam())
        return writeLines();
    // Gone since it was read: the values hold only what a page shows, the
    // text all that OpenFOAM read, so the text goes back with the edits made.
    return holdsReadText() ? writeAgain() : createFile();
}

bool ClassFileText::holdsReadText() const
{
    return !m_readLines.isEmpty() && m_defaultsReason.isEmpty();
}

bool ClassFileText::isUnwritten() const
{
    return !fileExists() && !holdsReadText();
}

int ClassFileText::writeAgain()
{
    m_takeBack = nullptr;
    // A page shown read only edited nothing: its text goes back as it was read.
    if (!m_readOnlyReason.isEmpty() && m_lines != m_readLines)
        return refuseSave(m_readOnlyReason);
    return writeChecked(linesToWrite());
}

int ClassFileText::createFile()
{
    return createFileWith(createString_FileDefault());
}

int ClassFileText::createFileWith(const QString &body)
{
    const int written = writeWhole(body);
    if (written == 0)
        load();
    return written;
}

QString ClassFileText::createString_FileDefault() const
{
    return QString();
}

QStringList ClassFileText::defaultLines() const
{
    // What the writer and read_file make of the text.
    QStringList lines;
    engineLines(framedText(m_header, createString_FileDefault()).split(Separator.newLine), lines, nullptr);
    return lines;
}

void ClassFileText::readLinesIfUnread()
{
    // A text let go of as read only stays so: read again here, it would lose its reason.
    if (m_textDropped)
        return;
    if (m_lines.isEmpty() && QFileInfo::exists(m_path))
        readLines();
}

int ClassFileText::writeLines()
{
    m_takeBack = nullptr;
    readLinesIfUnread();
    if (!m_readOnlyReason.isEmpty())
        return refuseSave(m_readOnlyReason);
    return writeChecked(linesToWrite());
}

int ClassFileText::writeWhole(const QString &body)
{
    m_takeBack = nullptr;
    if (!m_readOnlyReason.isEmpty() && existsForOpenFoam())
        return refuseSave(m_readOnlyReason);
    return writeChecked(framedText(m_header, body).split(Separator.newLine));
}

void ClassFileText::readAgainLater()
{
    // Once the operation that is writing is over: it puts its lines back
    // after a refused write, which would undo the reading, and may still be
    // showing a box about it.
    QTimer::singleShot(ReadAgainPauseMs, this, [this] {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::modalWindow()) {
            readAgainLater();
            return;
        }
        load();
        emit readAgainFromDisk(m_path);
    });
}

bool ClassFileText::changedOnDisk() const
{
    return changedOnDisk(MyFile::fileDigest(m_path, readBound()));
}

bool ClassFileText::changedOnDisk(const QByteArray &digestNow) const
{
    return m_diskKnown && isOthersDigest(digestNow);
}

bool ClassFileText::isOthersDigest(const QByteArray &now) const
{
    return !now.isNull() && now != m_diskDigest;
}

int ClassFileText::guardWrite(const QStringList &lines)
{
    for (const QObject *owner = parent(); owner; owner = owner->parent()) {
        if (owner->property(readOnlyProperty).toBool())
            return refuseSave(UserMsg.projectReadOnly);
    }
    // Gone, or as this object saw it, or already holding these very bytes:
    // nobody else's bytes are lost. One reading gives both the digest and
    // the lines the question shows.
    if (!m_diskKnown)
        return 0;
    QByteArray now;
    const QStringList onDisk = file.readFile(m_path, &now);
    if (!isOthersDigest(now) || now == textBytes(lines))
        return 0;
    const QString change = DiskChangeQuestion::changeText(onDisk, file.setFormatCleanFields(lines));
    switch (DiskChangeQuestion::current().ask(m_path, change)) {
    case DiskChangeQuestion::Overwrite:
        return 0;
    case DiskChangeQuestion::Reload:
        readAgainLater();
        return refuseSave(UserMsg.changedOnDiskReloaded);
    case DiskChangeQuestion::Cancel:
        break;
    }
    return refuseSave(UserMsg.changedOnDiskKept);
}

bool ClassFileText::fileExists() const
{
    return QFileInfo::exists(m_path);
}

bool ClassFileText::existsForOpenFoam() const
{
    const QString source = openFoamReads();
    return QFileInfo::exists(source) || !DictionaryReading::compressedTwin(source).isEmpty();
}

QString ClassFileText::elsewhereReason(const QString &read, const QString &fault) const
{
    if (!fault.isEmpty())
        return QStringLiteral("OpenFOAM reads %1 in its place, which cannot be read: %2").arg(read, fault);
    const QString move = read.endsWith(QLatin1String(".gz"))
                             ? QStringLiteral("decompress it with gunzip into %1").arg(m_path)
                             : QStringLiteral("move it to %1").arg(m_path);
    return QStringLiteral("OpenFOAM reads %1 in its place, and the rows show that file; %2 and open the project "
                          "again to edit it here")
        .arg(read, move);
}

DictionaryReading ClassFileText::reading() const
{
    // The lines as they were when the reading was made, and the files it
    // included too: the same reading.
    if (m_kept && m_lines == m_kept->of && unchanged(m_kept->included))
        return m_kept->reading;
    QStringList lines = m_lines;
    if (m_textDropped) {
        FileReading read;
        engineLines(rawLinesOf(sourceBytes(openFoamReads(), read)), lines, nullptr);
        return readingOfLines(lines);
    }
    const qint64 began = nowNs();
    const DictionaryReading read = readingOfLines(lines);
    bool settled = false;
    const Includes included = includesOf(read, began, settled);
    // A file included just now may change again unseen: it is read each time until then.
    m_kept = settled ? std::make_shared<const KeptReading>(KeptReading{read, lines, included}) : nullptr;
    return read;
}

QString ClassFileText::writeEntry(const QStringList &path, const QString &value)
{
    if (path.isEmpty())
        return QStringLiteral("no entry is named");
    readLinesIfUnread();
    const LinesRead lines(m_lines, QFileInfo(m_path).absolutePath());
    const QString name = path.join(QLatin1Char('/'));
    const DictionaryReading::Entry e = lines.read.entry(path);
    if (e.writable() && !e.isBlock) {
        lines.replace(m_lines, e.valueStart, e.valueEnd, value);
        return QString();
    }
    if (e.isBlock)
        return QStringLiteral("\"%1\" is a block").arg(name);
    // One copied from another block ("$p_rgh;") gets a value of its own.
    if (e.found && e.origin != DictionaryReading::Origin::Inherited)
        return e.whyNotWritable(name);
    return lines.insert(m_lines, path, value);
}

QString ClassFileText::writeEntryWord(const QStringList &path, int word, const QString &text)
{
    readLinesIfUnread();
    const LinesRead lines(m_lines, QFileInfo(m_path).absolutePath());
    const QString name = path.join(QLatin1Char('/'));
    const DictionaryReading::Entry e = lines.read.entry(path);
    if (!e.writable() || e.isBlock)
        return e.found && !e.isBlock ? e.whyNotWritable(name) : QStringLiteral("\"%1\" has no value to write").arg(name);
    const QVector<DictionaryText::Token> tokens = DictionaryText::tokens(lines.bytes(e.valueStart, e.valueEnd));
    const int count = tokens.isEmpty() || tokens.last().kind != DictionaryText::Token::End ? 0 : tokens.size() - 1;
    if (word < 0 || word >= count)
        return QStringLiteral("\"%1\" has no word %2 to write").arg(name).arg(word);
    const DictionaryText::Token &at = tokens.at(word);
    lines.replace(m_lines, e.valueStart + at.start, e.valueStart + at.end, text);
    return QString();
}

bool ClassFileText::renameEntry(const QStringList &path, const QString &key)
{
    readLinesIfUnread();
    const LinesRead lines(m_lines, QFileInfo(m_path).absolutePath());
    const DictionaryReading::Entry e = lines.read.entry(path);
    if (!e.writable() || e.keyStart < 0)
        return false;
    lines.replace(m_lines, e.keyStart, e.keyStart + e.key.toUtf8().size(), key);
    return true;
}

int ClassFileText::takeBack()
{
    if (!m_takeBack)
        return 0;
    const bool existed = m_takeBack();
    m_takeBack = nullptr;
    if (existed)
        return writeLines();
    QFile created(m_path);
    if (!created.exists() || created.remove())
        return 0;
    return refuseSave(created.errorString());
}

int ClassFileText::refuseSave(const QString &reason)
{
    m_writeError = reason;
    return 1;
}

void ClassFileText::insertBlock(const QString &text, int index)
{
    insertBlock(m_lines, text, index);
}

void ClassFileText::insertBlock(QStringList &target, const QString &text, int index) const
{
    file.insertFields(target, text.endsWith(Separator.newLine) ? text.chopped(Separator.newLine.size()) : text,
                      index);
}
