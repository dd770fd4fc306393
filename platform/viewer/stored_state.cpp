/*
 * Parses the viewer control's stored-state stream with a small forward-only reader that hands out
 * byte runs and little-endian integers from a string_view and refuses any read past its end.
 * ParseStoredState checks the version, skips the two extent integers, then walks the 21 positions
 * of kValueTypes: each type byte must match, and then come either a string's 32-bit count and
 * bytes or an integer of its width. Only positions 5 and 7 are kept. Any mismatch, shortfall or
 * trailing byte sets error and yields nothing.
 */
#include "platform/viewer/stored_state.h"

#include <array>
#include <cstdint>

namespace viewer {
namespace {

constexpr std::uint16_t kVersion = 0x0300;

enum Type : std::uint8_t { I2 = 0x02, I4 = 0x03, Str = 0x08, Bool = 0x0B };

constexpr std::array<Type, 21> kValueTypes{I2,  I4,  Str, Bool, Str, Bool, Str, Str, Str, Str, Str,
                                           Str, Str, Str, Str,  Str, Str,  Str, Str, Str, I4};
constexpr std::size_t kMouseMode = 5;
constexpr std::size_t kFile = 7;

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Take(std::size_t count, std::string_view& out)
    {
        // Subtracting keeps this free of overflow: at_ never passes the size, while at_ + count
        // could wrap for a count such as 0xFFFFFFFF.
        if (bytes_.size() - at_ < count)
            return false;
        out = bytes_.substr(at_, count);
        at_ += count;
        return true;
    }

    bool Unsigned(std::size_t width, std::uint32_t& value)
    {
        std::string_view raw;
        if (!Take(width, raw))
            return false;
        value = 0;
        // Bytes are taken from the last one down, so the first byte ends up lowest: 00 03 with
        // width 2 gives 0x03 and then 0x0300.
        for (std::size_t i = width; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(raw[i]);
        return true;
    }

    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::size_t Width(Type type)
{
    // Booleans and 16-bit integers both take two bytes; a string never comes here, since its
    // 32-bit count is read instead.
    return type == I4 ? 4 : 2;
}

}  // namespace

std::optional<StoredState> ParseStoredState(std::string_view stream, std::string& error)
{
    Reader in(stream);
    std::uint32_t number = 0;
    if (!in.Unsigned(2, number) || number != kVersion) {
        error = "not a stream of version 0x0300";
        return std::nullopt;
    }
    // Both extent integers are read into number and dropped: only their presence is checked.
    if (!in.Unsigned(4, number) || !in.Unsigned(4, number)) {
        error = "the extent is cut short";
        return std::nullopt;
    }
    StoredState state;
    for (std::size_t position = 1; position <= kValueTypes.size(); ++position) {
        const Type type = kValueTypes[position - 1];
        const std::string where = "value " + std::to_string(position);
        if (!in.Unsigned(1, number) || number != type) {
            error = where + " is missing or not of its type";
            return std::nullopt;
        }
        std::string_view text;
        // For a string, number becomes its byte count and text its bytes. Other types leave text
        // empty, which never matters because positions 5 and 7 are both strings.
        const bool read = type == Str ? in.Unsigned(4, number) && in.Take(number, text) : in.Unsigned(Width(type), number);
        if (!read) {
            error = where + " is cut short";
            return std::nullopt;
        }
        if (position == kMouseMode)
            state.mouseMode = text;
        else if (position == kFile)
            state.file = text;
    }
    // A stream longer than the 21 values is refused, not truncated.
    if (!in.AtEnd()) {
        error = "bytes after value 21";
        return std::nullopt;
    }
    return state;
}

}  // namespace viewer
