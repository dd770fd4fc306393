// How the DXF conversion writes its numbers: angles, heights, scales and symbol codes.
#pragma once

#include <string>
#include <string_view>

namespace quarvex {

// The zero angle is "0.00", except for the texts of plain TESTO records ("0.0").
enum class ZeroAngle { TwoDecimals, OneDecimal };

// A CXF angle in radians as whole degrees ("-29" for -0.5).
std::string AngleForm(std::string_view radians, ZeroAngle zero);

// A height in tenths of a millimetre as ground units at the scale, four decimals.
std::string HeightForm(std::string_view tenthsOfMm, double scale);

// The scale (denominator / 1000) rounded to a whole number: the symbols' scale factor.
std::string SymbolScaleForm(double scale);

// The height of a fiducial's label: 2.5 times the scale, rounded.
std::string FiducialHeightForm(double scale);

// A symbol code read as a whole number: the name of its block ("007" gives "7").
std::string SymbolCodeForm(std::string_view code);

// A number read from a map file that cannot be written as one (inf, nan) counts as 0.
double FiniteOrZero(double value);

}  // namespace quarvex
