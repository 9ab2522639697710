/*
 * Matches coordinates read back from OpenFOAM output against listed ones at the precision they
 * were written with. That precision is estimated either from the digits a number shows or from the
 * padding of a probes column line.
 */
#include "WrittenPlace.h"

#include "NumberText.h"

#include <QByteArray>

#include <algorithm>

namespace WrittenPlace {

bool sameCoordinate(double written, double listed, int precision)
{
    // An exact match needs no printing.
    if (listed == written)
        return true;
    // The precision is held to 1..17 digits. For example, listed 0.123456789 at precision 6 prints
    // "0.123457", which must read back as exactly the written value.
    const QByteArray printed = QByteArray::number(listed, 'g', std::clamp(precision, 1, 17));
    return NumberText::toDouble(std::string_view(printed.constData(), std::size_t(printed.size()))) == written;
}

int significantDigits(std::string_view number)
{
    int digits = 0;
    bool leading = true;
    for (const char c : number) {
        // Exponent digits never count, so "1e-07" gives 1.
        if (c == 'e' || c == 'E')
            break;
        if (c < '0' || c > '9')
            continue;
        // Zeros before the first other digit only place the point.
        if (leading && c == '0')
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

int precisionOfColumnLine(std::string_view line)
{
    // '#' then the word right-aligned in writePrecision + 6 characters.
    if (line.empty() || line.front() != '#' || line.find('(') != std::string_view::npos)
        return 0;
    std::size_t start = 1;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    for (const std::string_view word : {std::string_view("Probe"), std::string_view("Time")}) {
        if (line.substr(start, word.size()) != word)
            continue;
        const std::size_t end = start + word.size();
        // A longer word that starts the same way, such as "Times", is not the column word.
        if (end < line.size() && line[end] != ' ' && line[end] != '\t')
            return 0;
        // The '#' sits at index 0 and the padded field fills the next writePrecision + 6
        // characters, so the word ends at writePrecision + 7; a word ending at 13 gives 6.
        const int precision = int(end) - 7;
        // A word that starts right after the "#" is no padded one.
        return start > 1 && precision > 0 ? precision : 0;
    }
    return 0;
}

} // namespace WrittenPlace
