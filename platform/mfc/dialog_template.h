// The resources of a program as its text file describes them: dialog templates
// (sizes in dialog units), strings, and the picture files of icons and bitmaps.
//
//   # comment
//   DIALOG 102 246 205 "Caption"          id, width, height
//   FONT 8 "MS Sans Serif"
//   STYLE caption sysmenu sizing
//   listbox 1004 15 17 98 174 "" sort vscroll     kind id x y width height text styles...
//   activex 1000 15 12 296 168 "{CLASS-ID}" "viewer.state"   the text is the class
//                                          identifier; an optional second text names
//                                          the stored-state file (control_state.h)
//   END
//   STRING 101 "Text"
//   ICON 128 "program.png"
//   BITMAP 149 "banner.png"
//
// Quoted texts are bytes; a doubled quote stands for one quote.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mfc {

enum class ControlKind {
    Static, GroupBox, Icon, Bitmap, Button, CheckBox, Radio, ListBox, ComboBox, Edit, RichText,
    ActiveX
};

struct DialogRect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int id = -1;
    DialogRect rect;          // dialog units
    std::string text;         // caption, or the picture id, the document file, the class identifier
    std::string stateFile;    // ActiveX: the stored-state file of the resource folder; empty for none
    std::set<std::string, std::less<>> styles;
    bool Has(std::string_view style) const { return styles.count(style) != 0; }
};

struct DialogTemplate {
    int id = 0;
    int cx = 0, cy = 0;       // client size, dialog units
    std::string caption;
    int fontPoints = 8;
    std::string fontName = "MS Sans Serif";
    std::set<std::string, std::less<>> styles;
    std::vector<ControlTemplate> controls;
    bool Has(std::string_view style) const { return styles.count(style) != 0; }
};

struct ResourceSet {
    std::map<int, DialogTemplate> dialogs;
    std::map<int, std::string> strings;
    std::map<int, std::string> icons;     // id -> picture file
    std::map<int, std::string> bitmaps;
};

// Parses the whole text; on a fault returns nothing and says "line N: ..." in error.
std::optional<ResourceSet> ParseResources(std::string_view text, std::string& error);

}  // namespace mfc
