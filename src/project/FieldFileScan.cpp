#include "FieldFileScan.h"

#include "BoundedFile.h"
#include "DictionaryText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

const QString Gz = QStringLiteral(".gz");
const QByteArray BoundaryField = QByteArrayLiteral("boundaryField");
// What a solver writes back as it runs: never a setting of the pages.
const QStringList StateKeys = {QStringLiteral("value"), QStringLiteral("gradient"), QStringLiteral("refValue"),
                               QStringLiteral("refGradient"), QStringLiteral("valueFraction")};

bool isDelimiter(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == ';' || c == '[' || c == ']'
           || c == '{' || c == '}';
}

std::optional<double> numberOf(const char *begin, const char *end)
{
    if (begin == end)
        return std::nullopt;
    const char first = *begin;
    if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+' || first == '.'
          || first == 'n' || first == 'N' || first == 'i' || first == 'I'))
        return std::nullopt;
    // from_chars takes no leading "+".
    if (first == '+')
        ++begin;
    double value = 0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

void take(FieldFileScan::Numbers &numbers, double value)
{
    if (!std::isfinite(value))
        numbers.nonFinite = true;
    else
        numbers.largest = std::max(numbers.largest, std::abs(value));
}

bool startsList(const char *token, const char *end)
{
    return end - token > 5 && std::memcmp(token, "List<", 5) == 0;
}

void scanText(const char *begin, const char *end, FieldFileScan::Numbers &numbers)
{
    const char *token = nullptr;
    bool count = false; // the token after "List<type>": its element count, no value of the field
    for (const char *p = begin; p <= end; ++p) {
        const bool boundary = p == end || isDelimiter(*p);
        if (!boundary) {
            if (!token)
                token = p;
            continue;
        }
        if (token) {
            const std::optional<double> value = count ? std::nullopt : numberOf(token, p);
            if (value)
                take(numbers, *value);
            count = startsList(token, p);
            token = nullptr;
        }
    }
}

// Whether \a count elements of \a elementBytes each fit in \a room bytes,
// in 64 bits that cannot overflow whatever the count read.
bool fits(qint64 count, qint64 elementBytes, qint64 room)
{
    return count >= 0 && elementBytes > 0 && room >= 0 && count <= room / elementBytes;
}

int componentsOf(const QByteArray &type)
{
    if (type == "scalar" || type == "sphericalTensor")
        return 1;
    if (type == "vector")
        return 3;
    if (type == "symmTensor")
        return 6;
    if (type == "tensor")
        return 9;
    return 0;
}

// The raw list after "List<type>" at \a at of a binary file: "count (bytes)".
// Its bytes (begin, count of scalars) and where it ends; false when no such
// list stands there.
bool binaryList(const QByteArray &text, int at, int scalarBytes, int &begin, qint64 &scalars, int &end)
{
    const int close = text.indexOf('>', at);
    if (close < 0)
        return false;
    const int components = componentsOf(text.mid(at + 5, close - at - 5).trimmed());
    int p = close + 1;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text.at(p))))
        ++p;
    const int countStart = p;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text.at(p))))
        ++p;
    bool ok = false;
    const qint64 count = text.mid(countStart, p - countStart).toLongLong(&ok);
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text.at(p))))
        ++p;
    if (!ok || components == 0 || p >= text.size() || text.at(p) != '(')
        return false;
    // Checked before anything is read: a count of a damaged file may say more than memory holds.
    const qint64 elementBytes = qint64(components) * scalarBytes;
    if (!fits(count, elementBytes, qint64(text.size()) - p - 1))
        return false;
    begin = p + 1;
    scalars = count * components;
    end = int(p + 1 + count * elementBytes);
    return true;
}

int scanBinaryList(const QByteArray &text, int at, int scalarBytes, FieldFileScan::Numbers &numbers)
{
    int begin = 0;
    qint64 scalars = 0;
    int end = 0;
    if (!binaryList(text, at, scalarBytes, begin, scalars, end))
        return -1;
    const char *data = text.constData() + begin;
    for (qint64 i = 0; i < scalars; ++i) {
        if (scalarBytes == 4) {
            float value = 0;
            std::memcpy(&value, data + i * 4, 4);
            take(numbers, value);
        } else {
            double value = 0;
            std::memcpy(&value, data + i * 8, 8);
            take(numbers, value);
        }
    }
    return end;
}

// The bytes of a scalar of a binary field (its header's "scalar=32"); 0 for a text field.
int binaryScalarBytes(const QByteArray &text)
{
    static const QRegularExpression binary(QStringLiteral("\\bformat\\s+binary\\s*;"));
    static const QRegularExpression scalarSize(QStringLiteral("scalar=(\\d+)"));
    const int headerEnd = text.indexOf('}');
    const QString header = QString::fromLatin1(text.left(headerEnd < 0 ? 0 : headerEnd));
    if (!binary.match(header).hasMatch())
        return 0;
    const QRegularExpressionMatch size = scalarSize.match(header);
    return size.hasMatch() && size.captured(1) == QLatin1String("32") ? 4 : 8;
}

QStringList tokens(const QString &value)
{
    QString spaced;
    spaced.reserve(value.size() * 2);
    for (const QChar c : value) {
        if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('{') || c == QLatin1Char('}')
            || c == QLatin1Char(';'))
            spaced += QLatin1Char(' ') + QString(c) + QLatin1Char(' ');
        else
            spaced += c;
    }
    return spaced.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// "key value ...;" without its key and its ";", tokens joined by one blank.
