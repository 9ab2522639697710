#include "CaseCode.h"

#include "BoundedFile.h"
#include "DictionaryReading.h"
#include "DictionaryText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

using Entry = DictionaryReading::Entry;

const QString Functions = QStringLiteral("functions");
const QString Type = QStringLiteral("type");
const QString SystemCall = QStringLiteral("systemCall");
// The entries of a systemCall function object that hold its commands.
const QStringList Calls = {QStringLiteral("executeCalls"), QStringLiteral("writeCalls"), QStringLiteral("endCalls")};
// The directives that compile code while the file is read.
const QStringList Directives = {QStringLiteral("#codeStream"), QStringLiteral("#calc")};
// A file without any of these holds none of the above: the rest is not read
// as a dictionary (a field of millions of values).
const QList<QByteArray> Signs = {"#codeStream", "#calc", "systemCall", "oded", "#include", "ibs"};
const QString Library = QStringLiteral("library");
// What a question shows of one command or piece of code.
const int ShownLength = 160;

// coded, codedFixedValue, codedMixed, scalarCodedSource, ...
bool isCodedType(const QString &type)
{
    return type.startsWith(QLatin1String("coded")) || type.contains(QLatin1String("Coded"));
}

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

bool mayHoldCode(const QByteArray &bytes)
{
    return std::any_of(Signs.cbegin(), Signs.cend(), [&bytes](const QByteArray &sign) { return bytes.contains(sign); });
}

// "libs", and the lists of libraries a model loads ("dynamicFvMeshLibs").
bool isLibraryKey(const QString &key)
{
    return key == QLatin1String("libs") || key.endsWith(QLatin1String("Libs"));
}

