// The area-check figures of vissup: thirteen texts shown as they were passed.
#pragma once

#include "platform/acad/result_buffer.h"
#include "platform/mfc/mfc.h"

#include <string>

class CDialogSUP : public CDialog {
public:
    static constexpr int kFigureCount = 13;

    explicit CDialogSUP(CWnd* pParent);

    // The call's argument list, walked when the dialog opens; it stays the host's.
    resbuf* m_pArgs = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    std::wstring m_figures[kFigureCount];
    CEdit m_edits[kFigureCount];   // in argument order
};
