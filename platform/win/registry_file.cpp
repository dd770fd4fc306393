#include "platform/win/registry_file.h"

#include "platform/win/name_case.h"
#include "platform/win/utf8.h"

#include <charconv>

namespace win {
namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
// The platform nests keys no deeper; it also keeps a damaged file's tree shallow.
constexpr std::size_t kMaxDepth = 512;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = FoldAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool IsAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (FoldAscii(c) >= 'a' && FoldAscii(c) <= 'z');
}

// Escaped UTF-16 units to UTF-8: a surrogate pair makes one character, a lone
// half the replacement character.
class Utf16Units {
public:
    explicit Utf16Units(std::string& out) : out_(out) {}
    ~Utf16Units() { Flush(); }

    void Unit(char32_t unit)
    {
        if (unit >= 0xDC00 && unit <= 0xDFFF && high_) {
            AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
            return;
        }
        Flush();
        if (unit >= 0xD800 && unit <= 0xDBFF)
            high_ = unit;
        else
            AppendUtf8(out_, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
    }

    void Byte(char c)
    {
        Flush();
        out_ += c;
    }

    void Flush()
    {
        if (high_)
            AppendUtf8(out_, 0xFFFD);
        high_ = 0;
    }

private:
    std::string& out_;
    char32_t high_ = 0;
};

// Reads the escaped text from pos up to the first unescaped `close` and moves
// pos past it. The escapes are those Wine writes: \\ \" \[ \] and other
// punctuation as itself, \a \b \e \f \n \r \t \v, octal \ooo and \xHHHH. False
// for an unterminated text, \x without a digit, or a letter or digit that
// escapes nothing.
bool Unescape(std::string_view line, std::size_t& pos, char close, std::string& out)
{
    static constexpr std::string_view kLetters = "abefnrtv";
    static constexpr std::string_view kCodes = "\a\b\x1b\f\n\r\t\v";
    Utf16Units units(out);
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == close)
            return true;
        if (c != '\\') {
            units.Byte(c);
            continue;
        }
        if (pos == line.size())
            return false;
        const char e = line[pos++];
        if (std::size_t letter = kLetters.find(e); letter != std::string_view::npos) {
            units.Byte(kCodes[letter]);
        } else if (e == 'x') {
            char32_t unit = 0;
            int digits = 0;
            for (; digits < 4 && pos < line.size() && HexDigit(line[pos]) >= 0; ++digits)
                unit = unit * 16 + static_cast<char32_t>(HexDigit(line[pos++]));
            if (digits == 0)
                return false;
            units.Unit(unit);
        } else if (e >= '0' && e <= '7') {
            char32_t unit = static_cast<char32_t>(e - '0');
            for (int digits = 1; digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7'; ++digits)
                unit = unit * 8 + static_cast<char32_t>(line[pos++] - '0');
            units.Unit(unit);
        } else if (IsAlphanumeric(e)) {
            return false;
        } else {
            units.Byte(e);
        }
    }
    return false;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The value types that read as text: REG_SZ and REG_EXPAND_SZ (unexpanded).
constexpr unsigned long kRegSz = 1;
constexpr unsigned long kRegExpandSz = 2;
constexpr unsigned long kRegBinary = 3;

bool IsTextType(unsigned long type)
{
    return type == kRegSz || type == kRegExpandSz;
}

struct DataForm {
    unsigned long type;
    bool hex;   // bytes "hh,hh,..."; otherwise a quoted string
};

// How a value's data is written, as Wine reads it: '"' or 'str:"' a REG_SZ
// string, 'str(N):"' a string of type N (N in hex), "hex:" the bytes of a
// REG_BINARY, "hex(N):" the bytes of type N. The data is left at the string's opening
// quote or at the first byte.
std::optional<DataForm> FormOf(std::string_view& data)
{
    if (StartsWith(data, "\""))
        return DataForm{kRegSz, false};
    if (StartsWith(data, "str:\"")) {
        data.remove_prefix(4);
        return DataForm{kRegSz, false};
    }
    if (StartsWith(data, "hex:")) {
        data.remove_prefix(4);
        return DataForm{kRegBinary, true};
    }
    const bool hex = StartsWith(data, "hex(");
    if (!hex && !StartsWith(data, "str("))
        return std::nullopt;
    unsigned long type = 0;
    const char* end = data.data() + data.size();
    const auto [typeEnd, error] = std::from_chars(data.data() + 4, end, type, 16);
    if (error != std::errc() || end - typeEnd < 2 || typeEnd[0] != ')' || typeEnd[1] != ':')
        return std::nullopt;
    data.remove_prefix(static_cast<std::size_t>(typeEnd + 2 - data.data()));
    if (!hex && !StartsWith(data, "\""))
        return std::nullopt;
    return DataForm{type, hex};
}

// Appends the bytes "hh,hh,..." of one line of a hex value. A backslash after
// the last byte carries the value on to the next line. False for anything else.
bool HexBytes(std::string_view line, std::string& bytes, bool& continued)
{
    continued = false;
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
    };
    for (;;) {
        skipBlanks();
        if (pos == line.size())
            return true;
        if (line[pos] == '\\') {
            continued = true;
            return true;
        }
        int byte = 0;
        const std::size_t first = pos;
        for (; pos < line.size() && HexDigit(line[pos]) >= 0; ++pos)
            if ((byte = byte * 16 + HexDigit(line[pos])) > 0xFF)
                return false;
        if (pos == first)
            return false;
        bytes += static_cast<char>(byte);
        skipBlanks();
        if (pos < line.size() && line[pos] == ',')
            ++pos;
    }
}

