#include "validator/validation_run.h"

#include "platform/win/folders.h"
#include "validator/cxf_validator.h"
#include "validator/number_text.h"
#include "validator/string_functions.h"

namespace {

constexpr const char* kRunEnd = " *** ELABORAZIONE TERMINATA *** ";

}  // namespace

void RunBatch(const std::vector<std::string>& patterns)
{
    CCxfValidator validator("");
    for (const std::string& pattern : patterns) {
        const std::string folder = FolderOf(pattern);
        for (const win::FoundFile& found : win::FindFiles(pattern))
            validator.ValidateMap(folder + found.name);
    }
    validator.WriteLog(kRunEnd);
}

std::string RunSelection(const std::vector<std::string>& paths)
{
    CCxfValidator validator("");
    int ok = 0;
    int ko = 0;
    for (const std::string& path : paths) {
        if (scrutel::UpperCased(path).ends_with("QU.CXF"))
            continue;
        if (validator.ValidateMap(path))
            ++ok;
        else
            ++ko;
    }
    validator.WriteLog(kRunEnd);
    return scrutel::FormatText("%d file CXF trattati\n%d ok\n%d ko", ok + ko, ok, ko);
}
