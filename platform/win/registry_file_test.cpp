#include "platform/win/registry_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace win {
namespace {

std::optional<RegistryTree> ParseRegistryText(std::string_view text)
{
    RegistryFileParser parser;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        parser.Line(line);
        start = end + 1;
    }
    return parser.Finish();
}

std::vector<std::string> SubkeyNames(const RegistryNode& node)
{
    std::vector<std::string> names;
    for (const auto& subkey : node.Subkeys())
        names.push_back(subkey->Name());
    return names;
}

const RegistryNode& Key(const RegistryTree& tree, std::initializer_list<std::string_view> path)
{
    const RegistryNode* node = &tree.root;
    for (std::string_view name : path) {
        node = node->FindSubkey(name);
        if (!node)
            throw std::runtime_error("no key " + std::string(name));
    }
    return *node;
}

TEST(RegistryFileTest, ReadsKeysInFileOrderAndTheirValues)
{
    const auto tree = ParseRegistryText(
        "WINE REGISTRY Version 2\r\n"
        ";; All keys relative to \\\\Machine\r\n"
        "\r\n"
        "#arch=win64\r\n"
        "\r\n"
        "[Software\\\\Zeta\\\\Two] 1700000000\r\n"
        "#time=1d9b2c3d4e5f6a7\r\n"
        "\"ProductName\"=\"Zeta \\\"2\\\"\"\r\n"
        "@=\"default\"\r\n"
        "[Software\\\\Alpha] 1700000000\r\n"
        "\"Path\"=\"C:\\\\Program Files\\\\Alpha\"\r\n"
        "\"Count\"=dword:00000001\r\n"
        "\"Blob\"=hex:01,02,\\\r\n"
        "  03,04\r\n"
        "\"Expand\"=str(2):\"%ProgramFiles%\"\r\n"
        "[SOFTWARE\\\\zeta\\\\One]\r\n"
        "\"path\"=\"first\"\r\n"
        "\"PATH\"=\"second\"\r\n");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->win64);
    EXPECT_EQ(SubkeyNames(tree->root), std::vector<std::string>{"Software"});
    EXPECT_EQ(SubkeyNames(Key(*tree, {"software"})), (std::vector<std::string>{"Zeta", "Alpha"}));
    EXPECT_EQ(SubkeyNames(Key(*tree, {"Software", "ZETA"})), (std::vector<std::string>{"Two", "One"}));

    const RegistryNode& two = Key(*tree, {"Software", "Zeta", "Two"});
    EXPECT_EQ(two.FindValue("productname")->text, "Zeta \"2\"");
    EXPECT_EQ(two.FindValue("")->text, "default");
    const RegistryNode& alpha = Key(*tree, {"Software", "Alpha"});
    EXPECT_EQ(alpha.FindValue("Path")->text, "C:\\Program Files\\Alpha");
    EXPECT_TRUE(alpha.FindValue("Path")->isString);
    for (const char* typed : {"Count", "Blob", "Expand"}) {
        ASSERT_NE(alpha.FindValue(typed), nullptr) << typed;
        EXPECT_FALSE(alpha.FindValue(typed)->isString) << typed;
    }
    EXPECT_EQ(Key(*tree, {"Software", "Zeta", "One"}).FindValue("Path")->text, "second");
}

TEST(RegistryFileTest, UnescapesTheWayWineWrites)
{
    struct Case {
        const char* written;
        std::string read;
    };
    const std::vector<Case> cases = {
        {"a\\\\b", "a\\b"},
        {"line\\nnext\\r\\t", "line\nnext\r\t"},
        {"caff\\x00e8", "caff\xC3\xA8"},              // one UTF-16 unit
        {"\\xe8x", "\xC3\xA8x"},                       // fewer than four digits
        {"\\xd83d\\xde00", "\xF0\x9F\x98\x80"},        // a surrogate pair
        {"\\xd83d.", "\xEF\xBF\xBD."},                 // a lone half
        {"\\001\\33", std::string("\x01\x1b")},        // octal
        {"\\[x\\]", "[x]"},
        {"caff\xC3\xA8", "caff\xC3\xA8"},              // UTF-8 as it stands
    };
    for (const Case& c : cases) {
        const auto tree = ParseRegistryText(std::string("WINE REGISTRY Version 2\n[K]\n\"v\"=\"") + c.written + "\"\n");
        ASSERT_TRUE(tree);
        const RegistryValue* value = Key(*tree, {"K"}).FindValue("v");
        ASSERT_NE(value, nullptr) << c.written;
        EXPECT_EQ(value->text, c.read) << c.written;
    }
}

TEST(RegistryFileTest, PassesOverWhatIsNotSound)
{
    const auto tree = ParseRegistryText(
        "WINE REGISTRY Version 2\n"
        "\"orphan\"=\"no key yet\"\n"
        "[Good]\n"
        "\"ok\"=\"1\"\n"
        "\"badEscape\"=\"a\\qb\"\n"
        "\"badHex\"=\"\\xZZ\"\n"
        "\"open\"=\"no end\n"
        "\"trailing\"=\"\\\n"
        "\"noEquals\" \"x\"\n"
        "\"unknownType\"=float:1.0\n"
        "garbage line\n"
        "[Unterminated\\\\Key\n"
        "\"lost\"=\"1\"\n"
        "[Empty\\\\\\\\Name]\n"
        "\"lost\"=\"2\"\n"
        "[]\n"
        "[Good\\\\Child]\n"
        "\"ok\"=\"2\"\n");
    ASSERT_TRUE(tree);
    EXPECT_EQ(SubkeyNames(tree->root), std::vector<std::string>{"Good"});
    const RegistryNode& good = Key(*tree, {"Good"});
    EXPECT_EQ(good.FindValue("ok")->text, "1");
    for (const char* name : {"orphan", "badEscape", "badHex", "open", "trailing", "noEquals", "unknownType", "lost"})
        EXPECT_EQ(good.FindValue(name), nullptr) << name;
    EXPECT_EQ(Key(*tree, {"Good", "Child"}).FindValue("ok")->text, "2");
}

TEST(RegistryFileTest, NeedsTheHeaderAndKeepsKeysShallow)
{
    EXPECT_FALSE(ParseRegistryText(""));
    EXPECT_FALSE(ParseRegistryText("REGEDIT4\n[Software]\n"));
    EXPECT_FALSE(ParseRegistryText("\nWINE REGISTRY Version 2\n"));
    const auto tree = ParseRegistryText("WINE REGISTRY Version 2");
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->win64);

    std::string deep = "WINE REGISTRY Version 2\n[a";
    for (int i = 0; i < 100000; ++i)
        deep += "\\\\a";
    deep += "]\n[b]\n";
    const auto shallow = ParseRegistryText(deep);
    ASSERT_TRUE(shallow);
    EXPECT_EQ(SubkeyNames(shallow->root), std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace win
