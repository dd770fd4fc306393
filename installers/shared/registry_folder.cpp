/*
 * Accepts a folder only when its first character folds into a..z and its second is a colon;
 * otherwise it builds the message naming the value and the folder.
 */
#include "installers/shared/registry_folder.h"

#include "platform/win/name_case.h"

namespace installers {

std::string RegistryFolderFault(std::string_view valueName, std::string_view folder)
{
    const bool drive = folder.size() >= 2 && win::FoldAscii(folder[0]) >= 'a' && win::FoldAscii(folder[0]) <= 'z' &&
                       folder[1] == ':';
    if (drive)
        return {};
    return "\nIl valore " + std::string(valueName) + " del registro non è una cartella su un'unità (C:\\...):\n" +
           std::string(folder) + "\nNessun file è stato scritto !!!";
}

}  // namespace installers
