/*
 * Starts the program through the platform layer, then checks that the prefix's drive_c folder
 * exists.
 */
#include "converter-cli/application_support.h"

#include <filesystem>
#include <system_error>

#include "platform/win/paths.h"
#include "platform/win/program_start.h"

namespace brisolt {

bool InitApplicationSupport(std::string& missing) {
    win::StartProgram();
    const std::string driveC = win::PrefixDir() + "/drive_c";
    std::error_code error;
    // An error while checking counts as a missing folder and raises no exception.
    if (std::filesystem::is_directory(driveC, error)) return true;
    missing = driveC;
    return false;
}

}  // namespace brisolt
