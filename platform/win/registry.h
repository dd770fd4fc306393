// HKEY_LOCAL_MACHINE, read from the prefix's system.reg. Only reading is
// built: open, enumerate subkeys, read a string value, close. Calls give the
// platform's error codes (system_error.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace win {

struct RegistryTree;
class RegistryNode;

// In a 64-bit prefix the 32-bit view of Software\X is Software\Wow6432Node\X;
// in a 32-bit prefix both views read keys as named.
enum class RegistryView { Bits32, Bits64 };

// Full access needs write permission on system.reg, reading read permission.
enum class RegistryAccess { Read, All };

class RegistryKey {
public:
    // HKEY_LOCAL_MACHINE\path ('\' separates the names, matched without regard
    // to case). The key holds the registry as it was read at this call.
    long Open(std::string_view path, RegistryView view, RegistryAccess access);
    // A subkey of an open key, in the same view and the same reading.
    long Open(const RegistryKey& parent, std::string_view path, RegistryAccess access);
    void Close();
    bool IsOpen() const { return node_ != nullptr; }

    // The name of the subkey at index, in the order of system.reg;
    // ERROR_NO_MORE_ITEMS past the last.
    long EnumKey(std::size_t index, std::string& name) const;
    // A string value (REG_SZ, or REG_EXPAND_SZ unexpanded) as UTF-8, up to its
    // first NUL; ERROR_FILE_NOT_FOUND when there is none, ERROR_INVALID_DATA
    // when it is of another type.
    long QueryStringValue(std::string_view name, std::string& value) const;

private:
    long Walk(const RegistryNode& from, std::string_view path, bool redirect);

    std::shared_ptr<const RegistryTree> tree_;
    const RegistryNode* node_ = nullptr;
};

}  // namespace win
