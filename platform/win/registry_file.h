// Wine's text registry file (system.reg) read into a tree of keys:
//
//   WINE REGISTRY Version 2
//   #arch=win64
//   [Software\\AutoDesk\\AutoCAD\\R18.0] 1700000000
//   "ProductName"="AutoCAD"         escapes as Wine writes them: \\ \" \n \0 \xHHHH (one UTF-16 unit), ...
//   @="default value"
//   "Path"=str(2):"%ProgramFiles%"  REG_EXPAND_SZ
//   "Path"=hex(1):43,00,3a,00,\     a string's UTF-16LE bytes, where Wine cannot write
//     5c,00                         it as one (no closing NUL, or no bytes at all)
//   "Count"=dword:00000001          dword:, hex:, and hex(N) or str(N) of other types are not text
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace win {

struct RegistryValue {
    std::string name;        // "" for the default value
    bool isText = false;     // REG_SZ or REG_EXPAND_SZ, in any of the forms above
    std::string text;        // its characters as UTF-8, up to the first NUL
};

class RegistryNode {
public:
    explicit RegistryNode(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Subkeys in the order their keys first stand in the file.
    const std::vector<std::unique_ptr<RegistryNode>>& Subkeys() const { return subkeys_; }
    // Names match without regard to case; null when there is none.
    const RegistryNode* FindSubkey(std::string_view name) const;
    const RegistryValue* FindValue(std::string_view name) const;

    RegistryNode& Subkey(std::string_view name);   // made when missing
    void SetValue(RegistryValue value);            // replaces one of the same name

private:
    std::string name_;
    std::vector<std::unique_ptr<RegistryNode>> subkeys_;
    std::unordered_map<std::u32string, std::size_t> subkeyIndex_;   // folded name -> position
    std::vector<RegistryValue> values_;
    std::unordered_map<std::u32string, std::size_t> valueIndex_;
};

struct RegistryTree {
    RegistryNode root{""};   // HKEY_LOCAL_MACHINE
    bool win64 = false;      // "#arch=win64": a 64-bit prefix
};

// Takes the file's lines in order, each without its line end. Lines that are
// not sound (a key without its closing bracket or with a bad name, a value with
// a bad escape or no closing quote, anything unknown) are passed over, and so
// are the values of a key that is not sound, as Wine does.
class RegistryFileParser {
public:
    // False once the first line has shown that this is not the format.
    bool Line(std::string_view line);
    // Nothing when the file was not the format or had no line at all.
    std::optional<RegistryTree> Finish();

private:
    void Key(std::string_view line);
    void Value(std::string_view line);
    void HexLine(std::string_view line);

    struct HexValue {
        RegistryValue value;
        unsigned long type;
        std::string bytes;   // so far
    };

    std::optional<RegistryTree> tree_;
    bool first_ = true;
    RegistryNode* key_ = nullptr;   // where values go; null after a key that is not sound
    bool seenKey_ = false;
    std::optional<HexValue> hex_;   // a hex value whose line ended with '\'
};

}  // namespace win
