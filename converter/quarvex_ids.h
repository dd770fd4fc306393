// Resource and control ids of Quarvex's dialogs (resources/converter/resources.rc).
#pragma once

// Dialog, string and icon resource ids; each must equal its id in the resource script.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_QUARVEX_DIALOG = 102;
inline constexpr unsigned IDR_MAINFRAME = 128;      // the program icon
inline constexpr unsigned IDD_DIALOG_HELP = 150;

// Control ids used by CQuarvexDlg's message map and DoDataExchange; each must equal the id of its
// control in the dialog template.
inline constexpr int IDC_DXF = 1002;
inline constexpr int IDC_SHP = 1003;
inline constexpr int IDC_LIST_FILES = 1004;
inline constexpr int IDC_SHP_GAUSS_BOAGA = 1005;
inline constexpr int IDC_SHP_WGS84 = 1006;
inline constexpr int IDC_PARAMETRI = 1013;
inline constexpr int IDC_SCRIPT_DWG = 1014;
inline constexpr int IDC_SCRIPT_XREF = 1015;
inline constexpr int IDC_INFO = 1022;
inline constexpr int IDC_HELP_BUTTON = 1023;
