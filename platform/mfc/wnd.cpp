#include "platform/mfc/wnd.h"

#include "platform/mfc/window_text.h"

void CWnd::SetWindowText(std::string_view text)
{
    if (m_hWnd)
        mfc::SetWindowBytes(*m_hWnd, text);
}

void CWnd::GetWindowText(std::string& text) const
{
    text = m_hWnd ? mfc::GetWindowBytes(*m_hWnd) : std::string();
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
