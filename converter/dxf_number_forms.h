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

// What a coordinate copied as it stands reads as in a CAD program.
enum class CoordinateText { Number, NotANumber, OutOfRange };

// A decimal number (sign, digits with '.', exponent) between blanks and tabs
// is a number; one beyond what a double holds ("1e999") is out of range;
// anything else ("", " ", "nan", "0x1p3", "12 34") is no number.
CoordinateText ClassifyCoordinate(std::string_view value);

// A quick test that holds for nearly every coordinate of a map file (blanks,
// then digits with at most one '.', 8 to 16 characters in all, none of the
// last 8 a blank): where it holds, the value is a number; where it does
// not, ClassifyCoordinate tells. Drawings hold millions of coordinates.
bool IsPlainDecimal(std::string_view value);

}  // namespace quarvex
