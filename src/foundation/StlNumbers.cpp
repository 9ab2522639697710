#include "StlNumbers.h"

#include "NumberText.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using Wide = unsigned __int128;

constexpr int SignificantDigits = 6;
constexpr std::uint32_t LowestSix = 100000;
constexpr std::uint32_t AboveSix = 1000000;

// Codes of the texts that carry no digits; every other code is
// sign << 31 | (exponent + ExponentBias) << 20 | the six digits.
constexpr std::uint32_t ZeroCode = 0;
constexpr std::uint32_t NanCode = 1;
constexpr std::uint32_t InfinityCode = 2;
constexpr std::uint32_t MinusInfinityCode = 3;
constexpr int ExponentBias = 64;
constexpr int DigitBits = 20;

// 5^0 to 5^55, the largest power below 2^128: the smallest subnormal float
// needs 5^50 to bring six digits before the decimal point.
constexpr int HighestPowerOfFive = 55;
struct PowersOfFive {
    Wide value[HighestPowerOfFive + 1];
    constexpr PowersOfFive()
        : value()
    {
        Wide power = 1;
        for (Wide &entry : value) {
            entry = power;
            power *= 5;
        }
    }
};
constexpr PowersOfFive Five;

struct Scaled {
    Wide whole = 0;       // integer part
    bool roundUp = false; // fraction of one half or more
};

// m * 2^e2 * 10^scale for scale >= 0, exactly: m * 5^scale has up to 152
// bits, held as high * 2^64 + low, before the shift by scale + e2.
Scaled scaleUp(std::uint32_t m, int e2, int scale)
{
    const Wide power = Five.value[scale];
    const int shift = scale + e2;
    // Values from about 1e-11 up: the product fits in 64 bits (5^16 < 2^38).
    if (scale <= 16 && shift > -64) {
        const std::uint64_t product = std::uint64_t(m) * std::uint64_t(power);
        if (shift >= 0)
            return {Wide(product << shift), false};
        return {product >> -shift, ((product >> (-shift - 1)) & 1) != 0};
    }
    const Wide lowProduct = Wide(m) * std::uint64_t(power);
    const Wide high = Wide(m) * std::uint64_t(power >> 64) + (lowProduct >> 64);
    const std::uint64_t low = std::uint64_t(lowProduct);
    if (shift >= 0) // only when the product is small: high is then below 2^24
        return {((high << 64) | low) << shift, false};
    const int drop = -shift;
    if (drop < 64) {
        const Wide product = (high << 64) | low;
        return {product >> drop, ((product >> (drop - 1)) & 1) != 0};
    }
    if (drop - 64 >= 128)
        return {};
    const bool half = drop == 64 ? (low >> 63) != 0 : ((high >> (drop - 65)) & 1) != 0;
    return {high >> (drop - 64), half};
}

// m * 2^e2 / 10^power for power >= 1 (values of a million and more).
Scaled scaleDown(std::uint32_t m, int e2, int power)
{
    const int shift = e2 - power;
    const Wide numerator = shift >= 0 ? Wide(m) << shift : Wide(m);
    const Wide denominator = shift >= 0 ? Five.value[power] : Five.value[power] << -shift;
    const Wide whole = numerator / denominator;
    return {whole, 2 * (numerator - whole * denominator) >= denominator};
}

// The six significant digits of m * 2^e2 (m from 1 to 2^24 - 1), rounded from
// the exact binary value with ties away from zero, and the decimal exponent
// of the first digit. Exact integer arithmetic settles every rounding tie.
void sixDigits(std::uint32_t m, int e2, std::uint32_t &digits, int &exponent)
{
    const int log2 = e2 + 31 - __builtin_clz(m);
    // floor(log2 * log10(2)): 10^k does not exceed the value, 10^(k+2) does.
    const int k = (log2 * 78913) >> 18;
    const int scale = SignificantDigits - 1 - k; // value * 10^scale has six or seven integer digits
    const Scaled scaled = scale >= 0 ? scaleUp(m, e2, scale) : scaleDown(m, e2, -scale);
    std::uint32_t whole = std::uint32_t(scaled.whole);
    bool roundUp = scaled.roundUp;
    exponent = k;
    if (whole >= AboveSix) {
        // One digit too many: it decides the rounding alone, as ties round up.
        roundUp = whole % 10 >= 5;
        whole /= 10;
        ++exponent;
    }
    digits = whole + (roundUp ? 1 : 0);
    if (digits == AboveSix) {
        digits = LowestSix;
        ++exponent;
    }
}

int copyText(char *out, const char *text)
{
    const size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return int(length);
}

