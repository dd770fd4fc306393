/*
 * Sets the viewer control's file property through its dispatch interface.
 */
#include "autocad-plugin/av_view_x.h"

namespace {

constexpr DISPID kFileProperty = 3;

}  // namespace

void CAvViewX::SetFile(const wchar_t* path)
{
    InvokeHelper(kFileProperty, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, path);
}
