// The export-settings dialog of cxfparam: which layer of the drawing holds each
// kind of CXF content and which linetype stands for each of twelve LINEA codes,
// the CXF file's name and the print scale. It hands the choice back in
// AutoLISP symbols and "esegui", the button that closed it; CONVERTI also
// saves the mapping to impcxf.txt.
#pragma once

#include "autocad-plugin/layer_mapping_file.h"
#include "platform/mfc/mfc.h"

class CDialogCXF : public CDialog {
public:
    explicit CDialogCXF(CWnd* pParent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnInfo();
    void OnVisualizzaCxf();
    void OnVerifica();
    void OnConverti();
    void OnCancelButton();

    DECLARE_MESSAGE_MAP()

private:
    struct Texts {
        MappingTexts mapping;
        std::wstring scale, name;
    };
    Texts ReadTexts() const;
    static void PutChoice(const Texts& texts);
    void FillFromTable(const wchar_t* table, int firstLine, int lastLine);

    CComboBox m_boxes[kMappingLines];   // in the order of the mapping file's lines
    CEdit m_nomeFile;
    CEdit m_scala;
};
