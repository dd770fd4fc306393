/*
 * Runs the export-settings dialog. On opening, it fills every mapping combo box with the drawing's
 * layer or linetype names, then sets the drawing's title and a scale of 2000, and lastly puts back
 * the texts saved in the mapping file. Each closing button stores its code in the AutoLISP symbol
 * esegui. VERIFICA and CONVERTI also read the boxes and set every mapping symbol, the scale and
 * the name. CONVERTI writes the mapping file first, reports a failed write, and hands the choice
 * back all the same.
 */
#include "autocad-plugin/dialog_cxf.h"

#include "autocad-plugin/dialog_info.h"
#include "autocad-plugin/esporvo_ids.h"
#include "autocad-plugin/module_resources.h"
#include "platform/acad/host_calls.h"

#include <string_view>

namespace {

// A combo box's control number and the AutoLISP symbol its text is handed back in.
struct Mapping {
    int control;
    const wchar_t* symbol;
};

// One row per line of the mapping file; lines 1 to 19 are layers, 20 to 31
// linetypes. The outer lines (222) come before the inner ones (221).
constexpr Mapping kMapping[kMappingLines] = {
    {202, L"PARTICELLE"}, {203, L"ACQUE"},      {206, L"STRADE"},      {207, L"VARIE"},
    {208, L"FAB"},        {209, L"MAPPALI"},    {210, L"MAPPALI_FAB"}, {211, L"FIDUCIALI"},
    {212, L"T_SIMBOLI"},  {213, L"T_CONFINE"},  {214, L"A_STRADE"},    {215, L"A_ACQUE"},
    {216, L"A_CONFINE"},  {217, L"LATCHFRAME"}, {218, L"G_CONFINE"},   {219, L"G_SIMBOLI"},
    {220, L"LINE-offset"}, {222, L"LINE-EXT"},  {221, L"LINE-INT"},    {223, L"L1"},
    {224, L"L5"},         {225, L"L6"},         {226, L"L11"},         {227, L"L12"},
    {228, L"L29"},        {229, L"L30"},        {230, L"L31"},         {231, L"L32"},
    {232, L"L33"},        {233, L"L34"},        {234, L"L35"},
};
// Rows 0 to 18 take layer names and the remaining 12 rows (19 to 30) take linetype names;
// OnInitDialog splits the boxes here.
constexpr int kLayerLines = 19;

// The one-string list built for the symbol is released once the symbol is set.
void PutText(const wchar_t* symbol, const std::wstring& text)
{
    resbuf* value = acutBuildList(RTSTR, text.c_str(), 0);
    acedPutSym(symbol, value);
    acutRelRb(value);
}

// Gives the drawing's file name without a trailing ".dwg", so "foglio.dwg" becomes "foglio". The
// match is case-sensitive, so "foglio.DWG" keeps its ending. A failed read or a non-string value
// gives an empty title.
std::wstring DrawingTitle()
{
    resbuf value{};
    if (acedGetVar(L"DWGNAME", &value) != RTNORM || value.restype != RTSTR)
        return {};
    std::wstring name = value.resval.rstring ? value.resval.rstring : L"";
    // The string that acedGetVar returned is freed once it has been copied into name.
    acutDelString(value.resval.rstring);
    constexpr std::wstring_view kEnding = L".dwg";
    if (name.ends_with(kEnding))
        name.erase(name.size() - kEnding.size());
    return name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogCXF, CDialog)
    ON_BN_CLICKED(IDC_INFO, &CDialogCXF::OnInfo)
    ON_BN_CLICKED(IDC_VISUALIZZA_CXF, &CDialogCXF::OnVisualizzaCxf)
    ON_BN_CLICKED(IDC_VERIFICA, &CDialogCXF::OnVerifica)
    ON_BN_CLICKED(IDOK, &CDialogCXF::OnConverti)
    ON_BN_CLICKED(IDCANCEL, &CDialogCXF::OnCancelButton)
END_MESSAGE_MAP()

CDialogCXF::CDialogCXF(CWnd* pParent) : CDialog(IDD_DIALOG_CXF, pParent) {}

// Binds the boxes in kMapping's order, so m_boxes[i] pairs with kMapping[i].symbol and with line i
// of the mapping file.
void CDialogCXF::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int line = 0; line < kMappingLines; ++line)
        DDX_Control(pDX, kMapping[line].control, m_boxes[line]);
    DDX_Control(pDX, IDC_NOME_FILE, m_nomeFile);
    DDX_Control(pDX, IDC_SCALA, m_scala);
}

