// Whether a coordinate line of a map sheet is a number.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarvex {

// What a coordinate line reads as: outputs copy it as it stands (drawings)
// or read it as a number (shapefiles), and either needs a number.
enum class CoordinateText { Number, NotANumber, OutOfRange };

// A decimal number (sign, digits with '.', exponent) between blanks and tabs
// is a number; one beyond what a double holds ("1e999") is out of range;
// anything else ("", " ", "nan", "0x1p3", "12 34") is no number.
CoordinateText ClassifyCoordinate(std::string_view value);

// A quick test that holds for nearly every coordinate of a map file (blanks,
// then digits with at most one '.', 8 to 16 characters in all, none of the
// last 8 a blank): where it holds, the value is a number; where it does
// not, ClassifyCoordinate tells. Sheets hold millions of coordinates.
inline bool IsPlainDecimal(std::string_view value)
{
#if defined(__SSE2__)
    // The first and the last 8 characters as one vector: bit i of each mask
    // is character i of the first 8, bit 8 + i character size - 8 + i.
    if (value.size() < 8 || value.size() > 16)
        return false;
    std::uint64_t head, tail;
    std::memcpy(&head, value.data(), sizeof head);
    std::memcpy(&tail, value.data() + value.size() - 8, sizeof tail);
    const __m128i chars = _mm_set_epi64x(static_cast<long long>(tail), static_cast<long long>(head));
    const auto mask = [](__m128i marks) { return static_cast<unsigned>(_mm_movemask_epi8(marks)); };
    const unsigned blanks = mask(_mm_cmpeq_epi8(chars, _mm_set1_epi8(' ')));
    const unsigned dots = mask(_mm_cmpeq_epi8(chars, _mm_set1_epi8('.')));
    const __m128i sinceZero = _mm_sub_epi8(chars, _mm_set1_epi8('0'));
    const unsigned digits = mask(_mm_cmpeq_epi8(_mm_min_epu8(sinceZero, _mm_set1_epi8(9)), sinceZero));
    // Blanks lead the first 8 and stand nowhere in the last 8, so at least 7
    // digits follow them; the dots, each at its place in the value, number one at most.
    const unsigned leadingBlanks = blanks & 0xFF;
    const unsigned dotPlaces = (dots & 0xFF) | (dots >> 8) << (value.size() - 8);
    return (blanks | dots | digits) == 0xFFFF && (leadingBlanks & (leadingBlanks + 1)) == 0 && blanks >> 8 == 0 &&
           (dotPlaces & (dotPlaces - 1)) == 0;
#else
    static_cast<void>(value);
    return false;
#endif
}

}  // namespace quarvex
