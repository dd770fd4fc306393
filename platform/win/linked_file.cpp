/*
 * Follows symbolic links one hop at a time from a folder handle and a name, stopping at the first
 * entry that is no link or that does not exist. Each hop reads the link's text, moves the held
 * folder when that text holds a slash, and keeps the last name. A link in a shared sticky folder
 * is refused by the same owner test the kernel applies.
 */
#include "platform/win/linked_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace win {
namespace {

// As many links as the system itself follows in one path.
constexpr int kLinkHops = 40;

bool IsFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The kernel's rule for a link in a sticky folder that every user may write.
bool MayFollow(int folderFd, const struct stat& link)
{
    // A link this effective user owns is always followed, so the folder need not be examined.
    if (link.st_uid == geteuid())
        return true;
    struct stat folder;
    if (fstat(folderFd, &folder) != 0)
        return false;
    const mode_t shared = S_ISVTX | S_IWOTH;
    // Refused only when the folder has both the sticky and the other-writable bits and another
    // owner than the link: a 1777 folder of one user, holding another user's link, gives false.
    return (folder.st_mode & shared) != shared || folder.st_uid == link.st_uid;
}

}  // namespace

bool FollowLinks(const FolderHandle& folder, std::string_view name, LinkedFile& linked)
{
    linked.folder = folder.Duplicate();
    linked.name = name;
    for (int hop = 0; hop < kLinkHops; ++hop) {
        if (!linked.folder.IsOpen())
            return false;
        if (!IsFileName(linked.name)) {
            errno = EINVAL;
            return false;
        }
        struct stat info;
        // A missing name is success: linked then names the file a write would make.
        if (fstatat(linked.folder.Fd(), linked.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT;
        if (!S_ISLNK(info.st_mode))
            return true;
        if (!MayFollow(linked.folder.Fd(), info)) {
            errno = EACCES;
            return false;
        }
        std::string text(PATH_MAX, '\0');
        const ssize_t length = readlinkat(linked.folder.Fd(), linked.name.c_str(), text.data(), text.size());
        // A result that fills the whole buffer may have been cut short, so it is refused.
        if (length <= 0 || static_cast<std::size_t>(length) == text.size())
            return false;
        text.resize(static_cast<std::size_t>(length));
        if (text.find('/') != std::string::npos)
            linked.folder = linked.folder.Open(FolderOf(text));
        linked.name = NameOf(text);
    }
    errno = ELOOP;
    return false;
}

}  // namespace win
