/*
 * Runs the DXF button over the listed sheets. It reads the two label flags, then takes each listed
 * file in turn: it opens the CXF sheet and a replacing output, copies the template, lets
 * DxfSheetConverter write the ENTITIES section through DxfEntityWriter, and then keeps or abandons
 * the output. A DxfRunState carries values from sheet to sheet, starting from the first listed
 * name, and each failure reason is gathered for one closing message.
 */
#include "converter/dxf_conversion.h"

#include <utility>
#include <vector>

#include "converter/batch_messages.h"
#include "converter/file_names.h"
#include "platform/win/text_file.h"

namespace quarvex {

namespace {

constexpr std::string_view kParamPath = "c:\\Parcelio\\param.txt";
constexpr std::string_view kTemplatePath = "c:\\Parcelio\\Standard.txt";
constexpr std::string_view kOutputFolder = "c:\\Parcelio\\ToConvert\\";

// Each flag read takes at most this many characters, so a longer first line spills into the second
// read: the tests' "000001" gives off, then on.
constexpr std::size_t kFlagChars = 5;

bool FlagOn(win::TextFile& param)
{
    std::string line;
    // A flag is on only when its line starts with '1'; a missing line or a failed read is off.
    return param.ReadLine(line, kFlagChars) && line.starts_with('1');
}

bool CopyTemplate(win::TextFile& out)
{
    win::TextFile in;
    if (!in.Open(kTemplatePath, win::TextFile::Mode::Read))
        return false;
    std::string line;
    // Template lines are copied as read, at most cxf::kLineChars characters at a time; the result
    // is that of closing the template.
    while (in.ReadLine(line, cxf::kLineChars))
        out.Write(line);
    return in.Close();
}

// Why a drawing could not be made: it is never written in place, so that a
// failure never leaves less than the earlier drawing.
std::string CannotCreate(win::Replacement::Refusal refusal)
{
    // A folder standing where the drawing should be is neither refusal named here, so the tests
    // see the default text.
    switch (refusal) {
    case win::Replacement::Refusal::ReadOnly: return "file DXF in sola lettura";
    case win::Replacement::Refusal::FolderClosed: return "cartella ToConvert non scrivibile";
    default: return "file DXF non creabile";
    }
}

}  // namespace

DxfFlags ReadDxfFlags()
{
    win::TextFile param;
    // Without the parameters file, attribute blocks are on and text labels off; otherwise the
    // first line is the text flag and the second the attribute flag.
    if (!param.Open(kParamPath, win::TextFile::Mode::Read))
        return {.textLabel = false, .attributeLabel = true};
    DxfFlags flags;
    flags.textLabel = FlagOn(param);
    flags.attributeLabel = FlagOn(param);
    return flags;
}

std::string DxfOutputName(std::string_view inputName)
{
    return std::string(NameBase(inputName, "cxf", "CXF")) + "dxf";
}

std::optional<std::string> ConvertToDxf(std::string_view inputName, DxfFlags flags, DxfRunState& state)
{
    win::TextFile in;
    if (!in.Open(std::string(kInputFolder) + std::string(inputName), win::TextFile::Mode::Read))
        return "file CXF non leggibile";
    win::TextFile out;
    if (!out.Open(std::string(kOutputFolder) + DxfOutputName(inputName), win::TextFile::Mode::Replace))
        return CannotCreate(out.Refused());
    if (!CopyTemplate(out)) {
        out.Abandon();
        return "modello Standard.txt non leggibile";
    }

    DxfEntityWriter writer(out);
    writer.BeginSection();
    cxf::CxfReader reader(in, {});
    // The converter works on a copy, so a sheet refused part way leaves the run state as the last
    // good sheet left it.
    DxfRunState sheetState = state;
    const SheetFault fault = DxfSheetConverter(reader, writer, flags, sheetState).ConvertRecords();
    writer.EndSection();
    const bool read = in.Close();
    if (!read || fault != SheetFault::None) {
        out.Abandon();
        // A read error takes precedence over the sheet's fault.
        return read ? std::string(FaultReason(fault)) : "errore di lettura del file CXF";
    }
    // Only a sheet read whole hands its values on.
    state = std::move(sheetState);
    // Closing commits the replacement; a read-only refusal here gets the same text as at opening,
    // and any other failure gets the write error.
    if (!out.Close())
        return out.Refused() == win::Replacement::Refusal::ReadOnly ? CannotCreate(out.Refused())
                                                                    : "errore di scrittura del file DXF";
    return std::nullopt;
}

void RunDxfConversion(BatchUi& ui)
{
    const int count = ui.FileCount();
    // The parameters are read even when the list is empty.
    const DxfFlags flags = ReadDxfFlags();
    if (count == 0) {
        ui.Ask(kNoFilesMessage, Buttons::Ok);
        return;
    }
    // Before any header is read, the state comes from the first listed name, so a first sheet
    // without MAPPA still has a sheet code and number.
    DxfRunState state = InitialRunState(ui.FileName(0));
    std::vector<std::string> failures;
    for (int i = 0; i < count; ++i) {
        // Each file is selected in the list just before it is converted, in list order.
        ui.SelectFile(i);
        const std::string name = ui.FileName(i);
        if (const auto reason = ConvertToDxf(name, flags, state))
            failures.push_back(name + " (" + *reason + ")");
    }
    ui.Ask(ClosingMessage(failures), Buttons::Ok);
}

}  // namespace quarvex
