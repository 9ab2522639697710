#pragma once

#include <string_view>

/// The places OpenFOAM writes into its results (a probe's header line, a
/// line set's points), held against the places the pages list today. A run
/// prints each coordinate with its own writePrecision significant digits,
/// which may differ from today's controlDict: each file is matched at the
/// precision it was written with. Any thread.
namespace WrittenPlace {

/// Whether \a written, a coordinate as a file holds it printed with
/// \a precision significant digits, is \a listed: the listed one printed
/// alike reads as the same number.
bool sameCoordinate(double written, double listed, int precision);

/// The significant digits a number's text shows ("0.0073" 2, "2.12346"
/// 6, "1e-07" 1): the precision it was written with is at least that.
int significantDigits(std::string_view number);

/// The writePrecision of a probes file, from its column line
/// ("#       Probe             0             1"), whose first word OpenFOAM
/// pads to writePrecision + 6 characters after the "#"; 0 when \a line is
/// no such line.
int precisionOfColumnLine(std::string_view line);

} // namespace WrittenPlace
