/*
 * Runs a dialog built from its resource template. DoModal finds the template, Create makes the
 * window and one handle per control, OnInitDialog fills the controls, and the window's event loop
 * runs until EndDialog. A stack of running dialogs lets one opened without a parent sit over the
 * innermost running dialog. Destroy drops the handles and then deletes the window, and with it the
 * widgets.
 */
#include "platform/mfc/dialog.h"

#include "platform/mfc/control_factory.h"
#include "platform/mfc/data_exchange.h"
#include "platform/mfc/dialog_window.h"
#include "platform/mfc/extension_module.h"
#include "platform/mfc/ui_hook.h"

#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <vector>

namespace {

std::vector<CDialog*>& ModalStack()
{
    // Built on first use and shared by every dialog in the program.
    static std::vector<CDialog*> stack;
    return stack;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

CDialog* CDialog::ActiveModal()
{
    return ModalStack().empty() ? nullptr : ModalStack().back();
}

INT_PTR CDialog::DoModal()
{
    const mfc::DialogTemplate* found = mfc::FindDialogTemplate(static_cast<int>(m_nIDTemplate));
    if (!found) {
        std::fprintf(stderr, "parcelio: no dialog template %u\n", m_nIDTemplate);
        return -1;
    }
    if (!Create(*found)) {
        Destroy();
        return -1;
    }
    ModalStack().push_back(this);
    OnInitDialog();
    // When OnInitDialog has already called EndDialog, the event loop is skipped and its result is
    // returned straight away.
    if (!m_ending) {
        mfc::UiHookDialogShown();
        static_cast<QDialog*>(m_hWnd.data())->exec();
    }
    // The dialog is popped before Destroy, so ActiveModal never names a dialog whose window is
    // gone.
    ModalStack().pop_back();
    Destroy();
    mfc::UiHookDialogClosed();
    return m_nModalResult;
}

bool CDialog::Create(const mfc::DialogTemplate& dialogTemplate)
{
    QWidget* parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // With no parent given, the dialog falls back on the innermost running dialog, so a nested
    // dialog opens over it.
    if (!parent && ActiveModal())
        parent = ActiveModal()->GetSafeHwnd();
    auto* window = new mfc::DialogWindow(*this, dialogTemplate, parent);
    m_hWnd = window;
    const mfc::BaseUnits units = mfc::DialogBaseUnits(window->font());
    for (const mfc::ControlTemplate& control : dialogTemplate.controls) {
        std::unique_ptr<CWnd> handle = mfc::CreateControl(*window, control, units, *this);
        if (!handle) {
            std::fprintf(stderr, "parcelio: dialog %u cannot be created\n", m_nIDTemplate);
            return false;
        }
        // Controls with a negative id are still made, but GetDlgItem cannot find them. Their
        // handle is destroyed at the end of this step while the widget stays in the window.
        if (control.id >= 0)
            m_items[control.id] = std::move(handle);
    }
    m_sysMenu.Clear();
    m_hasSysMenu = dialogTemplate.Has("sysmenu");
    // Reset here so that a dialog run again starts with -1 and not ending.
    m_nModalResult = -1;
    m_ending = false;
    return true;
}

void CDialog::Destroy()
{
    // The handles are cleared while the widgets they are attached to still exist.
    m_items.clear();
    delete m_hWnd.data();
    m_hWnd = nullptr;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_ending = true;
    // Before the window exists, or after it is destroyed, only the result and the flag are
    // recorded.
    if (auto* window = static_cast<QDialog*>(m_hWnd.data()))
        window->done(nResult);
}

CWnd* CDialog::GetDlgItem(int nID) const
{
    auto found = m_items.find(nID);
    return found == m_items.end() ? nullptr : found->second.get();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

CMenu* CDialog::GetSystemMenu(BOOL bRevert)
{
    if (!m_hasSysMenu)
        return nullptr;
    if (bRevert) {
        m_sysMenu.Clear();
        return nullptr;
    }
    return &m_sysMenu;
}

HICON CDialog::SetIcon(HICON hIcon, BOOL)
{
    if (m_hWnd && hIcon)
        m_hWnd->setWindowIcon(QIcon(QPixmap::fromImage(*hIcon)));
    return hIcon;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    // Reads the controls into the members before the dialog ends.
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
