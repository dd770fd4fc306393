// Resource and control numbers of the plug-in's dialogs.
#pragma once

inline constexpr unsigned IDD_DIALOG_CXF = 200;
inline constexpr unsigned IDD_DIALOG_VIEW_CXF = 201;
inline constexpr unsigned IDD_DIALOG_INFO = 204;
inline constexpr unsigned IDD_DIALOG_SUP = 208;

// Export settings.
inline constexpr int IDC_INFO = 3;
inline constexpr int IDC_VERIFICA = 204;
inline constexpr int IDC_VISUALIZZA_CXF = 205;
inline constexpr int IDC_NOME_FILE = 237;
inline constexpr int IDC_SCALA = 238;

// Preview.
inline constexpr int IDC_AVVIEWX = 241;
