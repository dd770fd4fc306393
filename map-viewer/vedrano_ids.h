// Resource and control ids of Vedrano's dialogs (resources/map-viewer/resources.rc).
#pragma once

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDP_OLE_INIT_FAILED = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_VEDRANO_DIALOG = 102;
inline constexpr unsigned IDR_MAINFRAME = 128;      // the program icon

inline constexpr int IDC_VIEWER = 1000;
