/*
 * Reads keys of the registry stored in system.reg under the prefix. A top-level Open checks access
 * to the file, parses all of it into a const tree held by shared_ptr, and walks
 * backslash-separated names down to a node. A key opened from a parent shares that parent's tree
 * without reading the file again, so each stays valid after the other closes. The queries read
 * subkey names and text values from the key's node.
 */
#include "platform/win/registry.h"

#include "platform/win/name_case.h"
#include "platform/win/paths.h"
#include "platform/win/registry_file.h"
#include "platform/win/system_error.h"
#include "platform/win/text_file.h"

#include <unistd.h>

#include <cerrno>
#include <limits>
#include <vector>

namespace win {
namespace {

std::string RegistryFile()
{
    return PrefixDir() + "/system.reg";
}

long CheckAccess(RegistryAccess access)
{
    const std::string file = RegistryFile();
    // A missing file, or a missing folder on its path, is told apart from one that exists but
    // cannot be reached.
    if (::access(file.c_str(), F_OK) != 0)
        return errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    // Only All also needs write permission; any other access asks only to read.
    const int mode = access == RegistryAccess::All ? R_OK | W_OK : R_OK;
    return ::access(file.c_str(), mode) == 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

long Load(std::shared_ptr<const RegistryTree>& tree)
{
    TextFile file;
    if (!file.Open(RegistryFile(), TextFile::Mode::Read))
        return ERROR_BADDB;
    RegistryFileParser parser;
    std::string line;
    bool sound = true;
    // Reading stops at the first line the parser rejects; the unlimited length keeps every line
    // whole.
    while (sound && file.ReadLine(line, std::numeric_limits<std::size_t>::max())) {
        if (line.back() == '\n')
            line.pop_back();
        sound = parser.Line(line);
    }
    // A failed close is reported as a bad database, like a parse failure.
    if (!file.Close())
        return ERROR_BADDB;
    std::optional<RegistryTree> parsed = parser.Finish();
    if (!parsed)
        return ERROR_BADDB;
    // The tree is built once and made const, so every key that shares it only reads it.
    tree = std::make_shared<const RegistryTree>(std::move(*parsed));
    return ERROR_SUCCESS;
}

std::vector<std::string_view> Names(std::string_view path)
{
    std::vector<std::string_view> names;
    // Letting start reach size takes a trailing name. Empty names from doubled, leading or
    // trailing backslashes are skipped: "A", two backslashes, "B", one backslash gives A and B.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('\\', start);
        end = end == std::string_view::npos ? path.size() : end;
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace

long RegistryKey::Open(std::string_view path, RegistryView view, RegistryAccess access)
{
    // Closed first, so a failed open leaves the key closed rather than on its old node.
    Close();
    if (long error = CheckAccess(access))
        return error;
    std::shared_ptr<const RegistryTree> tree;
    if (long error = Load(tree))
        return error;
    tree_ = std::move(tree);
    // The 32-bit view is redirected only when the tree is marked win64.
    return Walk(tree_->root, path, view == RegistryView::Bits32 && tree_->win64);
}

long RegistryKey::Open(const RegistryKey& parent, std::string_view path, RegistryAccess access)
{
    if (!parent.IsOpen())
        return ERROR_INVALID_HANDLE;
    // Tree and node are taken before Close, since parent may be this very key; the copied
    // shared_ptr keeps the node alive.
    std::shared_ptr<const RegistryTree> tree = parent.tree_;
    const RegistryNode& from = *parent.node_;
    Close();
    if (long error = CheckAccess(access))
        return error;
    tree_ = std::move(tree);
    // Never redirected: only a walk from the root inserts Wow6432Node.
    return Walk(from, path, false);
}

long RegistryKey::Walk(const RegistryNode& from, std::string_view path, bool redirect)
{
    std::vector<std::string_view> names = Names(path);
    if (redirect && !names.empty() && EqualIgnoringCase(names[0], "Software"))
        names.insert(names.begin() + 1, "Wow6432Node");
    const RegistryNode* node = &from;
    for (std::string_view name : names) {
        node = node->FindSubkey(name);
        // A missing name closes the key, so it never holds a partial walk.
        if (!node) {
            Close();
            return ERROR_FILE_NOT_FOUND;
        }
    }
    node_ = node;
    return ERROR_SUCCESS;
}

void RegistryKey::Close()
{
    node_ = nullptr;
    tree_.reset();
}

long RegistryKey::EnumKey(std::size_t index, std::string& name) const
{
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    // Indices run from 0 to the subkey count minus one. One past the last gives
    // ERROR_NO_MORE_ITEMS, which ends an enumeration.
    if (index >= node_->Subkeys().size())
        return ERROR_NO_MORE_ITEMS;
    name = node_->Subkeys()[index]->Name();
    return ERROR_SUCCESS;
}

long RegistryKey::QueryStringValue(std::string_view name, std::string& value) const
{
    if (!IsOpen())
        return ERROR_INVALID_HANDLE;
    const RegistryValue* found = node_->FindValue(name);
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    // A value that exists but is not text gives ERROR_INVALID_DATA, apart from a missing one.
    if (!found->isText)
        return ERROR_INVALID_DATA;
    value = found->text;
    return ERROR_SUCCESS;
}

}  // namespace win
