/*
 * Feeds registry text to RegistryFileParser and checks the tree it builds: key order and case-free
 * lookup, every string form of a value, unescaping, passing over unsound lines, the header check
 * and the depth limit. ParseRegistryText splits the text into lines as a file reader would and
 * ends with Finish, Key walks the resulting tree by name, and SubkeyNames reads back the order of
 * a node's subkeys.
 */
#include "platform/win/registry_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace win {
namespace {

// Line's result is ignored, so a text that fails the header still reaches Finish, which then gives
// nothing. A final '\n' yields no empty last line, because start then equals the size; a text
// without one still gives its last line, as find's npos is clamped to the size by min.
std::optional<RegistryTree> ParseRegistryText(std::string_view text)
{
    RegistryFileParser parser;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // Stripping '\r' lets CRLF text, as in the first test, match the header exactly.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        parser.Line(line);
        start = end + 1;
    }
    return parser.Finish();
}

// Subkeys keep the order in which each key first appears, spelled as at that first appearance,
// since Subkey adds no node for a name that folds to one already there.
std::vector<std::string> SubkeyNames(const RegistryNode& node)
{
    std::vector<std::string> names;
    for (const auto& subkey : node.Subkeys())
        names.push_back(subkey->Name());
    return names;
}

// Each name goes through FindSubkey, so it matches regardless of case; a missing key throws so the
// test fails there instead of dereferencing null.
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

// The later [SOFTWARE\\zeta\\One] reuses the existing Software and Zeta nodes, keeping their first
// spelling, and adds One after Two; the comment and #time lines are passed over.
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
    EXPECT_TRUE(alpha.FindValue("Path")->isText);
    // Count (dword:) and Blob (hex:, carried over two lines) are stored, but not as text.
    for (const char* typed : {"Count", "Blob"}) {
        ASSERT_NE(alpha.FindValue(typed), nullptr) << typed;
        EXPECT_FALSE(alpha.FindValue(typed)->isText) << typed;
    }
    // Written as "path" and then "PATH", the value is found as "Path"; SetValue replaced the first
    // with the second.
    EXPECT_EQ(Key(*tree, {"Software", "Zeta", "One"}).FindValue("Path")->text, "second");
}

// The forms in which Wine 8 saves a value. All but the two unterminated hex
// strings were written by Wine's own reg.exe, which cannot make those (its
// import adds the closing NUL); they follow the form of Wine's saver.
TEST(RegistryFileTest, ReadsAStringInEveryFormWineSavesOneIn)
{
    struct Case {
        const char* data;
        std::optional<std::string> text;   // nothing: a value that is not text
    };
    const std::string location = "C:\\Program Files (x86)\\AutoCAD 2007";
    // "ab\\000123" shows that an octal escape takes at most three digits: \000 is a NUL, "123"
    // follows, and EndAtNul cuts the text at the NUL, leaving "ab".
    const std::vector<Case> cases = {
        {"\"C:\\\\Program Files (x86)\\\\AutoCAD 2007\\0\\0\\0\\0\\0\"", location},   // REG_SZ holding NULs
        {"\"ab\\000123\"", "ab"},                                                  // a NUL before digits
        {"str(2):\"C:\\\\Program Files\\\\%PROGRAMDIR%\"", "C:\\Program Files\\%PROGRAMDIR%"},
        {"str:\"plain\"", "plain"},
        // A REG_SZ without its closing NUL, carried over lines as Wine wraps them.
        {"hex(1):43,00,3a,00,5c,00,50,00,72,00,6f,00,67,00,72,00,61,00,6d,\\\n"
         "  00,20,00,46,00,69,00,6c,00,65,00,73,00,20,00,28,00,78,00,38,00,36,00,29,00,\\\n"
         "  5c,00,41,00,75,00,74,00,6f,00,43,00,41,00,44,00,20,00,32,00,30,00,30,00,37,\\\n"
         "  00",
         location},
        {"hex(2):25,00,41,00", "%A"},                                                // REG_EXPAND_SZ, unterminated
        {"hex(1):43,00,3a,00,5c,00,41,00,00,00", "C:\\A"},
        {"hex(1):", ""},                                                             // zero-length REG_SZ
        {"hex(1):43,00,00,00,00", "C"},                                              // an odd length
        {"hex(1):3d,d8,00,de", "\xF0\x9F\x98\x80"},                                 // a surrogate pair
        {"str(7):\"C:\\\\AutoCAD\\0\"", std::nullopt},                               // REG_MULTI_SZ
        {"hex(7):43,00,00,00,00,00", std::nullopt},
        {"dword:00000001", std::nullopt},
        {"hex:43,00,3a,00", std::nullopt},
        {"hex(b):01,00,00,00,00,00,00,00", std::nullopt},
    };
    // The "After" value on the line after each case shows that the parser goes on normally after a
    // value carried over lines or one that is not text.
    for (const Case& c : cases) {
        const auto tree = ParseRegistryText(std::string("WINE REGISTRY Version 2\n[K]\n\"AcadLocation\"=") + c.data +
                                            "\n\"After\"=\"next\"\n");
        ASSERT_TRUE(tree);
        const RegistryNode& key = Key(*tree, {"K"});
        const RegistryValue* value = key.FindValue("acadlocation");
        ASSERT_NE(value, nullptr) << c.data;
        EXPECT_EQ(value->isText, c.text.has_value()) << c.data;
        if (c.text) {
            EXPECT_EQ(value->text, *c.text) << c.data;
        }
        EXPECT_EQ(key.FindValue("After")->text, "next") << c.data;
    }
}

