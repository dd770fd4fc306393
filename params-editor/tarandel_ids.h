// Resource and control ids of Tarandel's dialogs (resources/params-editor/resources.rc).
#pragma once

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_TARANDEL_DIALOG = 102;
inline constexpr unsigned IDI_PARAMETRI = 156;      // the program icon

inline constexpr int IDC_SOLO_TESTO = 1000;
inline constexpr int IDC_ATTRIBUTI = 1001;
inline constexpr int IDC_NUMERO_FOGLIO = 1002;
inline constexpr int IDC_NUMERO_AREA = 1003;
inline constexpr int IDC_COORDINATE = 1004;
inline constexpr int IDC_TIPOLOGIA = 1005;
