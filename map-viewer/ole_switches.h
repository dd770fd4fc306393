// The class library's OLE server switches on a command line.
#pragma once

#include <string>
#include <vector>

namespace vedrano {

// True when an argument is "/Embedding", "-Embedding", "/Automation" or
// "-Automation", spelt with that case.
bool HasOleServerSwitch(const std::vector<std::string>& arguments);

}  // namespace vedrano
