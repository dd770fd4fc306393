#include "params-editor/param_file.h"

#include "platform/win/text_file.h"

namespace tarandel {

std::string ParamText(int mode)
{
    return mode == kAttributi ? "0\n1\n" : "1\n0\n";
}

SaveResult SaveParams(int mode)
{
    win::TextFile file;
    if (!file.Open(kParamPath, win::TextFile::Mode::ReplaceSmall))
        return SaveResult::NotOpened;
    file.Write(ParamText(mode));
    if (file.Close())
        return SaveResult::Saved;
    return file.EarlierLost() ? SaveResult::LeftChanged : SaveResult::NotWritten;
}

}  // namespace tarandel
