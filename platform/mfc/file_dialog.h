// The file-open (and save) dialog. Paths are bytes, as the file system has them.
#pragma once

#include "platform/mfc/types.h"

#include <cstddef>
#include <string>
#include <vector>

class CWnd;

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

// Where the next path of a selection is; 0 when there is none.
using POSITION = std::size_t;

// The dialog's settings that callers change after construction.
struct OPENFILENAME {
    DWORD Flags = 0;
    std::string lpstrTitle;        // empty: the platform's title
    std::size_t nMaxFile = 260;    // characters the platform's selection buffer holds
};

class CFileDialog {
public:
    // The filter is the platform's: "Name|*.ext;*.other|Name|...||".
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a selection, IDCANCEL on Cancel, and also when the selection
    // would not fit into nMaxFile characters of the platform's buffer (a folder,
    // then each name, each ended by a zero, then one more zero).
    virtual INT_PTR DoModal();

    POSITION GetStartPosition() const;
    std::string GetNextPathName(POSITION& pos) const;

    OPENFILENAME m_ofn;

private:
    std::vector<std::string> AskUser() const;

    bool open_;
    std::string defaultExtension_;
    std::string fileName_;
    std::string filter_;
    CWnd* parent_;
    std::vector<std::string> paths_;
};

namespace mfc {

// The platform's filter as Qt's: "Name (*.ext *.other);;...".
std::string QtNameFilters(const std::string& filter);

// Characters the platform needs to hand the paths back.
std::size_t SelectionBufferLength(const std::vector<std::string>& paths);

}  // namespace mfc
