#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

/// The one home of number text. Files (dictionaries, field files, logs,
/// probe and line files, STL, OBJ, the project file) hold numbers in the C
/// form, a point before the decimals and no thousands separator, whatever
/// the desktop's language: every reader and writer of such text comes here.
/// Nothing here follows the locale the application adopts at start-up
/// (QApplication calls setlocale(LC_ALL, "")): no strtod, printf or
/// QLocale(), which would read "2.0" as no number under a decimal comma.
/// Only the readers of typed text (readTyped, typedAsFileText) also accept
/// the user's own convention; what they give back is the C form.
///
/// The C form read: an optional sign, digits with an optional point (".5"
/// and "5." included) and an optional exponent; also "inf", "infinity" and
/// "nan" in any case with an optional sign, as OpenFOAM prints them in logs
/// ("-nan"). A hexadecimal number or a second sign is no number.
namespace NumberText {

/// True when the whole of \a text is a number in the C form, whatever its
/// size: the syntax alone, as the dictionary check judges a token.
bool isNumber(std::string_view text);

/// Reads the whole of \a text; false when it is no number or beyond the
/// range of a double (too large, or not zero but too small). \a value is
/// set only when the result is true.
bool read(std::string_view text, double &value);

/// The length of the number that \a text starts with, 0 when it starts
/// with none or the number is beyond a double's range; \a value is set only
/// when the length is not 0. For scanners of lists ("(1 2.5 3)").
std::size_t readStart(std::string_view text, double &value);

/// The number the whole of \a text is, or 0 when it is none.
double toDouble(std::string_view text);

/// read() for a float: false also where the double is beyond the float's
/// range (except an infinity written as such), or not zero but narrows to
/// zero.
bool readFloat(std::string_view text, float &value);

/// read() for text taken from a case file: blanks around the number are
/// allowed.
bool read(const QString &text, double &value);

/// The number \a text holds (blanks around allowed), or 0 when it holds
/// none.
double toDouble(const QString &text);

/// A number as the dictionaries and field files write it: six significant
/// digits in the shorter of fixed and exponent form (2 for 2.0, 1e-06 for
/// 0.000001), "nan", "inf" and "-inf".
QString toText(double value);

/// A number as a page shows it: toText() when its six digits read back as
/// \a value, else the fewest digits, up to 15, that do. A number typed or
/// read with more digits than six keeps them on the page, and so in what the
/// page writes; one that needs more than 15 (the noise of a computation)
/// shows toText().
QString toPageText(double value);

/// The text of a number a page shows, as a file gets it: the text itself
/// (blanks around it dropped) when it is a number in the C form, so that
/// every digit typed stays; otherwise toText() of toDouble(), 0 for no number.
QString fromPage(const QString &shown);

/// Reads a number typed into a page: the C form first, then the user's own
/// convention (under a decimal comma "0,5" is 0.5; a thousands separator is
/// refused, so "1.500" is always 1.5). False for anything else or for a
/// number that is not finite.
bool readTyped(const QString &typed, double &value);

/// The C form of a number typed into a page (readTyped), with every digit
/// typed kept ("0,125" gives "0.125"); a null text when it is no number.
QString typedAsFileText(const QString &typed);

} // namespace NumberText
