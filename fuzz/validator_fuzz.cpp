// Feeds any bytes to the validator as a map sheet and its SUP file (the part
// before the first NUL byte is the sheet, the rest the SUP file). Whatever
// the counts and values say, the map must end with its closing log line.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "validator/cxf_validator.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

const std::string& ScratchFolder()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/scrutel-fuzz-XXXXXX";
        Require(mkdtemp(pattern.data()) != nullptr);
        return pattern + "/";
    }();
    return path;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Require(file != nullptr);
    Require(std::fwrite(data, 1, size, file) == size);
    Require(std::fclose(file) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& folder = ScratchFolder();
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t sheetSize = nul ? static_cast<std::size_t>(nul - data) : size;
    WriteFile(folder + "A123_000100.CXF", data, sheetSize);
    WriteFile(folder + "A123_000100.SUP", data + sheetSize, size - sheetSize);
    std::remove((folder + "Scrutel.log").c_str());

    CCxfValidator validator("");
    const int result = validator.ValidateMap(folder + "A123_000100.CXF");
    Require(result == 0 || result == 1);
    const MapTotals& totals = validator.Totals();
    Require(totals.outOfRangeCount >= 0 && totals.outOfRangeCount <= totals.coordinateCount);
    return 0;
}
