// Feeds any bytes to the validator as a map sheet and its SUP file (the part
// before the first NUL byte is the sheet, the rest the SUP file). Whatever
// the counts and values say, the map must end with a result and sane totals.
#include <cstdint>
#include <string_view>

#include "fuzz/require.h"
#include "validator/cxf_validator.h"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = bytes.find('\0');
    const std::string_view sheet = bytes.substr(0, nul);
    const std::string_view sup = nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);

    // No log: its lines are built all the same, and writing them only slows the run.
    CCxfValidator validator("");
    const int result = validator.ValidateMapBytes("A123_000100.CXF", sheet, sup);
    Require(result == 0 || result == 1);
    const MapTotals& totals = validator.Totals();
    Require(totals.outOfRangeCount >= 0 && totals.outOfRangeCount <= totals.coordinateCount);
    return 0;
}
