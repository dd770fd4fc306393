#include <cstdlib>

#include "platform/mfc/win_app.h"
#include "validator/string_functions.h"

namespace {

bool HasBatchArgument(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (!scrutel::Trimmed(argv[i]).empty())
            return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The batch driver shows nothing: it must run without a display too.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (HasBatchArgument(argc, argv) && (!platform || !*platform))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return AfxWinMain(argc, argv);
}
