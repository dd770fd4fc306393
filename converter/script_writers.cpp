#include "converter/script_writers.h"

#include <vector>

#include "converter/batch_messages.h"
#include "converter/file_lists.h"
#include "converter/file_names.h"
#include "platform/win/small_file.h"

namespace quarvex {

namespace {

constexpr std::string_view kDrawingPattern = "c:\\parcelio\\toconvert\\*.dxf";
constexpr std::string_view kOutputFolder = "c:\\Parcelio\\ToConvert\\";

std::string_view ScriptPath(ScriptKind kind)
{
    return kind == ScriptKind::Dwg ? "c:\\Parcelio\\CXFtoDWG.scr" : "c:\\Parcelio\\DWGtoXREF.scr";
}

void AppendLine(std::string& script, std::string_view line)
{
    script.append(line);
    script += '\n';
}

void AppendOutputPath(std::string& script, std::string_view base, std::string_view extension)
{
    script.append(kOutputFolder);
    script.append(base);
    AppendLine(script, extension);
}

// The file named, why it was not written and whether it is as it was.
std::string NotCreated(ScriptKind kind, win::SmallFileFate fate)
{
    return "\nCreazione dello SCRIPT non riuscita !!!\n" + win::NotWritten(ScriptPath(kind), fate);
}

// Writes the script for the listed drawings, in place of the earlier one
// only when whole; the message that tells how it went.
std::string WriteScript(ScriptKind kind, const BatchUi& ui)
{
    const int count = ui.FileCount();
    std::string script;
    std::vector<std::string> leftOut;
    for (int i = 0; i < count; ++i) {
        const std::string name = ui.FileName(i);
        // A line end in a name would add lines that AutoCAD runs as commands.
        if (name.find_first_of("\r\n") != std::string::npos)
            leftOut.push_back(name);
        else
            AppendScriptLines(script, kind, name);
    }
    if (const win::SmallFileFate fate = win::WriteSmallFile(ScriptPath(kind), script);
        fate != win::SmallFileFate::Written)
        return NotCreated(kind, fate);
    if (count == 0)
        return "\nNon esistono file DXF nella cartella ToConvert !!!";
    if (!leftOut.empty())
        return FailureMessage("\nCreazione dello SCRIPT non riuscita per:", leftOut);
    return "\nCreazione dello SCRIPT riuscita !!!";
}

}  // namespace

void AppendScriptLines(std::string& script, ScriptKind kind, std::string_view drawingName)
{
    const std::string_view base = NameBase(drawingName, "dxf", "DXF");
    if (kind == ScriptKind::Dwg) {
        AppendLine(script, "_OPEN");
        AppendOutputPath(script, base, "dxf");
        for (const std::string_view line : {"_ZOOM", "_E", "_SAVEAS", "_R14"})
            AppendLine(script, line);
        AppendOutputPath(script, base, "dwg");
        AppendLine(script, "_CLOSE");
    } else {
        AppendLine(script, "_XREF");
        AppendLine(script, "_A");
        AppendOutputPath(script, base, "dwg");
        for (const std::string_view line : {"0,0,0", "1", "1", "0"})
            AppendLine(script, line);
    }
}

void RunScriptWriter(ScriptKind kind, FileListUi& ui)
{
    ui.ListFiles(kDrawingPattern);
    ui.Ask(WriteScript(kind, ui), Buttons::Ok);
    ui.ListFiles(kInputPattern);
}

}  // namespace quarvex
