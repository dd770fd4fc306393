/*
 * Wires the main dialog's buttons to Quarvex's batch operations. Each handler builds a
 * DialogBatchUi over the file list and hands it to one run: the DXF conversion, a script writer,
 * or a ShapefileRun with the chosen conversion, which the three shapefile buttons share through
 * RunShapefiles. OnInitDialog fills the list once from the input pattern, and the system-menu
 * command IDM_ABOUTBOX opens the same about box as the Info button.
 */
#include "converter/quarvex_dlg.h"

#include "converter/about_dlg.h"
#include "converter/cadastral_shp_conversion.h"
#include "converter/dialog_batch_ui.h"
#include "converter/dxf_conversion.h"
#include "converter/file_lists.h"
#include "converter/gauss_boaga_shp_conversion.h"
#include "converter/geographic_shp_conversion.h"
#include "converter/help_dlg.h"
#include "converter/quarvex_ids.h"
#include "converter/script_writers.h"
#include "converter/shapefile_run.h"
#include "platform/win/process.h"

CQuarvexDlg::CQuarvexDlg(CWnd* pParent)
    : CDialog(IDD_QUARVEX_DIALOG, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
}

CQuarvexDlg::~CQuarvexDlg() = default;

void CQuarvexDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Binds m_listFiles to the list control so that OnInitDialog can fill it.
    DDX_Control(pDX, IDC_LIST_FILES, m_listFiles);
}

BEGIN_MESSAGE_MAP(CQuarvexDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_BN_CLICKED(IDC_DXF, &CQuarvexDlg::OnDxf)
    ON_BN_CLICKED(IDC_SHP, &CQuarvexDlg::OnShp)
    ON_BN_CLICKED(IDC_PARAMETRI, &CQuarvexDlg::OnParametri)
    ON_BN_CLICKED(IDC_SCRIPT_DWG, &CQuarvexDlg::OnScriptDwg)
    ON_BN_CLICKED(IDC_SCRIPT_XREF, &CQuarvexDlg::OnScriptXref)
    ON_BN_CLICKED(IDC_INFO, &CQuarvexDlg::OnInfo)
    ON_BN_CLICKED(IDC_HELP_BUTTON, &CQuarvexDlg::OnShowHelp)
    ON_BN_CLICKED(IDC_SHP_GAUSS_BOAGA, &CQuarvexDlg::OnShpGaussBoaga)
    ON_BN_CLICKED(IDC_SHP_WGS84, &CQuarvexDlg::OnShpWgs84)
END_MESSAGE_MAP()

BOOL CQuarvexDlg::OnInitDialog()
{
    // The base call runs DoDataExchange first, so the list is bound before Dir is called on it.
    CDialog::OnInitDialog();
    m_listFiles.Dir(quarvex::kInputPattern);
    AppendAboutEntry(*this, IDS_ABOUTBOX);
    // The same icon is set as both the large and the small icon.
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;
}

void CQuarvexDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command id, so they are masked off before the
    // comparison; every other command gets the default handling.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
        OnInfo();
    else
        CDialog::OnSysCommand(nID, lParam);
}

void CQuarvexDlg::OnDxf()
{
    // Each click builds its own UI over the list; the run works on the files it offers.
    quarvex::DialogBatchUi ui(m_listFiles);
    quarvex::RunDxfConversion(ui);
}

void CQuarvexDlg::OnShp()
{
    quarvex::CadastralShpConversion conversion;
    RunShapefiles(conversion);
}

// Started and forgotten: a failed start goes unreported.
void CQuarvexDlg::OnParametri()
{
    win::SpawnNoWait("C:\\Parcelio\\Tarandel.exe", "PARAMETRI");
}

void CQuarvexDlg::OnScriptDwg()
{
    quarvex::DialogBatchUi ui(m_listFiles);
    quarvex::RunScriptWriter(quarvex::ScriptKind::Dwg, ui);
}

void CQuarvexDlg::OnScriptXref()
{
    quarvex::DialogBatchUi ui(m_listFiles);
    quarvex::RunScriptWriter(quarvex::ScriptKind::Xref, ui);
}

void CQuarvexDlg::OnInfo()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void CQuarvexDlg::OnShowHelp()
{
    CDialogHelp dlgHelp;
    dlgHelp.DoModal();
}

void CQuarvexDlg::OnShpGaussBoaga()
{
    quarvex::GaussBoagaShpConversion conversion;
    RunShapefiles(conversion);
}

void CQuarvexDlg::OnShpWgs84()
{
    // Its Start refuses the run, after telling why, when terrano.dat cannot be read or its method
    // flag is not 0.
    quarvex::GeographicShpConversion conversion;
    RunShapefiles(conversion);
}

void CQuarvexDlg::RunShapefiles(quarvex::ShapefileConversion& conversion)
{
    // The conversion is only referenced; it lives on the caller's stack for the length of the run.
    quarvex::DialogBatchUi ui(m_listFiles);
    quarvex::ShapefileRun(conversion, ui).Run();
}
