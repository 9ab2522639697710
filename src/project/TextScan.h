#pragma once

#include <charconv>
#include <string_view>

/// Small scanners over one line of OpenFOAM output, without copies or
/// allocations: the run-log and postProcessing readers call them for every
/// line of files that reach hundreds of MB.
namespace TextScan {

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline std::string_view trimmedLeft(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return text.substr(i);
}

inline std::string_view trimmed(std::string_view text)
{
    text = trimmedLeft(text);
    std::size_t n = text.size();
    while (n > 0 && isBlank(text[n - 1]))
        --n;
    return text.substr(0, n);
}

/// The next blank-separated word of \a rest; \a rest moves past it.
/// Empty when only blanks are left.
inline std::string_view nextWord(std::string_view &rest)
{
    rest = trimmedLeft(rest);
    std::size_t n = 0;
    while (n < rest.size() && !isBlank(rest[n]))
        ++n;
    const std::string_view word = rest.substr(0, n);
    rest.remove_prefix(n);
    return word;
}

/// Reads the whole of \a text as a number with "." as decimal point
/// ("1e-05", "-nan" and a leading "+" included); false for anything else.
inline bool toNumber(std::string_view text, double &value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

/// The number \a text holds, or 0 when it holds none.
inline double numberOrZero(std::string_view text)
{
    double value = 0.0;
    return toNumber(text, value) ? value : 0.0;
}

} // namespace TextScan
