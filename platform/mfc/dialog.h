// A modal dialog built from its template in the program's resources.
#pragma once

#include "platform/mfc/menu.h"
#include "platform/mfc/resources.h"
#include "platform/mfc/wnd.h"

#include <map>
#include <memory>

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the dialog, runs OnInitDialog, and runs it until EndDialog; returns
    // the value given to EndDialog, or -1 when the dialog cannot be created
    // (no template, or a control of it cannot be made).
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // The control of that id, as its class (CListBox, CButton, ...); null when none.
    CWnd* GetDlgItem(int nID) const;
    // Moves data between the controls and the members (DoDataExchange).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The system menu of a dialog that has one, for the program to add entries
    // to; bRevert empties it and gives null.
    CMenu* GetSystemMenu(BOOL bRevert);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    // The innermost dialog running modally; null when none.
    static CDialog* ActiveModal();
    // True once EndDialog has been called, until the dialog runs again.
    bool IsEnding() const { return m_ending; }

protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

private:
    // False when a control cannot be made.
    bool Create(const mfc::DialogTemplate& dialogTemplate);
    void Destroy();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    std::map<int, std::unique_ptr<CWnd>> m_items;
    CMenu m_sysMenu;
    bool m_hasSysMenu = false;
    INT_PTR m_nModalResult = -1;
    bool m_ending = false;
};
