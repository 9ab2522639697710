#include "CaseCode.h"

#include "BoundedFile.h"
#include "DictionaryReading.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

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
const QList<QByteArray> Signs = {"#codeStream", "#calc", "systemCall", "oded", "#include"};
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
    Walk(const DictionaryReading &reading, const QString &file, bool functionObjects, QList<CaseCode::Found> &found)
        : m_reading(reading)
        , m_file(file)
        , m_functionObjects(functionObjects)
        , m_found(found)
    {
    }

    void block(const QStringList &path)
    {
        for (const Entry &entry : m_reading.entries(path)) {
            const QStringList here = path + QStringList{entry.key};
            if (entry.isBlock)
                typed(here);
            else
                directive(here, entry);
        }
    }

private:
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

QList<Found> in(const QString &caseFolder, const QStringList &files, bool functionObjects)
{
    QList<Found> found;
    for (const QString &file : files) {
        QByteArray bytes;
        QString read;
        if (!DictionaryReading::readFile(QDir(caseFolder).filePath(file), bytes, &read, nullptr,
                                         BoundedFile::FieldBytes)
            || !mayHoldCode(bytes))
            continue;
        const DictionaryReading reading = DictionaryReading::read(bytes, QFileInfo(read).path());
        Walk(reading, file, functionObjects, found).block({});
        // A directive that stands for entries rather than a value: the
        // whole file is what the consent covers.
        for (const QString &unresolved : reading.unresolved()) {
            if (unresolved.startsWith(Directives.first()))
                found.append({file, unresolved.section(QLatin1Char(' '), 1).remove(QLatin1Char('(')).remove(QLatin1Char(')')),
                              Directives.first(), QString(), digestOf(bytes)});
        }
    }
    return found;
}

QStringList filesOf(const QString &caseFolder, const QString &folder)
{
    QStringList files;
    const QDir dir(QDir(caseFolder).filePath(folder));
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files.append(folder + QLatin1Char('/') + name);
    return files;
}

} // namespace CaseCode
