// CXF categories and how each output names them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cxf {

enum class BorderClass { Confine, Strada, Acqua, Fabbricati, Particelle };

// The converters' rule for a BORDO code (blanks already removed) against the
// sheet code (blanks removed). The caller handles an empty code.
BorderClass ClassifyBorder(std::string_view code, std::string_view sheetCode);

struct BorderCategory {
    const char* classWord;   // "CONFINE", "STRADA", ...
    const char* dxfRingLayer;
    const char* dxfLabelLayer;
    const char* dxfTipo;
    const char* shpLayer;
    const char* shpTipo;
};

const BorderCategory& CategoryOf(BorderClass borderClass);

struct LineaStyle {
    const char* linetype;
    const char* layer;
};

// The LINEA type code read as a whole number.
const LineaStyle& LineaStyleOf(std::int64_t code);

}  // namespace cxf