bool isInside(const QString &path, const QString &folder)
{
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

// A library as the loader finds it: the file (empty when where it is
// depends on what is not known here), whether it is OpenFOAM's own, and
// whether nothing is there (nothing then runs).
struct LibraryFile
{
    QString path;
    bool own = false;
    bool missing = false;
};

LibraryFile libraryFile(const QString &name, const QString &caseFolder, const QStringList &ownFolders)
{
    static const QRegularExpression foamCase(QStringLiteral("\\$(\\{FOAM_CASE\\}|FOAM_CASE(?![A-Za-z0-9_]))"));
    QString expanded = name;
    expanded.replace(foamCase, caseFolder);
    if (expanded.isEmpty() || expanded.contains(QLatin1Char('$')) || expanded.startsWith(QLatin1Char('~')))
        return {};
    if (expanded.contains(QLatin1Char('/'))) {
        // A path is taken from the case folder, where the programs run.
        LibraryFile file;
        file.path = QDir::cleanPath(QDir(caseFolder).absoluteFilePath(expanded));
        const QFileInfo info(file.path);
        if (!info.exists()) {
            file.missing = true;
            return file;
        }
        const QString real = info.canonicalFilePath();
        file.own = !isInside(real, QFileInfo(caseFolder).canonicalFilePath())
                   && std::any_of(ownFolders.cbegin(), ownFolders.cend(), [&real](const QString &folder) {
                          return isInside(real, QFileInfo(folder).canonicalFilePath());
                      });
        return file;
    }
    // A plain name is looked for where the loader looks; OpenFOAM adds "lib"
    // and ".so" to a name without them.
    QStringList candidates{expanded};
    if (!expanded.startsWith(QLatin1String("lib")))
        candidates.append(QStringLiteral("lib") + expanded);
    if (!expanded.endsWith(QLatin1String(".so"))) {
        for (const QString &candidate : QStringList(candidates))
            candidates.append(candidate + QStringLiteral(".so"));
    }
    for (const QString &folder : ownFolders) {
        for (const QString &candidate : qAsConst(candidates)) {
            const QString path = QDir(folder).filePath(candidate);
            if (QFileInfo(path).isFile())
                return {path, true, false};
        }
    }
    return {};
}

// The text inside the first list of entries without a name at the top of
// \a bytes ("3 ( inlet { ... } ... )", as polyMesh/boundary holds its
// patches), where the reading does not look; null when there is none.
QByteArray unnamedListBody(const QByteArray &bytes)
{
    DictionaryText::TokenStream stream(bytes);
    using Token = DictionaryText::Token;
    // Where an entry may start: the text's start, after a ";" or a block.
    const auto startsEntry = [](const Token &before) {
        return before.kind == Token::End || (before.kind == Token::Punct && (before.punct == ';' || before.punct == '}'));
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

// The values of the block at \a path whose keys \a wanted accepts, "key value" each.
QStringList valuesOf(const DictionaryReading &reading, const QStringList &path,
                     const std::function<bool(const QString &)> &wanted)
{
    QStringList values;
    for (const Entry &entry : reading.entries(path)) {
        if (!entry.isBlock && wanted(entry.key))
            values.append(entry.key + QLatin1Char(' ') + entry.value());
    }
    return values;
}

class Walk
{
public:
    struct Case
    {
        QString folder;
        QStringList ownLibraries;
        bool functionObjects = false;
    };

    Walk(const DictionaryReading &reading, const QString &file, const Case &where, QList<CaseCode::Found> &found)
        : m_reading(reading)
        , m_file(file)
        , m_case(where)
        , m_functionObjects(where.functionObjects)
        , m_found(found)
    {
    }

    void block(const QStringList &path)
    {
        for (const Entry &entry : m_reading.entries(path)) {
            const QStringList here = path + QStringList{entry.key};
            if (entry.isBlock)
                typed(here);
            else if (isLibraryKey(entry.key))
                libraries(here, entry);
            else
                directive(here, entry);
        }
    }

private:
    void libraries(const QStringList &path, const Entry &entry)
    {
        // A function object's libraries are loaded with it, by the solver alone.
        if (path.size() > 2 && path.first() == Functions && !m_functionObjects)
            return;
        for (QString name : entry.tokens) {
            if (name == QLatin1String("(") || name == QLatin1String(")"))
                continue;
            name.remove(QLatin1Char('"'));
            const LibraryFile file = libraryFile(name, m_case.folder, m_case.ownLibraries);
            if (file.own || file.missing)
                continue;
            QByteArray bytes;
            // A library is no case file, but the largest bound a file has
            // holds any a case ships; the scan runs on a worker.
            if (!file.path.isEmpty())
                BoundedFile::digest(file.path, BoundedFile::FieldBytes, bytes);
            const QString what = file.path.isEmpty() ? name : name + QStringLiteral(" (") + file.path + QLatin1Char(')');
            m_found.append({m_file, path.join(QLatin1Char('/')), Library, what,
                            digestOf(Library.toUtf8() + '\n' + name.toUtf8() + '\n' + bytes.toHex())});
        }
    }

    void directive(const QStringList &path, const Entry &entry)
    {
        // A worked-out value keeps its text as written, directive first.
        const QString text = entry.tokens.value(0);
        for (const QString &name : Directives) {
            if (text.startsWith(name))
                add(path, name, text);
        }
    }

    void typed(const QStringList &path)
    {
        QString type;
        m_reading.lookup(path + QStringList{Type}).single(type);
        // Only a function object's type makes the solver run it.
        const bool functionObject = path.size() == 2 && path.first() == Functions;
        if (functionObject && !m_functionObjects && (type == SystemCall || isCodedType(type)))
            return;
        if (functionObject && type == SystemCall) {
            add(path, type, valuesOf(m_reading, path, [](const QString &key) { return Calls.contains(key); })
                                .join(QStringLiteral("; ")));
            return;
        }
        if (isCodedType(type)) {
            add(path, type, valuesOf(m_reading, path, [](const QString &key) {
                                return key.startsWith(QLatin1String("code"));
                            }).join(QStringLiteral("; ")));
            return;
        }
        block(path);
    }

    void add(const QStringList &path, const QString &kind, const QString &what)
    {
        m_found.append({m_file, path.join(QLatin1Char('/')), kind, what, digestOf((kind + QLatin1Char('\n') + what).toUtf8())});
    }

    const DictionaryReading &m_reading;
    const QString m_file;
    const Case m_case;
    const bool m_functionObjects;
    QList<CaseCode::Found> &m_found;
};

} // namespace

namespace CaseCode {

QString Found::line() const
{
    QString shown = what.simplified();
    if (shown.size() > ShownLength)
        shown = shown.left(ShownLength) + QStringLiteral(" …");
    return file + QStringLiteral(", ") + entry + QStringLiteral(" (") + kind + QStringLiteral(")")
           + (shown.isEmpty() ? QString() : QStringLiteral(": ") + shown);
}

QString Found::consentKey(const QString &caseFolder) const
{
    return QDir(caseFolder).filePath(file) + QLatin1Char('|') + entry + QLatin1Char('|')
           + QString::fromLatin1(digest);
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
    if (openFoamFolder.isEmpty())
        return folders;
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
    return folders;
}

QList<Found> in(const QString &caseFolder, const QStringList &files, bool functionObjects,
                const QStringList &ownLibraries)
{
    QList<Found> found;
    const Walk::Case where{caseFolder, ownLibraries, functionObjects};
    for (const QString &file : files) {
        QByteArray bytes;
        QString read;
        if (!DictionaryReading::readFile(QDir(caseFolder).filePath(file), bytes, &read, nullptr,
                                         BoundedFile::FieldBytes)
            || !mayHoldCode(bytes))
            continue;
        const QString folder = QFileInfo(read).path();
        const DictionaryReading reading = DictionaryReading::read(bytes, folder);
        Walk(reading, file, where, found).block({});
        // A directive that stands for entries rather than a value: the
        // whole file is what the consent covers.
        for (const QString &unresolved : reading.unresolved()) {
            if (unresolved.startsWith(Directives.first()))
                found.append({file, unresolved.section(QLatin1Char(' '), 1).remove(QLatin1Char('(')).remove(QLatin1Char(')')),
                              Directives.first(), QString(), digestOf(bytes)});
        }
        // The mesh's boundary file lists its patches without a name, where
        // the reading does not look: each patch is read as a block.
        const QByteArray list = unnamedListBody(bytes);
        if (!list.isEmpty())
            Walk(DictionaryReading::read(list, folder), file, where, found).block({});
    }
    return found;
}

QStringList filesOf(const QString &caseFolder, const QString &folder)
{
    QStringList files;
    const QDir dir(QDir(caseFolder).filePath(folder));
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (QString name : names) {
        // A compressed file is read by the name OpenFOAM reads it by.
        if (name.endsWith(QLatin1String(".gz")) && !names.contains(name.chopped(3)))
            name.chop(3);
        files.append(folder + QLatin1Char('/') + name);
    }
    return files;
}

} // namespace CaseCode