// Lays out six digits as the shorter of fixed and exponent form, trailing
// zeros dropped: 1.5e+06, 123457, 0.25, 1e-05.
int layout(char *out, bool negative, std::uint32_t digits, int exponent)
{
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    char kept[SignificantDigits];
    const std::uint32_t low = digits % 10000;
    std::memcpy(kept, Pairs + 2 * (digits / 10000), 2);
    std::memcpy(kept + 2, Pairs + 2 * (low / 100), 2);
    std::memcpy(kept + 4, Pairs + 2 * (low % 100), 2);
    int count = SignificantDigits;
    while (count > 1 && kept[count - 1] == '0')
        --count;

    char *o = out;
    if (negative)
        *o++ = '-';
    const auto copy = [&o, &kept](int from, int to) {
        for (int i = from; i < to; ++i)
            *o++ = kept[i];
    };
    if (exponent < -4 || exponent >= SignificantDigits) {
        *o++ = kept[0];
        if (count > 1) {
            *o++ = '.';
            copy(1, count);
        }
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        int magnitude = std::abs(exponent);
        if (magnitude >= 100) {
            *o++ = char('0' + magnitude / 100);
            magnitude %= 100;
        }
        *o++ = Pairs[2 * magnitude];
        *o++ = Pairs[2 * magnitude + 1];
    } else if (exponent >= 0) {
        copy(0, exponent + 1); // the dropped zeros are still in kept
        if (count > exponent + 1) {
            *o++ = '.';
            copy(exponent + 1, count);
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *o++ = '0';
        copy(0, count);
    }
    return int(o - out);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number in the form every STL exporter writes: an optional "-", digits
// with an optional decimal point, an optional exponent ("e" or "E", a sign,
// up to four digits). value = digits * 10^exponent, the digits holding the
// first 18 significant ones.
struct PlainNumber {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
    bool exact = true; // false once a digit did not fit into the 64-bit digits
};

// False for any other text (blanks, "+", "inf", very long exponents): Qt reads those.
bool readPlainNumber(std::string_view word, PlainNumber &number)
{
    const size_t end = word.size();
    size_t i = 0;
    if (i < end && word[i] == '-') {
        number.negative = true;
        ++i;
    }
    int mantissaDigits = 0;
    const auto takeDigits = [&](bool afterPoint) {
        for (; i < end && isDigit(word[i]); ++i) {
            ++mantissaDigits;
            if (number.digits == 0 && word[i] == '0') { // leading zero
                number.exponent -= afterPoint ? 1 : 0;
                continue;
            }
            if (number.digits < 100000000000000000ull) {
                number.digits = number.digits * 10 + std::uint64_t(word[i] - '0');
                number.exponent -= afterPoint ? 1 : 0;
            } else {
                number.exact = number.exact && word[i] == '0';
                number.exponent += afterPoint ? 0 : 1;
            }
        }
    };
    takeDigits(false);
    if (i < end && word[i] == '.') {
        ++i;
        takeDigits(true);
    }
    if (mantissaDigits == 0)
        return false;
    if (i < end && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < end && word[i] == '-';
        if (i < end && (word[i] == '+' || word[i] == '-'))
            ++i;
        int exponentDigits = 0;
        int value = 0;
        for (; i < end && isDigit(word[i]) && exponentDigits < 5; ++i, ++exponentDigits)
            value = value * 10 + (word[i] - '0');
        if (exponentDigits == 0 || exponentDigits == 5)
            return false;
        number.exponent += negativeExponent ? -value : value;
    }
    return i == end;
}

// Whether each of the low six bytes of \a bytes is a digit: its high nibble
// is 3 and adding 6 keeps it so. A carry out of a byte only ever makes the
// byte above it fail.
bool lowSixAreDigits(std::uint64_t bytes)
{
    constexpr std::uint64_t HighNibbles = 0xF0F0F0F0F0F0F0F0ull;
    constexpr std::uint64_t LowSix = 0x0000FFFFFFFFFFFFull;
    const std::uint64_t flags = (bytes & HighNibbles) | (((bytes + 0x0606060606060606ull) & HighNibbles) >> 4);
    return ((flags ^ 0x3333333333333333ull) & LowSix) == 0;
}

// The number the eight digit bytes of \a bytes write, the first byte the
// highest digit: digits combined in pairs, fours, then eights.
std::uint32_t eightDigits(std::uint64_t bytes)
{
    std::uint64_t digits = bytes & 0x0F0F0F0F0F0F0F0Full;
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFull;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFull;
    return std::uint32_t((digits * 10000 + (digits >> 32)) & 0xFFFFFFFFull);
}

// The form C's "%e" writes, and with it most STL exporters: "-1.818732e-01",
// read at its fixed places without a loop. False, leaving \a number as it
// was, for any other text.
bool readPrintfExponent(std::string_view word, PlainNumber &number)
{
    const bool negative = !word.empty() && word[0] == '-';
    if (word.size() != 12 + size_t(negative))
        return false;
    const char *const p = word.data() + int(negative); // d.dddddde+dd
    const std::uint64_t fraction = qFromLittleEndian<std::uint64_t>(p + 2); // dddddde+
    if (!isDigit(p[0]) || p[1] != '.' || !lowSixAreDigits(fraction) || p[8] != 'e' || (p[9] != '+' && p[9] != '-')
        || !isDigit(p[10]) || !isDigit(p[11]))
        return false;
    const int exponent = (p[10] - '0') * 10 + (p[11] - '0');
    number.negative = negative;
    number.digits = std::uint64_t(p[0] - '0') * 1000000 + eightDigits(fraction << 16);
    number.exponent = (p[9] == '-' ? -exponent : exponent) - 6;
    return true;
}

// The float of a plain number without a division, or false. Qt reads the
// correctly rounded double and narrows it to a float. Digits below 2^53 times
// an inexact power of ten land within three units in the last place of that
// double; both then narrow to the same float unless a midpoint between two
// floats lies within that distance, which the candidate's low bits show.
bool quickFloat(const PlainNumber &number, float &value)
{
    static constexpr double PowersOfTen[] = {1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,
                                             1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,
                                             1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22};
    static constexpr double NegativePowersOfTen[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,
                                                     1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11,
                                                     1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17,
                                                     1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    if (!number.exact || number.digits >= (std::uint64_t(1) << 53) || number.exponent < -22
        || number.exponent > 22)
        return false;
    // From 1e-22 to below 2^53 * 1e22: well inside the float range.
    const double digits = double(number.digits);
    if (number.exponent >= 0) {
        // Exact digits times an exact power: one correctly rounded product.
        const double exact = digits * PowersOfTen[number.exponent];
        value = float(number.negative ? -exact : exact);
        return true;
    }
    const double candidate = digits * NegativePowersOfTen[-number.exponent];
    std::uint64_t bits;
    std::memcpy(&bits, &candidate, sizeof bits);
    const std::uint64_t belowFloat = bits & ((std::uint64_t(1) << 29) - 1);
    const std::uint64_t midpoint = std::uint64_t(1) << 28;
    const std::uint64_t distance = belowFloat > midpoint ? belowFloat - midpoint : midpoint - belowFloat;
    if (distance <= 4)
        return false;
    value = float(number.negative ? -candidate : candidate);
    return true;
}

// The float of a plain number when it needs no wider reading.
bool plainFloat(const PlainNumber &number, float &value)
{
    if (number.digits == 0) {
        value = number.negative ? -0.0f : 0.0f;
        return true;
    }
    return quickFloat(number, value);
}

// The C white space around a word, whatever the locale.
std::string_view withoutSpace(std::string_view word)
{
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!word.empty() && isSpace(word.front()))
        word.remove_prefix(1);
    while (!word.empty() && isSpace(word.back()))
        word.remove_suffix(1);
    return word;
}

} // namespace

namespace StlNumbers {

std::uint32_t textCode(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint32_t sign = bits >> 31;
    const std::uint32_t field = (bits >> 23) & 0xFF;
    const std::uint32_t fraction = bits & 0x7FFFFF;
    if (field == 0xFF)
        return fraction != 0 ? NanCode : sign != 0 ? MinusInfinityCode : InfinityCode;
    if (field == 0 && fraction == 0)
        return ZeroCode;

    const std::uint32_t m = field == 0 ? fraction : fraction | 0x800000;
    const int e2 = field == 0 ? -149 : int(field) - 150;
    std::uint32_t digits = 0;
    int exponent = 0;
    sixDigits(m, e2, digits, exponent);
    return sign << 31 | std::uint32_t(exponent + ExponentBias) << DigitBits | digits;
}

int formatCode(char *out, std::uint32_t code)
{
    switch (code) {
    case ZeroCode:
        out[0] = '0';
        return 1;
    case NanCode:
        return copyText(out, "nan");
    case InfinityCode:
        return copyText(out, "inf");
    case MinusInfinityCode:
        return copyText(out, "-inf");
    default:
        return layout(out, (code >> 31) != 0, code & ((1u << DigitBits) - 1),
                      int((code >> DigitBits) & 0x7F) - ExponentBias);
    }
}

bool readPrintfFloat(std::string_view word, float &value)
{
    PlainNumber number;
    return readPrintfExponent(word, number) && plainFloat(number, value);
}

bool readFloat(std::string_view word, float &value)
{
    PlainNumber number;
    if ((readPrintfExponent(word, number) || readPlainNumber(word, number)) && plainFloat(number, value))
        return true;
    return NumberText::readFloat(withoutSpace(word), value);
}

} // namespace StlNumbers