// Every name (group code 2) of every record of the table, into the boxes of
// lines firstLine to lastLine.
void CDialogCXF::FillFromTable(const wchar_t* table, int firstLine, int lastLine)
{
    // A rewind argument of 1 starts at the table's first record and 0 steps on to the next; each
    // record's list is released after its names are added.
    for (resbuf* record = acdbTblNext(table, 1); record; record = acdbTblNext(table, 0)) {
        // Every name goes into every box of the range, so all boxes of a range list the same names
        // in table order.
        for (const resbuf* rb = record; rb; rb = rb->rbnext)
            if (rb->restype == 2 && rb->resval.rstring)
                for (int line = firstLine; line <= lastLine; ++line)
                    m_boxes[line].AddString(std::wstring_view(rb->resval.rstring));
        acutRelRb(record);
    }
}

BOOL CDialogCXF::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillFromTable(L"LAYER", 0, kLayerLines - 1);
    FillFromTable(L"LTYPE", kLayerLines, kMappingLines - 1);
    m_nomeFile.SetWindowText(DrawingTitle());
    m_scala.SetWindowText(std::wstring_view(L"2000"));
    // The saved texts override what the boxes would show; with no file, every box is set to an
    // empty text.
    const MappingTexts saved = ReadLayerMapping();
    for (int line = 0; line < kMappingLines; ++line)
        m_boxes[line].SetWindowText(std::wstring_view(saved[line]));
    return TRUE;
}

// The boxes are read before EndDialog, while the controls still exist.
CDialogCXF::Texts CDialogCXF::ReadTexts() const
{
    Texts texts;
    for (int line = 0; line < kMappingLines; ++line)
        m_boxes[line].GetWindowText(texts.mapping[line]);
    m_scala.GetWindowText(texts.scale);
    m_nomeFile.GetWindowText(texts.name);
    return texts;
}

// The mapping symbols in the file's order, then the scale and the file name.
void CDialogCXF::PutChoice(const Texts& texts)
{
    for (int line = 0; line < kMappingLines; ++line)
        PutText(kMapping[line].symbol, texts.mapping[line]);
    PutText(L"scala", texts.scale);
    PutText(L"NomeCXF", texts.name);
}

void CDialogCXF::OnInfo()
{
    ModuleResourceScope resources;
    CDialogINFO dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.DoModal();
}

void CDialogCXF::OnVisualizzaCxf()
{
    // Code 2 asks for the preview; no box is read and no mapping symbol is set.
    PutText(L"esegui", L"2");
    EndDialog(IDCANCEL);
}

void CDialogCXF::OnVerifica()
{
    const Texts texts = ReadTexts();
    // Code 3 hands the choice back without saving it to the mapping file.
    PutText(L"esegui", L"3");
    PutChoice(texts);
    EndDialog(IDCANCEL);
}

void CDialogCXF::OnConverti()
{
    const Texts texts = ReadTexts();
    // The choice is handed back all the same: the file only keeps it for the next time.
    if (const win::SmallFileFate fate = WriteLayerMapping(texts.mapping); fate != win::SmallFileFate::Written)
        AfxMessageBox(MappingNotWritten(fate));
    PutChoice(texts);
    // Code 1 is set after the choice; only this button ends the dialog with IDOK.
    PutText(L"esegui", L"1");
    EndDialog(IDOK);
}

void CDialogCXF::OnCancelButton()
{
    // Code 0 hands back no choice, so the mapping, scale and name symbols keep whatever values
    // they had.
    PutText(L"esegui", L"0");
    EndDialog(IDCANCEL);
}
