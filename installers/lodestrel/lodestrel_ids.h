// Resource and control ids of Lodestrel's dialogs (resources/lodestrel/resources.rc).
#pragma once

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_LODESTREL_DIALOG = 102;
inline constexpr unsigned IDR_MAINFRAME = 128;   // the program icon

inline constexpr int IDC_LIST_PRODUCTS = 1000;
