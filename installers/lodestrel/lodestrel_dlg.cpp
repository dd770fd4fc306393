/*
 * Lists the AutoCAD products found by Lodestrel's discovery rules, one row each, and on OK
 * installs into the selected one and closes. Each product adds one row and one entry to
 * m_locations, so a row's index is its location's index.
 */
#include "installers/lodestrel/lodestrel_dlg.h"

#include "installers/lodestrel/about_dlg.h"
#include "installers/lodestrel/lodestrel_ids.h"
#include "installers/lodestrel/lodestrel_install.h"

CLodestrelDlg::CLodestrelDlg(CWnd* pParent)
    : CDialog(IDD_LODESTREL_DIALOG, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
}

void CLodestrelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_PRODUCTS, m_listProducts);
}

BEGIN_MESSAGE_MAP(CLodestrelDlg, CDialog)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

BOOL CLodestrelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AppendAboutEntry(*this, IDS_ABOUTBOX);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    for (installers::AcadProduct& product : installers::DiscoverAcadProducts(lodestrel::kDiscovery).products) {
        m_listProducts.AddString(product.name);
        m_locations.push_back(std::move(product.location));
    }
    m_ready = m_listProducts.GetCount() > 0 ? 1 : 0;
    if (!m_ready)
        m_listProducts.AddString("Nessun programma AutoDesk Trovato");
    // Selection comes after the placeholder is added, so with no product that row shows as
    // selected. m_ready and the empty m_locations still keep OK from installing.
    m_listProducts.SetCurSel(0);
    return TRUE;
}

void CLodestrelDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (!ShowAboutOnCommand<CAboutDlg>(nID))
        CDialog::OnSysCommand(nID, lParam);
}

// "AVANTI": the install, at most once; the program ends with the dialog.
void CLodestrelDlg::OnOK()
{
    const int row = m_listProducts.GetCurSel();
    if (m_ready == 1 && row >= 0 && static_cast<std::size_t>(row) < m_locations.size()) {
        const std::string message = lodestrel::Install(m_locations[row]);
        if (!message.empty())
            AfxMessageBox(message);
    }
    // The dialog ends whether or not the row was valid or the install succeeded.
    EndDialog(IDOK);
}
