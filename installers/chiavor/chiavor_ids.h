// Resource and control ids of Chiavor's dialogs (resources/chiavor/resources.rc).
#pragma once

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_CHIAVOR_DIALOG = 102;
inline constexpr unsigned IDR_MAINFRAME = 128;   // the program icon

inline constexpr int IDC_LIST_PRODUCTS = 1000;
inline constexpr int IDC_STATIC_LABEL = 1006;
inline constexpr int IDC_BUTTON6 = 1007;         // "OK": the install
