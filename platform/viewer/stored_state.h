// The viewer control's stored state: the stream that a dialog template hands
// it when it is created.
//
//   version   16-bit 0x0300
//   extent    two 32-bit integers, width and height in hundredths of a millimetre
//   values    21 typed values in the control's order, each a type byte and its data:
//               0x02 16-bit integer   0x03 32-bit integer   0x0B boolean (16 bits, 0 false)
//               0x08 string: its byte count (32 bits) and its bytes
//
// Integers are little-endian. Positions 1 and 2 are integers, 4 and 6 booleans,
// 21 a 32-bit integer, every other position a string. Position 5 is the mouse
// mode ("Pan", "Zoom", ...) and position 7 the file the control opens; the
// others are kept by the stream and mean nothing to this control.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace viewer {

struct StoredState {
    std::string mouseMode;   // value 5
    std::string file;        // value 7
};

// The state, or nothing with the reason in error for a stream that is not
// exactly of this form.
std::optional<StoredState> ParseStoredState(std::string_view stream, std::string& error);

}  // namespace viewer
