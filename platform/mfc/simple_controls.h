// Controls that need nothing beyond a window's text and state.
#pragma once

#include "platform/mfc/wnd.h"

class CEdit : public CWnd {};
class CStatic : public CWnd {};
