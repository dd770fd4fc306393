// Feeds any bytes to the registry file's parser, line by line as the file is
// read, and walks the tree it gives: a damaged system.reg must read as far as
// it is sound, never crash or hang, and keep no empty key name.
#include <cstdint>
#include <string_view>

#include "fuzz/require.h"
#include "platform/win/registry_file.h"

using fuzz::Require;

namespace {

void Walk(const win::RegistryNode& node, int depth)
{
    Require(depth <= 513);
    for (const auto& subkey : node.Subkeys()) {
        Require(!subkey->Name().empty());
        Require(node.FindSubkey(subkey->Name()) == subkey.get());
        Walk(*subkey, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    win::RegistryFileParser parser;
    parser.Line("WINE REGISTRY Version 2");
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        parser.Line(text.substr(start, end - start));
        start = end + 1;
    }
    auto tree = parser.Finish();
    Require(tree.has_value());
    Walk(tree->root, 0);
    return 0;
}
