// Feeds any bytes to the automation script's parser. A script either parses
// into steps whose fields fit their verb, or fails naming a line of it.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "platform/mfc/ui_script.h"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto steps = mfc::ParseUiScript(text, error);
    if (!steps) {
        Require(error.starts_with("line "));
        return 0;
    }
    Require(error.empty());
    int lastLine = 0;
    for (const mfc::UiStep& step : *steps) {
        Require(step.line > lastLine && step.id >= 0 && step.row >= 0);
        lastLine = step.line;
        Require(step.verb == mfc::UiStep::Verb::Files || step.paths.empty());
        if (step.verb == mfc::UiStep::Verb::Shot)
            Require(!step.text.empty());
        for (const std::string& path : step.paths)
            Require(path.find('\n') == std::string::npos);
    }
    return 0;
}
