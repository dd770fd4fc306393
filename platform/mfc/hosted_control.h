// ActiveX control hosting: a control class is registered under its class
// identifier, and a dialog template's "activex" entry creates it, handing it
// the entry's stored state. The control's widget also implements
// HostedControl, through which CWnd::InvokeHelper and the automation hook
// reach it.
#pragma once

#include "platform/mfc/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

using DISPID = long;
using WORD = std::uint16_t;
using VARTYPE = std::uint16_t;
using BYTE = unsigned char;

// Dispatch call forms and the variant types that the suite passes.
inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_BSTR = 8;
// A parameter list of one string, passed as a const wchar_t*.
#define VTS_BSTR "\x08"

namespace mfc {

class HostedControl {
public:
    virtual ~HostedControl() = default;
    // Puts a string property; false when the control has no such property.
    virtual bool PutStringProperty(DISPID id, const std::string& value) = 0;
    // What "dump" of the control writes, one text a line.
    virtual std::vector<std::string> DumpLines() const = 0;
    // Still taking in what it shows, from the event loop: the automation
    // hook's dump and shot wait until it is not.
    virtual bool Busy() const { return false; }
};

// Makes the control's widget, a child of parent that also derives from
// HostedControl, from its stored state (none: the control's defaults); null
// when the state is refused, having said why on standard error.
using ControlFactory = QWidget* (*)(QWidget& parent, std::optional<std::string_view> state);

void RegisterControlClass(std::string_view classId, ControlFactory factory);

// Null when no control is registered under the class identifier (compared
// without regard to case).
ControlFactory FindControlClass(std::string_view classId);

}  // namespace mfc
