#include "platform/mfc/wnd.h"

#include "platform/mfc/text_edge.h"
#include "platform/mfc/window_text.h"

#include <map>
#include <memory>

CWnd* CWnd::FromHandle(HWND hWnd)
{
    static std::map<HWND, std::unique_ptr<CWnd>> handles;
    if (!hWnd)
        return nullptr;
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
    if (!DispatchMessage(mfc::MessageKind::SysCommand, id, lParam))
        OnSysCommand(id, lParam);
}

void CWnd::OnSysCommand(UINT nID, LPARAM)
{
    if ((nID & 0xFFF0) == SC_CLOSE)
        SendCommand(IDCANCEL);
}
