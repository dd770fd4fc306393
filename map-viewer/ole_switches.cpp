/*
 * Tests each argument for an OLE server switch.
 */
#include "map-viewer/ole_switches.h"

#include <string_view>

namespace vedrano {

bool HasOleServerSwitch(const std::vector<std::string>& arguments)
{
    for (std::string_view argument : arguments) {
        if (argument.empty() || (argument[0] != '/' && argument[0] != '-'))
            continue;
        // Only one prefix character is dropped, so --Embedding leaves -Embedding and fails.
        argument.remove_prefix(1);
        if (argument == "Embedding" || argument == "Automation")
            return true;
    }
    return false;
}

}  // namespace vedrano
