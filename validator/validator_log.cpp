#include "platform/win/process.h"
#include "platform/win/text_file.h"
#include "validator/cxf_validator.h"
#include "validator/number_text.h"

// The log is opened and closed for every line, so that no handle stays open
// and the lines of earlier runs stay in front.
void CCxfValidator::WriteLog(const std::string& message)
{
    if (logPath_.empty())
        return;
    win::TextFile log;
    if (!log.Open(logPath_, win::TextFile::Mode::Append))
        return;
    log.Write(win::FormatLocalTime("%Y/%m/%d - %H.%M.%S") + " > " + message + "\n");
    log.Close();
}

void CCxfValidator::DumpList(std::vector<std::string>& list, const char* name)
{
    if (list.empty())
        return;
    WriteLog(std::string("    Errori formali su oggetti di tipo ") + name);
    for (const std::string& entry : list)
        WriteLog(scrutel::FormatText("        %s", entry.c_str()));
    result_ = 0;
}
