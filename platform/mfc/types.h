// The platform's basic types and the identifiers the class library's callers use.
#pragma once

#include <cstdint>

using UINT = unsigned int;
using BOOL = int;
using DWORD = std::uint32_t;
using LPARAM = std::intptr_t;
using INT_PTR = std::intptr_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Command and reply identifiers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDC_STATIC = -1;

// System commands: the program's own entries sit below 0xF000; the low four
// bits are the platform's and are masked off before comparing.
inline constexpr UINT IDM_ABOUTBOX = 0x0010;
inline constexpr UINT SC_CLOSE = 0xF060;
