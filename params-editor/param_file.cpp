/*
 * Turns the dialog's mode into the two flag lines and writes them: kAttributi gives "0\n1\n", any
 * other value gives "1\n0\n".
 */
#include "params-editor/param_file.h"

namespace tarandel {

std::string ParamText(int mode)
{
    return mode == kAttributi ? "0\n1\n" : "1\n0\n";
}

win::SmallFileFate SaveParams(int mode)
{
    return win::WriteSmallFile(kParamPath, ParamText(mode));
}

}  // namespace tarandel
