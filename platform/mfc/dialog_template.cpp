/*
 * Reads the resource text line by line into a ResourceSet. Each line is split into tokens, which
 * are plain words or quoted texts. A line is either a top-level statement or, between DIALOG and
 * END, a FONT, STYLE or control line of the open dialog. ParseResources holds the one open dialog
 * in an optional and files it into the set's dialogs only at END, so no half-read dialog lands in
 * the set. Every fault is thrown as ParseError by the helpers and caught once in ParseResources,
 * which adds the number of the line being read.
 */
#include "platform/mfc/dialog_template.h"

#include "platform/mfc/text_lines.h"

#include <charconv>
#include <stdexcept>

namespace mfc {
namespace {

// One word or quoted text of a line; quoted lets Number, Text and Styles each refuse the other
// form, so a quoted "5" is no number and an unquoted OK is no text.
struct Token {
    std::string text;
    bool quoted = false;
};

// Ties a control keyword to its kind and to the styles that keyword accepts; Control looks a
// line's first token up here by name.
struct KindInfo {
    std::string_view name;
    ControlKind kind;
    std::set<std::string_view> styles;   // besides "disabled", which every control takes
};

// "notify" and "autohscroll" are accepted so that a template can say what the
// control is; our widgets behave that way already or have no one listening.
const std::vector<KindInfo>& Kinds()
{
    // Built on the first call and kept for the program's life; Control scans it in full and keeps
    // the entry whose name matches, the names being distinct.
    static const std::vector<KindInfo> kinds = {
        {"static", ControlKind::Static, {"left", "center", "right"}},
        {"groupbox", ControlKind::GroupBox, {}},
        {"icon", ControlKind::Icon, {}},
        {"bitmap", ControlKind::Bitmap, {"center", "sunken"}},
        {"button", ControlKind::Button, {"default", "flat"}},
        {"checkbox", ControlKind::CheckBox, {}},
        {"radio", ControlKind::Radio, {}},
        {"listbox", ControlKind::ListBox, {"sort", "notify", "vscroll", "nointegralheight"}},
        {"combobox", ControlKind::ComboBox, {"sort", "vscroll", "simple", "dropdown", "dropdownlist"}},
        {"edit", ControlKind::Edit, {"autohscroll"}},
        {"richtext", ControlKind::RichText, {}},
        {"activex", ControlKind::ActiveX, {}},
    };
    return kinds;
}

// The only words a STYLE line may hold; DialogWindow reads sysmenu and sizing from the resulting
// set.
const std::set<std::string_view> kDialogStyles = {"caption", "sysmenu", "sizing", "modalframe"};

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits at runs of spaces and tabs. A token that starts with a quote runs to its closing quote,
// with each doubled quote kept once: "a""b" gives the quoted token a"b, and "" gives an empty
// quoted token.
std::vector<Token> Tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        // The end of the line ends the scan, so a blank line gives no tokens.
        if (i == line.size())
            return tokens;
        Token token;
        if (line[i] != '"') {
            std::size_t end = line.find_first_of(" \t", i);
            end = end == std::string_view::npos ? line.size() : end;
            token.text = line.substr(i, end - i);
            i = end;
        } else {
            token.quoted = true;
            for (++i;; ++i) {
                // Texts never span lines: reaching the end inside a quote is a fault.
                if (i == line.size())
                    throw ParseError("unterminated text");
                // A quote ends the text only when the next character is not also a quote.
                if (line[i] == '"' && !(i + 1 < line.size() && line[i + 1] == '"'))
                    break;
                token.text += line[i];
                // Skips the second quote of a pair, so the pair adds one quote.
                if (line[i] == '"')
                    ++i;
            }
            // Steps past the closing quote; the next token may follow it with no space, so "a"b
            // gives two tokens.
            ++i;
        }
        tokens.push_back(std::move(token));
    }
}

// Accepts only an unquoted token that from_chars reads whole as a base-10 int. A quoted "12", 12a,
// +5 and values outside int all throw; a leading minus is allowed, as the control id -1 needs.
int Number(const Token& token)
{
    int value = 0;
    const char* end = token.text.data() + token.text.size();
    auto [ptr, ec] = std::from_chars(token.text.data(), end, value);
    if (token.quoted || ec != std::errc() || ptr != end)
        throw ParseError("not a number: " + token.text);
    return value;
}

const std::string& Text(const Token& token)
{
    // Only quoted tokens are texts; an empty quoted text is allowed.
    if (!token.quoted)
        throw ParseError("text must be quoted: " + token.text);
    return token.text;
}

void ExpectCount(const std::vector<Token>& tokens, std::size_t count)
{
    // The message counts values after the keyword: ExpectCount(tokens, 3) on ICON 1 reports ICON
    // takes 2 values. tokens is never empty here, since ParseResources skips empty lines.
    if (tokens.size() != count)
        throw ParseError(tokens[0].text + " takes " + std::to_string(count - 1) + " values");
}

// Every token from index from onward must be an unquoted word in allowed, and a repeated word is
// kept once. The std::less<> comparator lets Has look up a string_view without building a string.
std::set<std::string, std::less<>> Styles(const std::vector<Token>& tokens, std::size_t from,
                                          const std::set<std::string_view>& allowed)
{
    std::set<std::string, std::less<>> styles;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        if (tokens[i].quoted || !allowed.count(tokens[i].text))
            throw ParseError("unknown style: " + tokens[i].text);
        styles.insert(tokens[i].text);
    }
    return styles;
}

