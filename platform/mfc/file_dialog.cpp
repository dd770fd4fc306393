/*
 * Implements CFileDialog over Qt's non-native QFileDialog, or over the UI hook's scripted answer
 * while that hook is active. DoModal collects the chosen paths and refuses a selection whose
 * platform buffer form would exceed m_ofn.nMaxFile; otherwise it keeps them. GetStartPosition and
 * GetNextPathName then walk the kept paths with a 1-based POSITION, where 0 means the end.
 */
#include "platform/mfc/file_dialog.h"

#include "platform/mfc/dialog.h"
#include "platform/mfc/text_edge.h"
#include "platform/mfc/ui_hook.h"

#include <QFile>
#include <QFileDialog>

#include <cstdio>
#include <filesystem>

namespace mfc {
namespace {

// Every separator ends a part, so empty parts are kept: "a||b" gives {"a","","b"} and "a|" gives
// {"a",""}.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Returns everything before the last slash. Both "/x" and a bare name give "".
std::string Folder(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> AbsolutePaths(const std::vector<std::string>& paths)
{
    std::vector<std::string> absolute;
    for (const std::string& path : paths)
        absolute.push_back(std::filesystem::absolute(path).lexically_normal().string());
    return absolute;
}

}  // namespace

std::string QtNameFilters(const std::string& filter)
{
    std::vector<std::string> parts = Split(filter, '|');
    std::string result;
    // Parts are read in name/pattern pairs. The loop stops at an empty name, which a trailing "||"
    // produces, or at an unpaired last part. For example, "Text|*.txt;*.log||" splits into
    // {"Text","*.txt;*.log","",""} and gives "Text (*.txt *.log)".
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';')
                c = ' ';
        result += (result.empty() ? "" : ";;") + parts[i] + " (" + patterns + ")";
    }
    return result;
}

std::size_t SelectionBufferLength(const std::vector<std::string>& paths)
{
    // A single path needs its length plus its zero plus the final zero: "/a/b.txt" needs 8+2=10.
    if (paths.size() == 1)
        return paths[0].size() + 2;
    // The first path's folder sets the base. Each path in that folder counts only its name, and a
    // path elsewhere counts whole. For "/d/a" and "/d/bc": 2+1 for the folder, 1+1 and 2+1 for the
    // names, and 1 final zero, giving 9.
    const std::string folder = Folder(paths[0]);
    std::size_t length = folder.size() + 1;
    for (const std::string& path : paths) {
        const bool sameFolder = Folder(path) == folder;
        length += (sameFolder ? path.size() - folder.size() - 1 : path.size()) + 1;
    }
    return length + 1;
}

}  // namespace mfc

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : open_(bOpenFileDialog != FALSE),
      defaultExtension_(lpszDefExt ? lpszDefExt : ""),
      fileName_(lpszFileName ? lpszFileName : ""),
      filter_(lpszFilter ? lpszFilter : ""),
      parent_(pParentWnd)
{
    m_ofn.Flags = dwFlags;
}

std::vector<std::string> CFileDialog::AskUser() const
{
    // Without an explicit parent, the active modal dialog (if any) becomes the Qt dialog's parent.
    QWidget* parent = parent_ ? parent_->GetSafeHwnd()
                              : (CDialog::ActiveModal() ? CDialog::ActiveModal()->GetSafeHwnd() : nullptr);
    QFileDialog dialog(parent, mfc::ToQt(m_ofn.lpstrTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A save dialog keeps Qt's default file mode. An open dialog takes several existing files, one
    // existing file or any name, depending on the flags.
    if (open_)
        dialog.setFileMode((m_ofn.Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                           : (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
    dialog.setNameFilter(mfc::ToQt(mfc::QtNameFilters(filter_)));
    dialog.setDefaultSuffix(mfc::ToQt(defaultExtension_));
    if (!fileName_.empty())
        dialog.selectFile(QFile::decodeName(fileName_.c_str()));
    std::vector<std::string> paths;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& file : dialog.selectedFiles())
            paths.push_back(QFile::encodeName(file).toStdString());
    return paths;
}

INT_PTR CFileDialog::DoModal()
{
    paths_.clear();
    std::vector<std::string> chosen = mfc::UiHookActive() ? mfc::AbsolutePaths(mfc::UiHookFileDialog()) : AskUser();
    if (chosen.empty())
        return IDCANCEL;
    // paths_ was cleared above, so after this refusal GetStartPosition returns 0.
    if (mfc::SelectionBufferLength(chosen) > m_ofn.nMaxFile) {
        std::fprintf(stderr, "parcelio: the selection needs more than %zu characters\n", m_ofn.nMaxFile);
        return IDCANCEL;
    }
    paths_ = std::move(chosen);
    return IDOK;
}

POSITION CFileDialog::GetStartPosition() const
{
    return paths_.empty() ? 0 : 1;
}

std::string CFileDialog::GetNextPathName(POSITION& pos) const
{
    // A zero or out-of-range position gives an empty string and leaves pos unchanged.
    if (pos == 0 || pos > paths_.size())
        return {};
    std::string path = paths_[pos - 1];
    // With two paths, pos 1 returns paths_[0] and becomes 2; pos 2 returns paths_[1] and becomes
    // 0.
    pos = pos < paths_.size() ? pos + 1 : 0;
    return path;
}
