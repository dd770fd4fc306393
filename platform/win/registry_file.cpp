#include "platform/win/registry_file.h"

#include "platform/win/ascii_case.h"

namespace win {
namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
// The platform nests keys no deeper; it also keeps a damaged file's tree shallow.
constexpr std::size_t kMaxDepth = 512;

std::string Folded(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = FoldAscii(c);
    return folded;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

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

}  // namespace

const RegistryNode* RegistryNode::FindSubkey(std::string_view name) const
{
    auto found = subkeyIndex_.find(Folded(name));
    return found == subkeyIndex_.end() ? nullptr : subkeys_[found->second].get();
}

const RegistryValue* RegistryNode::FindValue(std::string_view name) const
{
    auto found = valueIndex_.find(Folded(name));
    return found == valueIndex_.end() ? nullptr : &values_[found->second];
}

RegistryNode& RegistryNode::Subkey(std::string_view name)
{
    auto [found, added] = subkeyIndex_.emplace(Folded(name), subkeys_.size());
    if (added)
        subkeys_.push_back(std::make_unique<RegistryNode>(std::string(name)));
    return *subkeys_[found->second];
}

void RegistryNode::SetValue(RegistryValue value)
{
    auto [found, added] = valueIndex_.emplace(Folded(value.name), values_.size());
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
    // Key options (#time=...), the continued lines of long binary values and
    // anything unknown are passed over.
    return true;
}

std::optional<RegistryTree> RegistryFileParser::Finish()
{
    key_ = nullptr;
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
    const std::string_view data = line.substr(pos + 1);
    if (StartsWith(data, "\"")) {
        pos = 1;
        if (!Unescape(data, pos, '"', value.text))
            return;
        value.isString = true;
    } else if (!StartsWith(data, "dword:") && !StartsWith(data, "hex:") && !StartsWith(data, "hex(") &&
               !StartsWith(data, "str(")) {
        return;
    }
    key_->SetValue(std::move(value));
}

}  // namespace win