// Expects kind, id, x, y, width, height and text, then styles. The kind is checked before the
// count, so a short line with a bad kind reports the kind.
ControlTemplate Control(const std::vector<Token>& tokens)
{
    const KindInfo* info = nullptr;
    for (const KindInfo& k : Kinds())
        if (k.name == tokens[0].text)
            info = &k;
    if (!info)
        throw ParseError("unknown control kind: " + tokens[0].text);
    if (tokens.size() < 7)
        throw ParseError("a control takes id, x, y, width, height and text");
    ControlTemplate control;
    control.kind = info->kind;
    control.id = Number(tokens[1]);
    control.rect = {Number(tokens[2]), Number(tokens[3]), Number(tokens[4]), Number(tokens[5])};
    control.text = Text(tokens[6]);
    std::size_t stylesFrom = 7;
    // Only an activex control takes a second quoted text, as its state file. For any other kind,
    // and for a third text, the quoted token reaches Styles and is refused as an unknown style.
    if (control.kind == ControlKind::ActiveX && tokens.size() > 7 && tokens[7].quoted)
        control.stateFile = tokens[stylesFrom++].text;
    // A copy, so disabled is added without changing the shared table.
    std::set<std::string_view> allowed = info->styles;
    allowed.insert("disabled");
    control.styles = Styles(tokens, stylesFrom, allowed);
    return control;
}

void AddControl(DialogTemplate& dialog, ControlTemplate control)
{
    // Negative ids, such as -1 on labels, may repeat; any other id must be unique within the
    // dialog, checked by a linear scan.
    if (control.id >= 0)
        for (const ControlTemplate& other : dialog.controls)
            if (other.id == control.id)
                throw ParseError("control id used twice: " + std::to_string(control.id));
    dialog.controls.push_back(std::move(control));
}

// One line inside DIALOG ... END.
void DialogLine(DialogTemplate& dialog, const std::vector<Token>& tokens)
{
    // A later FONT or STYLE line replaces the earlier values, and a STYLE with no words clears the
    // styles; any other first word is read as a control kind.
    const std::string& word = tokens[0].text;
    if (word == "FONT") {
        ExpectCount(tokens, 3);
        dialog.fontPoints = Number(tokens[1]);
        dialog.fontName = Text(tokens[2]);
    } else if (word == "STYLE") {
        dialog.styles = Styles(tokens, 1, kDialogStyles);
    } else {
        AddControl(dialog, Control(tokens));
    }
}

template <typename Map, typename Value>
void AddUnique(Map& map, int id, Value value, const char* what)
{
    // emplace leaves the map as it was when the id is present and reports that in second; what
    // names the kind in the message, e.g. string id used twice: 1.
    if (!map.emplace(id, std::move(value)).second)
        throw ParseError(std::string(what) + " id used twice: " + std::to_string(id));
}

// One line outside a dialog; returns the dialog that it opens, if any.
std::optional<DialogTemplate> TopLine(ResourceSet& set, const std::vector<Token>& tokens)
{
    const std::string& word = tokens[0].text;
    // DIALOG only opens a dialog, which the caller fills line by line; STRING, ICON and BITMAP are
    // stored at once.
    if (word == "DIALOG") {
        ExpectCount(tokens, 5);
        DialogTemplate dialog;
        dialog.id = Number(tokens[1]);
        dialog.cx = Number(tokens[2]);
        dialog.cy = Number(tokens[3]);
        dialog.caption = Text(tokens[4]);
        return dialog;
    }
    if (word != "STRING" && word != "ICON" && word != "BITMAP")
        throw ParseError("unknown statement: " + word);
    ExpectCount(tokens, 3);
    const int id = Number(tokens[1]);
    const std::string& text = Text(tokens[2]);
    if (word == "STRING")
        AddUnique(set.strings, id, text, "string");
    else
        AddUnique(word == "ICON" ? set.icons : set.bitmaps, id, text, "picture");
    return std::nullopt;
}

}  // namespace

std::optional<ResourceSet> ParseResources(std::string_view text, std::string& error)
{
    ResourceSet set;
    std::optional<DialogTemplate> open;
    // Set before each line's work, so the catch names the line that threw.
    int lineNumber = 0;
    try {
        ForEachLine(text, [&](int number, std::string_view line) {
            lineNumber = number;
            std::vector<Token> tokens = Tokenize(line);
            // Skips blank lines and lines whose first token is an unquoted word starting with #.
            // Unquoted tokens are never empty, so text[0] exists.
            if (tokens.empty() || (!tokens[0].quoted && tokens[0].text[0] == '#'))
                return;
            if (!open) {
                open = TopLine(set, tokens);
            } else if (tokens[0].text == "END" && !tokens[0].quoted) {
                ExpectCount(tokens, 1);
                AddUnique(set.dialogs, open->id, std::move(*open), "dialog");
                open.reset();
            } else {
                DialogLine(*open, tokens);
            }
        });
        if (open) {
            ++lineNumber;
            throw ParseError("DIALOG " + std::to_string(open->id) + " has no END");
        }
    } catch (const ParseError& e) {
        error = "line " + std::to_string(lineNumber) + ": " + e.what();
        return std::nullopt;
    }
    return set;
}

}  // namespace mfc