// "big" fails once its third digit makes the byte exceed 0xFF; "junk" has an 'x' that is no digit,
// comma, blank or backslash; "badType" fails from_chars in FormOf; the "zz" line after "cut" is
// taken as that value's continuation, so it fails there and "ok" is read as a fresh line; "last"
// still waits for a next line when Finish drops it.
TEST(RegistryFileTest, ABrokenHexValueIsPassedOver)
{
    const auto tree = ParseRegistryText(
        "WINE REGISTRY Version 2\n[K]\n"
        "\"big\"=hex(1):100,00\n"
        "\"junk\"=hex(1):41,00 x\n"
        "\"badType\"=hex(z):41,00\n"
        "\"cut\"=hex(1):41,00,\\\n"
        "  zz\n"
        "\"ok\"=\"1\"\n"
        "\"last\"=hex(1):41,00,\\");
    ASSERT_TRUE(tree);
    const RegistryNode& key = Key(*tree, {"K"});
    for (const char* name : {"big", "junk", "badType", "cut", "last"})
        EXPECT_EQ(key.FindValue(name), nullptr) << name;
    EXPECT_EQ(key.FindValue("ok")->text, "1");
}

// A key name ending in a letter written as a \x escape is found by its uppercase UTF-8 form, and a
// value name written as a four-digit escape by its lowercase form, so folding covers more than
// ASCII.
TEST(RegistryFileTest, KeyAndValueNamesMatchWithoutRegardToCaseForEveryLetter)
{
    const auto tree = ParseRegistryText("WINE REGISTRY Version 2\n[Software\\\\Citt\\xe0]\n\"\\x00c8\"=\"1\"\n");
    ASSERT_TRUE(tree);
    const RegistryNode& key = Key(*tree, {"SOFTWARE", "CITT\xC3\x80"});
    ASSERT_NE(key.FindValue("\xC3\xA8"), nullptr);
}

TEST(RegistryFileTest, UnescapesTheWayWineWrites)
{
    struct Case {
        const char* written;
        std::string read;
    };
    // "\\xe8x" stops the hex escape at the 'x', so fewer than four digits are accepted; "\\xd83d."
    // has a high half followed by a plain byte, which flushes it as U+FFFD; "\\33" is an octal
    // escape of only two digits; raw UTF-8 bytes pass through unchanged.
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

// "orphan" comes before any key, so key_ is null. The unterminated key, the one with an empty name
// between two separators, and [] each leave key_ null, so both "lost" values go nowhere. Key
// checks every name before it makes a node, so none of them adds a subkey to the root. "garbage
// line" starts with none of [, " or @ and is passed over, and [Good\\Child] makes values land
// again.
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

// An empty text gives the parser no line, so tree_ is never made. A blank first line fails the
// header exactly as REGEDIT4 does. A header alone, with no line end, gives a tree whose win64
// keeps its default.
TEST(RegistryFileTest, NeedsTheHeaderAndKeepsKeysShallow)
{
    EXPECT_FALSE(ParseRegistryText(""));
    EXPECT_FALSE(ParseRegistryText("REGEDIT4\n[Software]\n"));
    EXPECT_FALSE(ParseRegistryText("\nWINE REGISTRY Version 2\n"));
    const auto tree = ParseRegistryText("WINE REGISTRY Version 2");
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->win64);

    // This path has 100001 names, so Key gives up at the 513th, past kMaxDepth, before making any
    // node; only [b] reaches the root.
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
