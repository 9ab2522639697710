#pragma once

#include <cstdint>
#include <string_view>

/// Number text of STL surfaces and their OBJ twins, fast enough for surfaces
/// of millions of triangles yet exactly what NumberText gives, so a file
/// reads and writes the same whichever way its numbers go through.
namespace StlNumbers {

/// Longest text formatFloat writes: "-1.23457e-45" has 12 characters.
constexpr int MaxFloatText = 13;

/// A 32-bit code of the six-digit text of \a value: two floats have the same
/// code exactly when formatFloat writes the same text for them.
std::uint32_t textCode(float value);

/// Writes the text of a code made by textCode; returns its length.
int formatCode(char *out, std::uint32_t code);

/// Writes \a value as NumberText::toText(double(value)) does, fast: six
/// significant digits, exact ties rounded away from zero, the shorter of fixed
/// and exponent form, "nan", "inf", "-inf", and "0" for a zero of either sign.
/// Returns the number of characters written (at most MaxFloatText).
inline int formatFloat(char *out, float value)
{
    return formatCode(out, textCode(value));
}

/// Reads \a word as NumberText::readFloat() reads it without the white space
/// around it, returning ok; the forms STL files hold are read here without
/// that general reader's cost. A number beyond the float range, or one that
/// is not zero but underflows to zero, is refused. \a value is meaningful
/// only when the result is true.
bool readFloat(std::string_view word, float &value);

/// readFloat() for a number in C's "%e" form ("-1.818732e-01") alone: false
/// for any other text, and where the form's number needs the wider reading.
bool readPrintfFloat(std::string_view word, float &value);

} // namespace StlNumbers
