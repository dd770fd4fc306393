/*
 * Implements CWnd over a guarded pointer to a Qt widget. Text goes through window_text's byte
 * functions, and wide text is first turned into bytes. Commands go through the message map, and
 * InvokeHelper hands a one-string property put to a HostedControl. FromHandle keeps one wrapper
 * per widget in a static map and drops it when the widget is destroyed.
 */
#include "platform/mfc/wnd.h"

#include "platform/mfc/text_edge.h"
#include "platform/mfc/window_text.h"


#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

CWnd* CWnd::FromHandle(HWND hWnd)
{
    // The map owns the wrappers. Erasing an entry on destroyed means a later widget at the same
    // address gets a fresh wrapper.
    static std::map<HWND, std::unique_ptr<CWnd>> handles;
    if (!hWnd)
        return nullptr;
    // operator[] inserts an empty entry, which is filled just below.
    std::unique_ptr<CWnd>& handle = handles[hWnd];
    if (!handle) {
        handle = std::make_unique<CWnd>();
        handle->Attach(hWnd);
        QObject::connect(hWnd, &QObject::destroyed, [hWnd] { handles.erase(hWnd); });
    }
    return handle.get();
}

void CWnd::SetWindowText(std::string_view text)
{
    // m_hWnd becomes null once the widget is destroyed. Setting then does nothing, and getting
    // gives empty text.
    if (m_hWnd)
        mfc::SetWindowBytes(*m_hWnd, text);
}

void CWnd::GetWindowText(std::string& text) const
{
    text = m_hWnd ? mfc::GetWindowBytes(*m_hWnd) : std::string();
}

void CWnd::SetWindowText(std::wstring_view text)
{
    SetWindowText(mfc::FromQt(mfc::FromWide(text)));
}

void CWnd::GetWindowText(std::wstring& text) const
{
    std::string bytes;
    GetWindowText(bytes);
    text = mfc::ToQt(bytes).toStdWString();
}

void CWnd::SendCommand(UINT id)
{
    DispatchMessage(mfc::MessageKind::Command, id);
}

void CWnd::SendSysCommand(UINT id, LPARAM lParam)
{
    // The default handling runs only when no map entry took the command.
    if (!DispatchMessage(mfc::MessageKind::SysCommand, id, lParam))
        OnSysCommand(id, lParam);
}

void CWnd::OnSysCommand(UINT nID, LPARAM)
{
    // The low four bits are masked, so SC_CLOSE + 2 also cancels.
    if ((nID & 0xFFF0) == SC_CLOSE)
        SendCommand(IDCANCEL);
}

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void*, const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    // This overload reads the parameter string as chars and shares the same path.
    InvokeHelperV(dwDispID, wFlags, vtRet, reinterpret_cast<const char*>(pbParamInfo), args);
    va_end(args);
}

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void*, const char* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    InvokeHelperV(dwDispID, wFlags, vtRet, pbParamInfo, args);
    va_end(args);
}

// The arguments are read only once the form is known to be one string.
void CWnd::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, const char* pbParamInfo, va_list args)
{
    // A null or destroyed widget gives a null cast and is refused.
    auto* control = dynamic_cast<mfc::HostedControl*>(m_hWnd.data());
    const char* refused = nullptr;
    if (!control)
        refused = "the window is no hosted control";
    else if (wFlags != DISPATCH_PROPERTYPUT || vtRet != VT_EMPTY || !pbParamInfo ||
             std::strcmp(pbParamInfo, VTS_BSTR) != 0)
        refused = "only a string property put is supported";
    if (!refused) {
        const wchar_t* value = va_arg(args, const wchar_t*);
        // A null string puts an empty text.
        const std::string text = value ? mfc::FromQt(mfc::FromWide(value)) : std::string();
        if (!control->PutStringProperty(dwDispID, text))
            refused = "the control has no such string property";
    }
    // Every refusal leaves the control unchanged and prints one line.
    if (refused)
        std::fprintf(stderr, "parcelio: InvokeHelper(%ld) refused: %s\n", static_cast<long>(dwDispID), refused);
}