QString valueText(const DictionaryText::Entry &entry)
{
    QString text = entry.text.mid(entry.key.size()).trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return tokens(text).join(QLatin1Char(' '));
}

// Beyond this size an internalField's value is told by its bytes, not read.
constexpr int LongInternalField = 64 * 1024;

} // namespace

QByteArray FieldFileScan::withLongValuesShort(const QByteArray &text)
{
    // The raw bytes of a binary field's lists read as no text: each list
    // becomes one word standing for its bytes.
    QByteArray out;
    const int scalarBytes = binaryScalarBytes(text);
    int from = 0;
    for (int list = scalarBytes == 0 ? -1 : text.indexOf("List<"); list >= 0; list = text.indexOf("List<", from)) {
        int begin = 0;
        qint64 scalars = 0;
        int end = 0;
        if (!binaryList(text, list, scalarBytes, begin, scalars, end)) {
            out += text.mid(from, list + 5 - from);
            from = list + 5;
            continue;
        }
        out += text.mid(from, list - from) + " written_"
               + QCryptographicHash::hash(text.mid(list, end - list), QCryptographicHash::Sha1).toHex() + " ";
        from = end < text.size() && text.at(end) == ')' ? end + 1 : end; // past the list's ")"
    }
    out += text.mid(from);
    const int key = out.indexOf("\ninternalField");
    const int boundary = out.lastIndexOf("\n" + BoundaryField);
    if (key < 0 || boundary < key || boundary - key < LongInternalField)
        return out;
    const QByteArray bytes = QCryptographicHash::hash(out.mid(key, boundary - key), QCryptographicHash::Sha1).toHex();
    return out.left(key) + "\ninternalField written_" + bytes + ";" + out.mid(boundary);
}

QString FieldFileScan::pathOf(const QString &timeFolder, const QString &field)
{
    const QString plain = QDir(timeFolder).filePath(field);
    if (QFileInfo(plain).isFile())
        return plain;
    if (QFileInfo(plain + Gz).isFile())
        return plain + Gz;
    return QString();
}

QByteArray FieldFileScan::read(const QString &path, QString *why)
{
    QByteArray bytes;
    const BoundedFile::Outcome read = BoundedFile::readStored(path, BoundedFile::FieldBytes, bytes);
    if (why)
        *why = read.reason;
    return bytes;
}

FieldFileScan::Conditions FieldFileScan::boundaryConditions(const QByteArray &text)
{
    Conditions conditions;
    // The last "boundaryField" at a line's start: the internal field before
    // it may be long, or binary, and is not read.
    int at = text.lastIndexOf("\n" + BoundaryField);
    if (at < 0 && text.startsWith(BoundaryField))
        at = -1;
    else if (at < 0)
        return conditions;
    const QString block = QString::fromUtf8(text.mid(at + 1));
    for (const DictionaryText::Entry &patch : DictionaryText::blockEntries(block)) {
        QMap<QString, QString> entries;
        QString name = patch.key;
        if (name.startsWith(QLatin1Char('"')))
            continue; // a pattern, not a patch
        for (const DictionaryText::Entry &entry : DictionaryText::blockEntries(patch.text)) {
            if (!StateKeys.contains(entry.key))
                entries.insert(entry.key, valueText(entry));
        }
        conditions.insert(name, entries);
    }
    return conditions;
}

bool FieldFileScan::sameValue(const QString &a, const QString &b)
{
    QStringList left = a.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList right = b.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // OpenFOAM writes a Function1 given as a plain value back with its type:
    // "uniformValue (0 0 0)" comes back as "uniformValue constant (0 0 0)".
    const QString constant = QStringLiteral("constant");
    if (left.size() == right.size() + 1 && left.first() == constant)
        left.removeFirst();
    else if (right.size() == left.size() + 1 && right.first() == constant)
        right.removeFirst();
    if (left.size() != right.size())
        return false;
    for (int i = 0; i < left.size(); ++i) {
        if (left.at(i) == right.at(i))
            continue;
        bool leftNumber = false;
        bool rightNumber = false;
        const double x = left.at(i).toDouble(&leftNumber);
        const double y = right.at(i).toDouble(&rightNumber);
        if (!leftNumber || !rightNumber || x != y)
            return false;
    }
    return true;
}

FieldFileScan::Numbers FieldFileScan::numbers(const QByteArray &text)
{
    Numbers found;
    const int scalarBytes = binaryScalarBytes(text);
    if (scalarBytes == 0) {
        scanText(text.constData(), text.constData() + text.size(), found);
        return found;
    }
    int from = 0;
    while (from < text.size()) {
        const int list = text.indexOf("List<", from);
        const int textEnd = list < 0 ? text.size() : list;
        scanText(text.constData() + from, text.constData() + textEnd, found);
        if (list < 0)
            break;
        const int after = scanBinaryList(text, list, scalarBytes, found);
        if (after >= 0) {
            from = after;
            continue;
        }
        // No list of raw numbers (damaged, or its count more than the file
        // holds): read as text up to the next, its count no value.
        const int next = text.indexOf("List<", list + 5);
        from = next < 0 ? text.size() : next;
        scanText(text.constData() + list, text.constData() + from, found);
    }
    return found;
}
