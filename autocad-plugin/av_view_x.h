// The drawing-viewer control of the preview, class identifier
// {8718C658-8956-11D2-BD21-0060B0A12A50}: of its dispatch interface only the
// file property (dispatch id 3) is used.
#pragma once

#include "platform/mfc/mfc.h"

class CAvViewX : public CWnd {
public:
    void SetFile(const wchar_t* path);
};