// A string read as the platform reads one: up to its first NUL.
void EndAtNul(std::string& text)
{
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
}

// UTF-16LE bytes as UTF-8 text, up to the first NUL; an odd last byte is no character.
std::string TextOfUtf16(std::string_view bytes)
{
    std::string text;
    Utf16Units units(text);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit == 0)
            break;
        units.Unit(unit);
    }
    units.Flush();
    return text;
}

}  // namespace

const RegistryNode* RegistryNode::FindSubkey(std::string_view name) const
{
    auto found = subkeyIndex_.find(FoldCase(name));
    return found == subkeyIndex_.end() ? nullptr : subkeys_[found->second].get();
}

const RegistryValue* RegistryNode::FindValue(std::string_view name) const
{
    auto found = valueIndex_.find(FoldCase(name));
    return found == valueIndex_.end() ? nullptr : &values_[found->second];
}

RegistryNode& RegistryNode::Subkey(std::string_view name)
{
    auto [found, added] = subkeyIndex_.emplace(FoldCase(name), subkeys_.size());
    if (added)
        subkeys_.push_back(std::make_unique<RegistryNode>(std::string(name)));
    return *subkeys_[found->second];
}

void RegistryNode::SetValue(RegistryValue value)
{
    auto [found, added] = valueIndex_.emplace(FoldCase(value.name), values_.size());
    if (added)
        values_.push_back(std::move(value));
    else
        values_[found->second] = std::move(value);
}

bool RegistryFileParser::Line(std::string_view line)
{
    if (first_) {
        first_ = false;
        if (line == kHeader)
            tree_.emplace();
        return tree_.has_value();
    }
    if (!tree_)
        return false;
    if (hex_) {
        HexLine(line);
        return true;
    }
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    if (line.empty() || line.front() == ';')
        return true;
    if (line.front() == '[')
        Key(line);
    else if (line.front() == '"' || line.front() == '@')
        Value(line);
    else if (!seenKey_ && StartsWith(line, "#arch="))
        tree_->win64 = line.substr(6) == "win64";
    // Key options (#time=...) and anything unknown are passed over.
    return true;
}

std::optional<RegistryTree> RegistryFileParser::Finish()
{
    key_ = nullptr;
    hex_.reset();   // a value still waiting for its next line is lost, as Wine loses it
    return std::move(tree_);
}

void RegistryFileParser::Key(std::string_view line)
{
    seenKey_ = true;
    key_ = nullptr;
    std::string path;
    std::size_t pos = 1;
    if (!Unescape(line, pos, ']', path))
        return;
    std::vector<std::string_view> names;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find('\\', start);
        names.push_back(std::string_view(path).substr(start, end - start));
        if (names.back().empty() || names.size() > kMaxDepth)
            return;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    RegistryNode* node = &tree_->root;
    for (std::string_view name : names)
        node = &node->Subkey(name);
    key_ = node;
}

void RegistryFileParser::Value(std::string_view line)
{
    if (!key_)
        return;
    RegistryValue value;
    std::size_t pos = 1;
    if (line.front() == '"' && !Unescape(line, pos, '"', value.name))
        return;
    if (pos == line.size() || line[pos] != '=')
        return;
    std::string_view data = line.substr(pos + 1);
    if (StartsWith(data, "dword:")) {
        key_->SetValue(std::move(value));
        return;
    }
    const std::optional<DataForm> form = FormOf(data);
    if (!form)
        return;
    if (form->hex) {
        hex_ = HexValue{std::move(value), form->type, {}};
        HexLine(data);
        return;
    }
    pos = 1;
    if (!Unescape(data, pos, '"', value.text))
        return;
    value.isText = IsTextType(form->type);
    EndAtNul(value.text);
    key_->SetValue(std::move(value));
}

void RegistryFileParser::HexLine(std::string_view line)
{
    bool continued = false;
    if (!HexBytes(line, hex_->bytes, continued)) {
        hex_.reset();
        return;
    }
    if (continued)
        return;
    RegistryValue value = std::move(hex_->value);
    value.isText = IsTextType(hex_->type);
    if (value.isText)
        value.text = TextOfUtf16(hex_->bytes);
    hex_.reset();
    key_->SetValue(std::move(value));
}

}  // namespace win
