// The steps of an automation script (PARCELIO_UI_SCRIPT), one a line; blank
// lines and lines starting with '#' are passed over.
//
//   click ID | select ID ROW | type ID TEXT | syscmd ID | dump ID | shot PATH
//   close | answer OK|Cancel|Yes|No | files [PATH...]
//
// A path of "files" with blanks in it is written in double quotes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mfc {

struct UiStep {
    enum class Verb { Click, Select, Type, SysCmd, Dump, Shot, Close, Answer, Files };
    Verb verb = Verb::Close;
    int line = 0;                     // in the script
    int id = 0;                       // control id, system command, or the answer's IDOK/IDCANCEL/IDYES/IDNO
    int row = 0;                      // select
    std::string text;                 // type: the text; shot: the path; answer: the button's name
    std::vector<std::string> paths;   // files
};

// On a fault returns nothing and says "line N: ..." in error.
std::optional<std::vector<UiStep>> ParseUiScript(std::string_view text, std::string& error);

}  // namespace mfc
