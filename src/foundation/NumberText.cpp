#include "NumberText.h"

#include <QByteArray>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace NumberText {

namespace {

/// std::from_chars takes a leading "-" only: one "+" is passed over, but
/// not one before a second sign ("+-1" is no number).
std::size_t plusLength(std::string_view text)
{
    return text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-' ? 1 : 0;
}

/// The outcome of reading a number at the start of \a text.
struct Scan {
    std::size_t length = 0; ///< characters taken, 0 when none
    bool inRange = false;
};

Scan scan(std::string_view text, double &value)
{
    const std::size_t plus = plusLength(text);
    const char *begin = text.data() + plus;
    const char *end = text.data() + text.size();
    double read = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, read);
    if (result.ptr == begin)
        return {};
    const bool inRange = result.ec == std::errc();
    if (inRange)
        value = read;
    return {std::size_t(result.ptr - text.data()), inRange};
}

/// The ASCII text of a case file's value without the blanks around it; an
/// empty text when it holds another character, which no number holds.
QByteArray asciiOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QChar c : trimmed) {
        if (c.unicode() > 0x7F)
            return QByteArray();
    }
    return trimmed.toLatin1();
}

} // namespace

bool isNumber(std::string_view text)
{
    double ignored = 0.0;
    return !text.empty() && scan(text, ignored).length == text.size();
}

bool read(std::string_view text, double &value)
{
    double read = 0.0;
    const Scan taken = scan(text, read);
    if (text.empty() || taken.length != text.size() || !taken.inRange)
        return false;
    value = read;
    return true;
}

double toDouble(std::string_view text)
{
    double value = 0.0;
    return read(text, value) ? value : 0.0;
}

std::size_t readStart(std::string_view text, double &value)
{
    double read = 0.0;
    const Scan taken = scan(text, read);
    if (!taken.inRange)
        return 0;
    value = read;
    return taken.length;
}

bool readFloat(std::string_view text, float &value)
{
    double wide = 0.0;
    if (!read(text, wide))
        return false;
    // An infinity is only ever written as such: a finite double beyond the
    // float's range is refused, and so is one that narrows to zero.
    if (!std::isinf(wide) && std::fabs(wide) > double(std::numeric_limits<float>::max()))
        return false;
    const float narrow = float(wide);
    if (wide != 0.0 && narrow == 0.0f)
        return false;
    value = narrow;
    return true;
}

bool read(const QString &text, double &value)
{
    const QByteArray ascii = asciiOf(text);
    return read(std::string_view(ascii.constData(), std::size_t(ascii.size())), value);
}

double toDouble(const QString &text)
{
    double value = 0.0;
    return read(text, value) ? value : 0.0;
}

QString toText(double value)
{
    return QString::number(value, 'g', 6);
}

QString toPageText(double value)
{
    for (int digits = 6; digits <= 15; ++digits) {
        const QString text = QString::number(value, 'g', digits);
        double read = 0.0;
        if (NumberText::read(text, read) && read == value)
            return text;
    }
    return toText(value);
}

QString fromPage(const QString &shown)
{
    double value = 0.0;
    return read(shown, value) ? shown.trimmed() : toText(toDouble(shown));
}

bool readTyped(const QString &typed, double &value)
{
    double read = 0.0;
    bool ok = NumberText::read(typed, read);
    if (!ok) {
        // The one place that follows the desktop: what a person types.
        QLocale own;
        own.setNumberOptions(QLocale::RejectGroupSeparator);
        read = own.toDouble(typed.trimmed(), &ok);
    }
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

QString typedAsFileText(const QString &typed)
{
    double value = 0.0;
    if (!readTyped(typed, value))
        return QString();
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace NumberText
