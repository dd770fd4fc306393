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
    // The batch driver shows nothing, and runs without a display too.
    if (HasBatchArgument(argc, argv))
        mfc::ShowNothing();
    return AfxWinMain(argc, argv);
}
