// A window of the class library: a handle on one Qt widget, which Qt owns.
#pragma once

#include "platform/mfc/hosted_control.h"
#include "platform/mfc/message_map.h"
#include "platform/mfc/types.h"

#include <QPointer>
#include <QWidget>

#include <cstdarg>
#include <string>
#include <string_view>

using HWND = QWidget*;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The widget, or null before it exists and after it is gone.
    QWidget* GetSafeHwnd() const { return m_hWnd; }
    void Attach(QWidget* widget) { m_hWnd = widget; }

    // The handle on a window that the class library did not make (another
    // program's main window); it lasts as long as the window.
    static CWnd* FromHandle(HWND hWnd);

    void SetWindowText(std::string_view text);
    void GetWindowText(std::string& text) const;
    // The same as wide text, for the wide-character modules.
    void SetWindowText(std::wstring_view text);
    void GetWindowText(std::wstring& text) const;

    // A command (a button's click) and a system command, through the message
    // map; a system command that no entry takes gets the default handling.
    void SendCommand(UINT id);
    void SendSysCommand(UINT id, LPARAM lParam = 0);

    // Calls the dispatch interface of the hosted control this window is. Only
    // a property put of one string (VTS_BSTR: a const wchar_t*, null for an
    // empty string) without result is carried out; any other form, or an id
    // that the control has no string property for, is refused with a line on
    // standard error and changes nothing.
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const char* pbParamInfo, ...);

protected:
    // Default system-command handling: the close command cancels.
    void OnSysCommand(UINT nID, LPARAM lParam);

    QPointer<QWidget> m_hWnd;

private:
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, const char* pbParamInfo, va_list args);
};
