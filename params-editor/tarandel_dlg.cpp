/*
 * Runs Tarandel's main dialog. The radio buttons choose the label mode, and ShowMode makes the
 * four boxes and their display values follow it. OK is routed to OnSalva, which writes the
 * parameters file for m_mode and reports the outcome. The system menu gains an about entry that
 * opens CAboutDlg.
 */
#include "params-editor/tarandel_dlg.h"

#include "params-editor/about_dlg.h"
#include "params-editor/param_file.h"
#include "params-editor/tarandel_ids.h"

#include <string>
#include <utility>

// The icon is loaded once here and set as both the large and the small icon in OnInitDialog.
CTarandelDlg::CTarandelDlg(CWnd* pParent)
    : CDialog(IDD_TARANDEL_DIALOG, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDI_PARAMETRI))
{
}

void CTarandelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIPOLOGIA, m_checkTipologia);
    DDX_Control(pDX, IDC_COORDINATE, m_checkCoordinate);
    DDX_Control(pDX, IDC_NUMERO_AREA, m_checkNumeroArea);
    DDX_Control(pDX, IDC_NUMERO_FOGLIO, m_checkNumeroFoglio);
    DDX_Check(pDX, IDC_NUMERO_FOGLIO, m_numeroFoglio);
    DDX_Check(pDX, IDC_NUMERO_AREA, m_numeroArea);
    DDX_Check(pDX, IDC_COORDINATE, m_coordinate);
    DDX_Check(pDX, IDC_TIPOLOGIA, m_tipologia);
    DDX_Control(pDX, IDC_ATTRIBUTI, m_radioAttributi);
    DDX_Control(pDX, IDC_SOLO_TESTO, m_radioSoloTesto);
}

BEGIN_MESSAGE_MAP(CTarandelDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_BN_CLICKED(IDOK, &CTarandelDlg::OnSalva)
    ON_BN_CLICKED(IDC_ATTRIBUTI, &CTarandelDlg::OnAttributi)
    ON_BN_CLICKED(IDC_SOLO_TESTO, &CTarandelDlg::OnSoloTesto)
END_MESSAGE_MAP()

// The file is never read: the dialog always opens on "Attributi".
BOOL CTarandelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Sets m_mode, both radio buttons and every box before the dialog shows, so the first Salva
    // writes the Attributi lines even if no radio button is clicked.
    OnAttributi();
    AppendAboutEntry(*this, IDS_ABOUTBOX);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;
}

void CTarandelDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (!ShowAboutOnCommand<CAboutDlg>(nID))
        CDialog::OnSysCommand(nID, lParam);
}

void CTarandelDlg::OnAttributi()
{
    ShowMode(tarandel::kAttributi);
}

void CTarandelDlg::OnSoloTesto()
{
    ShowMode(tarandel::kSoloTesto);
}

void CTarandelDlg::ShowMode(int mode)
{
    m_mode = mode;
    // Both radio buttons are set explicitly, one checked and one unchecked. Each box and its int
    // take the same check: all checked for Attributi, all unchecked for Solo Testo.
    const int check = mode == tarandel::kAttributi ? BST_CHECKED : BST_UNCHECKED;
    m_radioAttributi.SetCheck(check);
    m_radioSoloTesto.SetCheck(check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    const std::pair<int*, CButton*> boxes[] = {{&m_numeroFoglio, &m_checkNumeroFoglio},
                                               {&m_numeroArea, &m_checkNumeroArea},
                                               {&m_coordinate, &m_checkCoordinate},
                                               {&m_tipologia, &m_checkTipologia}};
    for (auto [value, box] : boxes) {
        *value = check;
        box->SetCheck(check);
    }
}

// The dialog stays open: the user may save again, or leave with "Esci".
void CTarandelDlg::OnSalva()
{
    // IDOK is routed here, so CDialog::OnOK never runs and the dialog stays open. The two open
    // failures share one message, and the two write failures name the fate through FateWords.
    switch (const win::SmallFileFate fate = tarandel::SaveParams(m_mode)) {
    case win::SmallFileFate::ReadOnly:
    case win::SmallFileFate::NotOpened:
        AfxMessageBox("\nSpiacente file pointer non aperto !!!", MB_OK);
        break;
    case win::SmallFileFate::KeptEarlier:
    case win::SmallFileFate::EarlierLost:
        AfxMessageBox("\nSpiacente, parametri non salvati: Param.txt " + std::string(win::FateWords(fate)) + " !!!",
                      MB_OK);
        break;
    case win::SmallFileFate::Written:
        AfxMessageBox("\nSalvataggio Parametri effettuato !!!", MB_OK);
        break;
    }
}
