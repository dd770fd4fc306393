#include <cstdlib>

#include "platform/mfc/win_app.h"
#include "validator/string_functions.h"

int main(int argc, char* argv[])
{
    // The batch driver shows nothing: it must run without a display too.
    for (int i = 1; i < argc; ++i)
        if (!scrutel::Trimmed(argv[i]).empty())
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return AfxWinMain(argc, argv);
}
