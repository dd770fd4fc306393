#include "installers/chiavor/chiavor_dlg.h"

#include "installers/chiavor/about_dlg.h"
#include "installers/chiavor/chiavor_ids.h"
#include "installers/chiavor/chiavor_install.h"
#include "platform/win/system_error.h"

CChiavorDlg::CChiavorDlg(CWnd* pParent)
    : CDialog(IDD_CHIAVOR_DIALOG, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
}

void CChiavorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_PRODUCTS, m_listProducts);
    DDX_Text(pDX, IDC_STATIC_LABEL, m_strLabel);
}

BEGIN_MESSAGE_MAP(CChiavorDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_BN_CLICKED(IDC_BUTTON6, &CChiavorDlg::OnBnClickedButton6)
END_MESSAGE_MAP()

// A key that cannot be read ends the listing with the system's text; the rows
// listed so far stay, none is selected, and "OK" does nothing.
BOOL CChiavorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AppendAboutEntry(*this, IDS_ABOUTBOX);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_strLabel = "HKEY_LOCAL_MACHINE Software Subkeys:";
    UpdateData(FALSE);
    m_listProducts.ResetContent();

    installers::Discovery found = installers::DiscoverAcadProducts(chiavor::kDiscovery);
    for (installers::AcadProduct& product : found.products) {
        m_listProducts.AddString(product.name);
        m_locations.push_back(std::move(product.location));
    }
    if (found.error) {
        AfxMessageBox(win::SystemErrorText(found.error));
        return TRUE;
    }
    m_listProducts.SetCurSel(0);
    m_ready = m_listProducts.GetCount() > 0 ? 1 : 0;
    if (!m_ready)
        m_listProducts.AddString("Nessun programma AutoDesk Trovato");
    return TRUE;
}

void CChiavorDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (!ShowAboutOnCommand<CAboutDlg>(nID))
        CDialog::OnSysCommand(nID, lParam);
}

// "OK": one install into the selected product; the user may go on with another.
void CChiavorDlg::OnBnClickedButton6()
{
    const int row = m_listProducts.GetCurSel();
    if (m_ready != 1 || row < 0 || static_cast<std::size_t>(row) >= m_locations.size())
        return;
    const std::string message = chiavor::Install(m_locations[row]);
    if (!message.empty())
        AfxMessageBox(message);
}
