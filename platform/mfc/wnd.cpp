#include "platform/mfc/wnd.h"

#include "platform/mfc/window_text.h"

int CWnd::GetDlgCtrlID() const
{
    if (!m_hWnd)
        return 0;
    const QVariant id = m_hWnd->property(mfc::kControlIdProperty);
    return id.isValid() ? id.toInt() : -1;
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

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_hWnd)
        return FALSE;
    const BOOL wasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_hWnd && m_hWnd->isEnabled();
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
