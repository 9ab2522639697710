#include "FieldFileScan.h"

#include "BoundedFile.h"
#include "DictionaryText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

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
// Where it ends, or -1 when no such list stands there.
int scanBinaryList(const QByteArray &text, int at, int scalarBytes, FieldFileScan::Numbers &numbers)
{
    const int close = text.indexOf('>', at);
    if (close < 0)
        return -1;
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
        return -1;
    // Checked before anything is read: a count of a damaged file may say more than memory holds.
    const qint64 elementBytes = qint64(components) * scalarBytes;
    if (!fits(count, elementBytes, qint64(text.size()) - p - 1))
        return -1;
    const qint64 bytes = count * elementBytes;
    const char *data = text.constData() + p + 1;
    for (qint64 i = 0; i < count * components; ++i) {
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
    return int(p + 1 + bytes);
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

} // namespace

QString FieldFileScan::pathOf(const QString &timeFolder, const QString &field)
{
    const QString plain = QDir(timeFolder).filePath(field);
    if (QFileInfo(plain).isFile())
        return plain;
    if (QFileInfo(plain + Gz).isFile())
        return plain + Gz;
    return QString();
}

QByteArray FieldFileScan::read(const QString &path, QString *why, qint64 limit)
{
    QByteArray bytes;
    const qint64 most = limit < 0 ? BoundedFile::FieldBytes : std::min(limit, BoundedFile::FieldBytes);
    const BoundedFile::Outcome read = BoundedFile::readStored(path, most, bytes);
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
    const QStringList left = a.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList right = b.split(QLatin1Char(' '), Qt::SkipEmptyParts);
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
    static const QRegularExpression binary(QStringLiteral("\\bformat\\s+binary\\s*;"));
    static const QRegularExpression scalarSize(QStringLiteral("scalar=(\\d+)"));
    const int headerEnd = text.indexOf('}');
    const QString header = QString::fromLatin1(text.left(headerEnd < 0 ? 0 : headerEnd));
    if (!binary.match(header).hasMatch()) {
        scanText(text.constData(), text.constData() + text.size(), found);
        return found;
    }
    const QRegularExpressionMatch size = scalarSize.match(header);
    const int scalarBytes = size.hasMatch() && size.captured(1) == QLatin1String("32") ? 4 : 8;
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
