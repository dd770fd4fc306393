// The stored state of an ActiveX control as a file of the resource folder:
// the bytes of the control's own stream written in hexadecimal, two digits a
// byte, with blanks and line ends anywhere between bytes and '#' starting a
// comment that runs to the line's end, so that each value can be annotated.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mfc {

// The stream's bytes; on a fault nothing, and "line N: ..." in error.
std::optional<std::string> DecodeControlState(std::string_view text, std::string& error);

}  // namespace mfc
