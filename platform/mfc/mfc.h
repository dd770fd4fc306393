// Everything a program of the suite takes from the class-library layer.
#pragma once

#include "platform/mfc/about_entry.h"
#include "platform/mfc/button.h"
#include "platform/mfc/combo_box.h"
#include "platform/mfc/data_exchange.h"
#include "platform/mfc/dialog.h"
#include "platform/mfc/extension_module.h"
#include "platform/mfc/file_dialog.h"
#include "platform/mfc/list_box.h"
#include "platform/mfc/menu.h"
#include "platform/mfc/message_box.h"
#include "platform/mfc/simple_controls.h"
#include "platform/mfc/wait_cursor.h"
#include "platform/mfc/win_app.h"
