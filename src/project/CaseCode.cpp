#include "CaseCode.h"

#include "BoundedFile.h"
#include "DictionaryReading.h"
#include "DictionaryText.h"
#include "NumberText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

namespace {

using Entry = DictionaryReading::Entry;

const QString Functions = QStringLiteral("functions");
const QString Type = QStringLiteral("type");
const QString SystemCall = QStringLiteral("systemCall");
// The entries of a systemCall function object that hold its commands.
const QStringList Calls = {QStringLiteral("executeCalls"), QStringLiteral("writeCalls"), QStringLiteral("endCalls")};
// The directives that compile code while the file is read.
const QStringList Directives = {QStringLiteral("#codeStream"), QStringLiteral("#calc")};
// A field or a file of the mesh without any of these holds no code: the rest
// of it is not read as a dictionary (a field of millions of values). Such a
// file loads no library, and holds no function object.
const QList<QByteArray> FieldSigns = {"#", "oded"};
const QString Library = QStringLiteral("library");
// The library lists OpenFOAM looks up, for a pattern key that may match one.
const QStringList LibraryLists = {QStringLiteral("libs"), QStringLiteral("dynamicFvMeshLibs"),
                                  QStringLiteral("motionSolverLibs"), QStringLiteral("functionObjectLibs"),
                                  QStringLiteral("geometricGAMGAgglomerationLibs"),
                                  QStringLiteral("algebraicGAMGAgglomerationLibs")};
// What a question shows of one command or piece of code.
const int ShownLength = 160;
const QString Gz = QStringLiteral(".gz");

// coded, codedFixedValue, codedMixed, scalarCodedSource, ...
bool isCodedType(const QString &type)
{
    return type.startsWith(QLatin1String("coded")) || type.contains(QLatin1String("Coded"));
}

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString unquoted(QString text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

// Whether \a entry's key is one OpenFOAM's look-up of \a name finds: the
// name itself, or a pattern key that matches it.
bool keyFinds(const Entry &entry, const QString &name)
{
    if (!entry.pattern)
        return entry.key == name;
    return DictionaryText::patternKey(unquoted(entry.key)).match(name).hasMatch();
}

bool isFunctions(const Entry &entry)
{
    return keyFinds(entry, Functions);
}

// "libs", and the lists of libraries a model loads ("dynamicFvMeshLibs");
// a pattern key only for a list, as OpenFOAM reads the names.
bool isLibraryList(const Entry &entry)
{
    if (!entry.pattern)
        return entry.key == LibraryLists.first() || entry.key.endsWith(QLatin1String("Libs"));
    if (!entry.tokens.contains(QStringLiteral("(")))
        return false;
    return std::any_of(LibraryLists.cbegin(), LibraryLists.cend(),
                       [&entry](const QString &name) { return keyFinds(entry, name); });
}

bool isInside(const QString &path, const QString &folder)
{
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

// The mode of what \a path leads to (links followed, as a program opens it); 0 when nothing.
unsigned modeOf(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

// Something OpenFOAM would wait on, or read without end: a pipe, a device, a socket.
bool isNeverEnding(unsigned mode)
{
    return mode != 0 && !S_ISREG(mode) && !S_ISDIR(mode);
}

// A file that holds a field or a part of the mesh, whose bulk is numbers:
// the files of a time folder, of 0.orig and of a polyMesh folder.
bool isFieldLike(const QString &file)
{
    const QStringList parts = file.split(QLatin1Char('/'));
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const QString &part = parts.at(i);
        double time = 0;
        if (part == QLatin1String("polyMesh") || part == QLatin1String("uniform") || part.endsWith(QLatin1String(".orig"))
            || NumberText::read(part, time))
            return true;
    }
    return false;
}

// What the gzip file \a path says it inflates to: the size its last member
// keeps in its last four bytes (modulo 4 GiB, so a file may say less than it
// holds, never more unless it lies: the scan then leaves it unread, which
// the switch covers). -1 when it is no such file.
qint64 statedInflatedSize(const QString &path)
{
    if (!path.endsWith(Gz))
        return -1;
    QFile file;
    if (!BoundedFile::open(path, file).ok() || file.size() < 18 || !file.seek(file.size() - 4))
        return -1;
    const QByteArray size = file.read(4);
    if (size.size() != 4)
        return -1;
    return qint64(quint8(size[0])) | qint64(quint8(size[1])) << 8 | qint64(quint8(size[2])) << 16
           | qint64(quint8(size[3])) << 24;
}

// A library as the loader finds it: the file (empty when the loader's
// search for a plain name finds none here), whether it is OpenFOAM's own,
// and whether nothing loads (a path that leads to nothing, a variable the
// environment lacks, which stops OpenFOAM).
struct LibraryFile
{
    QString path;
    bool own = false;
    bool missing = false;
};

// The names OpenFOAM tries for the library \a name, in order: the name, then
// with its extension made ".so" (or ".so" added), and a plain name with
// "lib" before it.
QStringList libraryNames(const QString &name)
{
    QStringList names{name};
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString so = (dot > slash ? name.left(dot) : name) + QStringLiteral(".so");
    if (so != name)
        names.append(so);
    if (slash < 0 && !name.startsWith(QLatin1String("lib"))) {
        names.append(QStringLiteral("lib") + name);
        names.append(QStringLiteral("lib") + so);
    }
    names.removeDuplicates();
    return names;
}

class Scanner;

class Walk
{
public:
    /// \a prefix is put before the entries' paths as the question names
    /// them; with \a functionFile the reading's top level is a function
    /// object's entries (a file #includeFunc brings in).
    Walk(const DictionaryReading &reading, const QString &file, Scanner &scanner, const QStringList &prefix = {},
         bool functionFile = false)
        : m_reading(reading)
        , m_file(file)
        , m_scanner(scanner)
        , m_prefix(prefix)
        , m_functionFile(functionFile)
    {
    }

    void block(const QStringList &path)
    {
        for (const Entry &entry : m_reading.entries(path)) {
            const QStringList here = path + QStringList{entry.key};
            if (entry.isBlock)
                typed(here, path.isEmpty() && isFunctions(entry));
            else if (isLibraryList(entry))
                libraries(here, entry);
            else
                directive(here, entry);
        }
    }

    /// The function object at \a path (the top level of a function file).
    void typed(const QStringList &path, bool functions = false);

private:
    bool isFunctionObject(const QStringList &path) const
    {
        return (m_functionFile && path.isEmpty()) || (path.size() == 2 && m_inFunctions.contains(path.first()));
    }
    bool inFunctionObject(const QStringList &path) const
    {
        return m_functionFile || (path.size() > 2 && m_inFunctions.contains(path.first()));
    }

    QString typeOf(const QStringList &path) const
    {
        QString type;
        m_reading.entry(path + QStringList{Type}).single(type);
        return unquoted(type);
    }

    // The values of the block at \a path whose keys \a wanted accepts, "key value" each.
    QStringList valuesOf(const QStringList &path, const std::function<bool(const QString &)> &wanted) const
    {
        QStringList values;
        for (const Entry &entry : m_reading.entries(path)) {
            if (!entry.isBlock && wanted(unquoted(entry.key)))
                values.append(entry.key + QLatin1Char(' ') + entry.value());
        }
        return values;
    }

    void libraries(const QStringList &path, const Entry &entry);
    void directive(const QStringList &path, const Entry &entry)
    {
        // A worked-out value keeps its text as written, directive first.
        const QString text = entry.tokens.value(0);
        for (const QString &name : Directives) {
            if (text.startsWith(name))
                add(path, name, text);
        }
    }
    void add(const QStringList &path, const QString &kind, const QString &what);

    const DictionaryReading &m_reading;
    const QString m_file;
    Scanner &m_scanner;
    const QStringList m_prefix;
    const bool m_functionFile;
    /// The keys of the top level that hold the function objects ("functions", a pattern matching it).
    QStringList m_inFunctions;
};

class Scanner
{
public:
    Scanner(const CaseCode::Program &program, qint64 room, const std::atomic_bool *cancel)
        : m_program(program)
        , m_room(room)
        , m_cancel(cancel)
    {
        IncludedFile::Environment &environment = m_program.environment;
        // What OpenFOAM sets for every program, and the shell's folder.
        environment.insert(QStringLiteral("FOAM_CASE"), program.caseFolder);
        environment.insert(QStringLiteral("FOAM_CASENAME"), QFileInfo(program.caseFolder).fileName());
        environment.insert(QStringLiteral("PWD"), program.caseFolder);
        m_realCase = QFileInfo(program.caseFolder).canonicalFilePath();
        for (const QString &folder : qAsConst(program.ownLibraries)) {
            const QString real = QFileInfo(folder).canonicalFilePath();
            if (!real.isEmpty())
                m_realOwn.append(real);
        }
    }

    CaseCode::Scan run(const QStringList &files)
    {
        for (const QString &file : files) {
            if (cancelled())
                break;
            scanFile(file);
            if (!m_scan.refused.isEmpty())
                break;
        }
        m_scan.unread.removeDuplicates();
        return m_scan;
    }

    const CaseCode::Program &program() const { return m_program; }
    bool functionObjects() const { return m_program.functionObjects; }

    /// Adds \a found, unless the same code is known in its file: or, with
    /// \a anyFile, in any file (a function the reading brought in already
    /// where #includeFunc stands).
    void add(const CaseCode::Found &found, bool anyFile = false)
    {
        const bool known = std::any_of(m_scan.found.cbegin(), m_scan.found.cend(), [&](const CaseCode::Found &f) {
            return (anyFile || f.file == found.file) && f.entry == found.entry && f.kind == found.kind
                   && f.digest == found.digest;
        });
        if (!known)
            m_scan.found.append(found);
    }

    LibraryFile libraryFile(const QString &name) const;
    /// The digest of the library at \a path, as far as the bound allows; false past it.
    bool libraryDigest(const QString &path, QByteArray &sha1);

private:
    bool cancelled()
    {
        if (m_cancel && m_cancel->load()) {
            m_scan.cancelled = true;
            return true;
        }
        return false;
    }

    qint64 left() const { return m_room - m_scan.bytes; }

    QString relative(const QString &path) const
    {
        const QString shown = QDir(m_program.caseFolder).relativeFilePath(path);
        return shown.startsWith(QLatin1String("../")) ? path : shown;
    }

    // The file \a file stands for as OpenFOAM reads it: itself, or its
    // compressed twin when nothing is there.
    QString storedPath(const QString &file) const
    {
        const QString path = QDir(m_program.caseFolder).filePath(file);
        const QString twin = DictionaryReading::compressedTwin(path);
        return twin.isEmpty() ? path : twin;
    }

    void refuse(const QString &file, const QString &path, unsigned mode)
    {
        const QString kind = BoundedFile::kindOf(mode);
        m_scan.refused = (file == relative(path) ? file : file + QStringLiteral(" includes ") + relative(path))
                         + QStringLiteral(": ") + (file == relative(path) ? QStringLiteral("it is ") : QStringLiteral("that is "))
                         + kind + QStringLiteral(", not a file, which OpenFOAM would wait on or read without end.");
    }

    // Whether \a path (a field or a file of the mesh) holds a sign of code;
    // false, the file named unread, when it could not be read within the bound.
    bool holdsSign(const QString &file, const QString &path, bool &sign)
    {
        const qint64 limit = std::min(BoundedFile::FieldBytes, left());
        if (limit <= 0) {
            m_scan.unread.append(file);
            return false;
        }
        // A compressed field that says it inflates past the bound is not inflated to learn it.
        if (statedInflatedSize(path) > limit) {
            m_scan.unread.append(file);
            return false;
        }
        QByteArray carried;
        sign = false;
        qint64 read = 0;
        const auto holds = [](const QByteArray &text) {
            return std::any_of(FieldSigns.cbegin(), FieldSigns.cend(), [&text](const QByteArray &s) { return text.contains(s); });
        };
        const BoundedFile::Outcome outcome = BoundedFile::readInPieces(
            path, limit,
            [&](const QByteArray &piece) {
                if (cancelled())
                    return false;
                // A sign cut between two pieces is found with the end of the one before.
                sign = holds(carried + piece.left(8)) || holds(piece);
                carried = piece.right(8);
                return !sign;
            },
            &read);
        m_scan.bytes += read;
        if (outcome.fault == BoundedFile::Fault::TooLarge) {
            m_scan.unread.append(file);
            return false;
        }
        return outcome.ok() && !m_scan.cancelled;
    }

    void scanFile(const QString &file)
    {
        const QString path = storedPath(file);
        const unsigned mode = modeOf(path);
        if (isNeverEnding(mode)) {
            refuse(file, path, mode);
            return;
        }
        if (!S_ISREG(mode))
            return;
        if (isFieldLike(file)) {
            bool sign = false;
            if (!holdsSign(file, path, sign) || !sign)
                return;
        }
        const qint64 limit = std::min(BoundedFile::FieldBytes, left());
        if (limit <= 0) {
            m_scan.unread.append(file);
            return;
        }
        QByteArray bytes;
        const BoundedFile::Outcome read = BoundedFile::readStored(path, limit, bytes);
        // A file past the bound was read as far as the bound before it was refused.
        if (read.fault == BoundedFile::Fault::TooLarge) {
            m_scan.bytes += limit;
            m_scan.unread.append(file);
        }
        m_scan.bytes += bytes.size();
        if (!read.ok() || cancelled())
            return;
        const QString folder = QFileInfo(path).path();
        const DictionaryReading reading = DictionaryReading::read(bytes, folder, QString(), &m_program.environment);
        // OpenFOAM opens what is included as it reads: a pipe would hold it.
        for (const QString &included : reading.includedPaths()) {
            const unsigned includedMode = modeOf(included);
            if (isNeverEnding(includedMode)) {
                refuse(file, included, includedMode);
                return;
            }
        }
        // A text the reading refused (an include past the bound, say) holds
        // what it holds unread: OpenFOAM may read it all the same.
        if (!reading.verdict().reads)
            m_scan.unread.append(file);
        Walk(reading, file, *this).block({});
        // A directive that stands for entries rather than a value: the
        // whole file is what the consent covers.
        for (const QString &unresolved : reading.unresolved()) {
            for (const QString &directive : Directives) {
                if (unresolved.startsWith(directive + QLatin1Char(' ')))
                    add({file, unresolved.section(QLatin1Char(' '), 1).remove(QLatin1Char('(')).remove(QLatin1Char(')')),
                         directive, QString(), digestOf(bytes)});
            }
        }
        // The mesh's boundary file lists its patches without a name, where
        // the reading does not look: each patch is read as a block.
        const QByteArray list = unnamedListBody(bytes);
        if (!list.isEmpty())
            Walk(DictionaryReading::read(list, folder, QString(), &m_program.environment), file, *this).block({});
        if (m_program.functionObjects && bytes.contains("#includeFunc"))
            functionsBroughtIn(file, bytes, reading.includedPaths());
    }

    // The function objects #includeFunc brings in from the case's system
    // folder, where OpenFOAM looks first; those it finds among its own
    // templates are OpenFOAM's.
    void functionsBroughtIn(const QString &file, const QByteArray &bytes, const QStringList &included)
    {
        QList<QByteArray> texts{bytes};
        for (const QString &path : included) {
            QByteArray text;
            if (DictionaryText::readIncluded(path, 0, text).ok())
                texts.append(text);
        }
        QStringList names;
        for (const QByteArray &text : qAsConst(texts)) {
            DictionaryText::TokenStream stream(text);
            using Token = DictionaryText::Token;
            bool named = false;
            for (Token t = stream.next(); t.kind != Token::End && t.kind != Token::Bad; t = stream.next()) {
                if (named && (t.kind == Token::Word || t.kind == Token::String)) {
                    // "name(arguments)" names the file "name".
                    names.append(QString::fromUtf8(t.text).section(QLatin1Char('('), 0, 0));
                }
                named = t.text == "#includeFunc";
            }
        }
        names.removeDuplicates();
        for (const QString &name : qAsConst(names)) {
            if (name.isEmpty() || name.contains(QLatin1Char('/')))
                continue;
            const QString functionFile = QStringLiteral("system/") + name;
            const QString path = QDir(m_program.caseFolder).filePath(functionFile);
            const unsigned mode = modeOf(path);
            if (isNeverEnding(mode)) {
                refuse(file, path, mode);
                return;
            }
            QByteArray text;
            if (!S_ISREG(mode) || !BoundedFile::read(path, std::min(BoundedFile::DictionaryBytes, left()), text).ok())
                continue;
            m_scan.bytes += text.size();
            const DictionaryReading reading =
                DictionaryReading::read(text, QFileInfo(path).path(), QString(), &m_program.environment);
            Walk(reading, functionFile, *this, {Functions, name}, true).typed({});
        }
    }

    // The text inside the first list of entries without a name at the top of
    // \a bytes ("3 ( inlet { ... } ... )", as polyMesh/boundary holds its
    // patches), where the reading does not look; null when there is none.
    static QByteArray unnamedListBody(const QByteArray &bytes)
    {
        DictionaryText::TokenStream stream(bytes);
        using Token = DictionaryText::Token;
        // Where an entry may start: the text's start, after a ";" or a block.
        const auto startsEntry = [](const Token &before) {
            return before.kind == Token::End
                   || (before.kind == Token::Punct && (before.punct == ';' || before.punct == '}'));
        };
        int depth = 0;
        Token previous;
        Token beforePrevious;
        for (Token t = stream.next(); t.kind != Token::End && t.kind != Token::Bad; t = stream.next()) {
            const bool entryStart =
                startsEntry(previous) || (previous.kind == Token::Label && startsEntry(beforePrevious));
            beforePrevious = previous;
            previous = t;
            if (t.kind != Token::Punct)
                continue;
            if (depth == 0 && t.punct == '(' && entryStart) {
                int inner = 1;
                for (Token u = stream.next(); u.kind != Token::End && u.kind != Token::Bad; u = stream.next()) {
                    if (u.kind != Token::Punct)
                        continue;
                    if (u.punct == '(' || u.punct == '{')
                        ++inner;
                    else if ((u.punct == ')' || u.punct == '}') && --inner == 0)
                        return bytes.mid(t.end, u.start - t.end);
                }
                return QByteArray();
            }
            if (t.punct == '(' || t.punct == '{')
                ++depth;
            else if (t.punct == ')' || t.punct == '}')
                --depth;
        }
        return QByteArray();
    }

    bool isOwn(const QString &path) const
    {
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty() || isInside(real, m_realCase))
            return false;
        return std::any_of(m_realOwn.cbegin(), m_realOwn.cend(),
                           [&real](const QString &folder) { return isInside(real, folder); });
    }

    CaseCode::Program m_program;
    const qint64 m_room;
    const std::atomic_bool *m_cancel;
    CaseCode::Scan m_scan;
    QString m_realCase;
    QStringList m_realOwn;
};

LibraryFile Scanner::libraryFile(const QString &name) const
{
    const QString caseFolder = m_program.caseFolder;
    QString expanded = name;
    static const QRegularExpression caseTag(QStringLiteral("^<(case|system|constant)>/?"));
    const QRegularExpressionMatch tag = caseTag.match(expanded);
    if (tag.hasMatch()) {
        const QString sub = tag.captured(1) == QLatin1String("case") ? QString() : tag.captured(1);
        expanded = QDir(QDir(caseFolder).filePath(sub)).filePath(expanded.mid(tag.capturedLength()));
    }
    // A variable the environment lacks stops OpenFOAM: nothing loads.
    if (expanded.isEmpty() || !IncludedFile::expand(expanded, m_program.environment)) {
        LibraryFile none;
        none.missing = true;
        return none;
    }
    const QStringList names = libraryNames(expanded);
    if (expanded.contains(QLatin1Char('/'))) {
        // A path is taken from the case folder, where the programs run.
        for (const QString &candidate : names) {
            const QString path = QDir::cleanPath(QDir(caseFolder).absoluteFilePath(candidate));
            if (QFileInfo(path).isFile())
                return {path, isOwn(path), false};
        }
        LibraryFile none;
        none.missing = true;
        return none;
    }
    // A plain name is looked for where the loader looks: the folders of
    // LD_LIBRARY_PATH (an empty one is the working folder), then the system's.
    QStringList folders;
    const QStringList searched = m_program.environment.value(QStringLiteral("LD_LIBRARY_PATH")).split(QLatin1Char(':'));
    if (m_program.environment.contains(QStringLiteral("LD_LIBRARY_PATH"))) {
        for (const QString &folder : searched)
            folders.append(QDir(caseFolder).absoluteFilePath(folder.isEmpty() ? QStringLiteral(".") : folder));
    }
    folders += m_program.ownLibraries;
    for (const QString &candidate : names) {
        for (const QString &folder : qAsConst(folders)) {
            const QString path = QDir::cleanPath(QDir(folder).filePath(candidate));
            if (QFileInfo(path).isFile())
                return {path, isOwn(path), false};
        }
    }
    return {};
}

bool Scanner::libraryDigest(const QString &path, QByteArray &sha1)
{
    const qint64 limit = std::min(BoundedFile::FieldBytes, left());
    if (limit <= 0 || QFileInfo(path).size() > limit)
        return false;
    const BoundedFile::Outcome read = BoundedFile::digest(path, limit, sha1);
    m_scan.bytes += QFileInfo(path).size();
    return read.ok();
}

void Walk::typed(const QStringList &path, bool functions)
{
    if (functions) {
        // The function objects: each block in it, whatever its name (a pattern too).
        m_inFunctions.append(path.first());
        for (const Entry &entry : m_reading.entries(path)) {
            const QStringList here = path + QStringList{entry.key};
            if (entry.isBlock)
                typed(here);
            else if (isLibraryList(entry))
                libraries(here, entry);
            else
                directive(here, entry);
        }
        return;
    }
    const QString type = typeOf(path);
    // Only a function object's type makes the solver run it.
    const bool functionObject = isFunctionObject(path);
    if (functionObject && !m_scanner.functionObjects() && (type == SystemCall || isCodedType(type)))
        return;
    if (functionObject && type == SystemCall) {
        add(path, type, valuesOf(path, [](const QString &key) { return Calls.contains(key); }).join(QStringLiteral("; ")));
        return;
    }
    if (isCodedType(type)) {
        add(path, type, valuesOf(path, [](const QString &key) {
                            return key.startsWith(QLatin1String("code"));
                        }).join(QStringLiteral("; ")));
        return;
    }
    block(path);
}

void Walk::libraries(const QStringList &path, const Entry &entry)
{
    // A function object's libraries are loaded with it, by the solver alone.
    if (inFunctionObject(path) && !m_scanner.functionObjects())
        return;
    for (QString name : entry.tokens) {
        if (name == QLatin1String("(") || name == QLatin1String(")"))
            continue;
        name = unquoted(name);
        const LibraryFile file = m_scanner.libraryFile(name);
        if (file.own || file.missing)
            continue;
        QByteArray bytes;
        // All of its bytes, as far as the bound goes: past it, no answer covers the library.
        const bool whole = !file.path.isEmpty() && m_scanner.libraryDigest(file.path, bytes);
        const QString what = file.path.isEmpty() ? name : name + QStringLiteral(" (") + file.path + QLatin1Char(')');
        CaseCode::Found found{m_file, (m_prefix + path).join(QLatin1Char('/')), Library, what,
                              digestOf(Library.toUtf8() + '\n' + name.toUtf8() + '\n' + bytes.toHex())};
        found.everyTime = !file.path.isEmpty() && !whole;
        m_scanner.add(found, m_functionFile);
    }
}

void Walk::add(const QStringList &path, const QString &kind, const QString &what)
{
    m_scanner.add({m_file, (m_prefix + path).join(QLatin1Char('/')), kind, what,
                   digestOf((kind + QLatin1Char('\n') + what).toUtf8())},
                  m_functionFile);
}

} // namespace

namespace CaseCode {

QString Found::line() const
{
    QString shown = what.simplified();
    if (shown.size() > ShownLength)
        shown = shown.left(ShownLength) + QStringLiteral(" …");
    return file + QStringLiteral(", ") + entry + QStringLiteral(" (") + kind + QStringLiteral(")")
           + (shown.isEmpty() ? QString() : QStringLiteral(": ") + shown)
           + (everyTime ? QStringLiteral(" [too large to be remembered: asked every time]") : QString());
}

QString Found::consentKey(const QString &caseFolder) const
{
    return QDir(caseFolder).filePath(file) + QLatin1Char('|') + entry + QLatin1Char('|')
           + QString::fromLatin1(digest);
}

bool Scan::needsSwitch() const
{
    return std::any_of(found.cbegin(), found.cend(), [](const Found &code) { return code.kind != Library; });
}

QStringList ownLibraryFolders(const QString &openFoamFolder)
{
    QStringList folders;
    for (const QString &system : {QStringLiteral("/lib"), QStringLiteral("/lib64"), QStringLiteral("/usr/lib"),
                                  QStringLiteral("/usr/lib64"), QStringLiteral("/usr/local/lib")}) {
        folders.append(system);
        // Debian's multiarch folders: /usr/lib/x86_64-linux-gnu.
        for (const QString &arch : QDir(system).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
            folders.append(QDir(system).filePath(arch));
    }
    // The folders the loader's configuration adds (/etc/ld.so.conf.d/*.conf), as root keeps them.
    QStringList configurations{QStringLiteral("/etc/ld.so.conf")};
    const QDir confD(QStringLiteral("/etc/ld.so.conf.d"));
    for (const QString &name : confD.entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name))
        configurations.append(confD.filePath(name));
    for (const QString &configuration : qAsConst(configurations)) {
        QByteArray text;
        if (!BoundedFile::read(configuration, 1 << 20, text).ok())
            continue;
        for (const QByteArray &line : text.split('\n')) {
            const QString folder = QString::fromLocal8Bit(line.trimmed());
            if (folder.startsWith(QLatin1Char('/')) && QFileInfo(folder).isDir())
                folders.append(QDir::cleanPath(folder));
        }
    }
    if (!openFoamFolder.isEmpty()) {
        const QDir platforms(QDir(openFoamFolder).filePath(QStringLiteral("platforms")));
        for (const QString &platform : platforms.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir lib(platforms.filePath(platform + QStringLiteral("/lib")));
            if (!lib.exists())
                continue;
            folders.append(lib.path());
            // The MPI and dummy libraries stand in folders of their own.
            for (const QString &sub : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                folders.append(lib.filePath(sub));
        }
    }
    folders.removeDuplicates();
    return folders;
}

Scan scan(const Program &program, const QStringList &files, qint64 room, const std::atomic_bool *cancel)
{
    return Scanner(program, room, cancel).run(files);
}

QList<Found> in(const QString &caseFolder, const QStringList &files, bool functionObjects,
                const QStringList &ownLibraries)
{
    Program program;
    program.caseFolder = caseFolder;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &key : environment.keys())
        program.environment.insert(key, environment.value(key));
    program.ownLibraries = ownLibraries;
    program.functionObjects = functionObjects;
    return scan(program, files).found;
}

QStringList filesOf(const QString &caseFolder, const QString &folder, bool below)
{
    QStringList files;
    const QDir dir(QDir(caseFolder).filePath(folder));
    QStringList names;
    // Pipes and devices too: the scan refuses them rather than pass them by.
    const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
    QDirIterator it(dir.path(), filters, below ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        // A folder's entries only: System lists links to folders, and broken ones.
        if (it.fileInfo().isDir())
            continue;
        names.append(dir.relativeFilePath(it.filePath()));
    }
    names.sort();
    for (QString name : qAsConst(names)) {
        // A compressed file is read by the name OpenFOAM reads it by, unless the plain one is there.
        if (name.endsWith(Gz)) {
            if (names.contains(name.chopped(3)))
                continue;
            name.chop(3);
        }
        files.append(folder + QLatin1Char('/') + name);
    }
    return files;
}

QStringList refusedIn(const QString &output, const QString &caseFolder)
{
    // OpenFOAM's words when its switch is off, and when it refuses its administrator.
    static const QStringList calls = {QStringLiteral("Executing user-supplied system calls may have been disabled"),
                                      QStringLiteral("System calls should not be executed by someone with administrator")};
    static const QStringList compiled = {QStringLiteral("Loading shared libraries using case-supplied code may have been disabled"),
                                         QStringLiteral("This code should not be executed by someone with administrator")};
    static const QRegularExpression functionObject(QStringLiteral("while loading function object '([^']*)'"));
    static const QRegularExpression where(QStringLiteral("^file: (.*?) (?:from line (\\d+) to line (\\d+)|at line (\\d+))\\.?\\s*$"));
    const auto holdsAny = [](const QString &line, const QStringList &texts) {
        return std::any_of(texts.cbegin(), texts.cend(), [&line](const QString &text) { return line.contains(text); });
    };
    QStringList refused;
    enum class Waiting { Nothing, Call, Code } waiting = Waiting::Nothing;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (holdsAny(line, calls)) {
            waiting = Waiting::Call;
            continue;
        }
        if (holdsAny(line, compiled)) {
            waiting = Waiting::Code;
            continue;
        }
        if (waiting == Waiting::Call) {
            const QRegularExpressionMatch named = functionObject.match(line);
            if (named.hasMatch()) {
                refused.append(QStringLiteral("system/controlDict, functions/") + named.captured(1)
                               + QStringLiteral(" (system call)"));
                waiting = Waiting::Nothing;
            }
            continue;
        }
        if (waiting != Waiting::Code)
            continue;
        const QRegularExpressionMatch at = where.match(line.trimmed());
        if (!at.hasMatch())
            continue;
        waiting = Waiting::Nothing;
        // OpenFOAM names a dictionary inside a file by the file's path and
        // the keys down to it, joined by dots: "0/U.boundaryField.inlet".
        QString file = at.captured(1);
        QString entry;
        while (!QFileInfo(file).isFile()) {
            const int dot = file.lastIndexOf(QLatin1Char('.'));
            if (dot <= file.lastIndexOf(QLatin1Char('/')))
                break;
            entry = file.mid(dot + 1) + (entry.isEmpty() ? QString() : QLatin1Char('/') + entry);
            file = file.left(dot);
        }
        if (!QFileInfo(file).isFile()) {
            file = at.captured(1);
            entry.clear();
        }
        const QString shown = QDir(caseFolder).relativeFilePath(file);
        const QString lines = !at.captured(4).isEmpty()
                                  ? QStringLiteral("line ") + at.captured(4)
                                  : QStringLiteral("lines %1 to %2").arg(at.captured(2), at.captured(3));
        refused.append((shown.startsWith(QLatin1String("../")) ? file : shown) + QStringLiteral(", ")
                       + (entry.isEmpty() ? lines : entry + QStringLiteral(" (") + lines + QLatin1Char(')'))
                       + QStringLiteral(" (compiled code)"));
    }
    refused.removeDuplicates();
    return refused;
}

QString refusalReport(const QStringList &refused)
{
    if (refused.isEmpty())
        return QString();
    return QStringLiteral("OpenFOAM refused code of the case that was not allowed when the step started:\n- ")
           + refused.join(QStringLiteral("\n- "))
           + QStringLiteral("\nThe case's code runs only where you said Yes to it before the step.");
}

} // namespace CaseCode
