// A dialog program holding the viewer control, for the end-to-end tests.
//
//   viewer-host FILE     dialog 201: FILE is put into the control's file
//                        property in OnInitDialog, as the plug-in's preview does
//   viewer-host          dialog 102: the control opens the file of its stored state
#include "platform/mfc/mfc.h"

#include <QString>

namespace {

class CHostDlg : public CDialog {
public:
    CHostDlg(UINT id, std::wstring file) : CDialog(id), m_file(std::move(file)) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        if (!m_file.empty())
            DDX_Control(pDX, 241, m_viewer);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (!m_file.empty())
            m_viewer.InvokeHelper(3, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, m_file.c_str());
        return TRUE;
    }

private:
    std::wstring m_file;
    CWnd m_viewer;
};

class CHostApp : public CWinApp {
public:
    CHostApp() : CWinApp("Visore") {}

    BOOL InitInstance() override
    {
        const bool named = !m_arguments.empty();
        CHostDlg dlg(named ? 201 : 102, named ? QString::fromLocal8Bit(m_arguments[0]).toStdWString() : L"");
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
};

CHostApp theApp;

}  // namespace

int main(int argc, char* argv[])
{
    return AfxWinMain(argc, argv);
}
