#include "converter/shapefile_run.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "converter/batch_messages.h"
#include "converter/file_names.h"
#include "platform/win/name_case.h"
#include "platform/win/folders.h"
#include "platform/win/host_path.h"
#include "platform/win/paths.h"

namespace quarvex {

namespace {

constexpr const char* kLayoutQuestion = "Creo un unico file Shape o Annulla per files singoli";

constexpr const char* kWriteError = "errore di scrittura del file Shape";

std::string CannotCreate(const CreateFailure& failure) {
    switch (failure.refusal) {
    case win::Replacement::Refusal::ReadOnly: return "file Shape in sola lettura: " + failure.file;
    case win::Replacement::Refusal::FolderClosed: return "cartella non scrivibile: " + win::FolderOf(failure.file);
    default: return "file Shape non creabile: " + failure.file;
    }
}

// Why a set that was written whole was not put in place.
std::string NotPutInPlace(const ShapefileSet& set) {
    if (set.ReadOnlyFile().empty()) return kWriteError;
    return CannotCreate({set.ReadOnlyFile(), win::Replacement::Refusal::ReadOnly});
}

// The reason, and what shapelib said meanwhile.
std::string WithLibraryMessages(std::string problem) {
    const std::string said = TakeLibraryMessages();
    if (!problem.empty() && !said.empty()) problem += ": " + said;
    return problem;
}

std::string Problem(const MapOutcome& outcome) {
    if (outcome.fault != SheetFault::None) return std::string(FaultReason(outcome.fault));
    if (outcome.writeFailed) return kWriteError;
    if (outcome.notFinite) return "coordinate non rappresentabili, elementi non scritti";
    return {};
}

}  // namespace

void ShapefileRun::Run() {
    if (!conversion_.Start(ui_)) return;
    const int count = ui_.FileCount();
    if (count < 1) {
        ui_.Ask(kNoFilesMessage, Buttons::Ok);
        return;
    }
    claimedFolders_.clear();
    std::vector<MapResult> results(static_cast<std::size_t>(count));   // of each listed map, in list order
    for (int i = 0; i < count; ++i) {
        ui_.SelectFile(i);
        const std::string fileName = ui_.FileName(i);
        buffers_.Prepare();
        if (i == 0) {
            if (const std::string problem = AskLayout(); !problem.empty()) {
                for (MapResult& result : results) result.problem = problem;   // no map of the run can be written
                break;
            }
        }
        MapResult& result = results[static_cast<std::size_t>(i)];
        result = ConvertMap(fileName);
        result.problem = WithLibraryMessages(result.problem);
    }
    CloseSingleSet(results);
    std::vector<std::string> failures;
    for (int i = 0; i < count; ++i) {
        const std::string& problem = results[static_cast<std::size_t>(i)].problem;
        if (!problem.empty()) failures.push_back(ui_.FileName(i) + " (" + problem + ")");
    }
    for (std::string& note : UnfinishedNotes()) failures.push_back(std::move(note));
    ui_.Ask(ClosingMessage(failures), Buttons::Ok);
}

// The single set makes its last writes as it closes, and is put in place
// whole or not at all: every map in it shares its fate. When every map was
// damaged it is not put in place at all, as a run without them makes none.
void ShapefileRun::CloseSingleSet(std::vector<MapResult>& results) {
    if (std::all_of(results.begin(), results.end(), [](const MapResult& result) { return result.damaged; })) {
        set_.Discard();
        return;
    }
    if (set_.Close()) return;
    const std::string problem = WithLibraryMessages(NotPutInPlace(set_));
    for (MapResult& result : results)
        if (result.inSingleSet) result.problem = problem;
}

// Once a run; in the single-set layout the set is made at once.
std::string ShapefileRun::AskLayout() {
    singleSet_ = ui_.Ask(kLayoutQuestion, Buttons::OkCancel) == Answer::Ok;
    CreateFailure failure;
    if (singleSet_ && !set_.Create(kShapeFolder, conversion_.Schema(), failure))
        return WithLibraryMessages(CannotCreate(failure));
    return {};
}

// The map is opened before its own set is made, so that a map that cannot be
// read leaves no empty folder behind.
ShapefileRun::MapResult ShapefileRun::ConvertMap(const std::string& fileName) {
    win::TextFile map;
    if (!map.Open(std::string(kInputFolder) + fileName, win::TextFile::Mode::Read)) return {"file CXF non leggibile"};
    if (!singleSet_) return ConvertIntoOwnSet(map, fileName);
    conversion_.BeginMap();
    set_.Mark();
    const MapOutcome outcome = loop_.Convert(map);
    if (outcome.fault == SheetFault::None) return {Problem(outcome), true};
    set_.TakeBack();   // a damaged map leaves nothing in the set
    return {Problem(outcome), false, true};
}

// The map's folder is named by its base name: one folder under the set's
// own, which no earlier map of the run has taken (names match without regard
// to case, as the platform matches them).
std::string ShapefileRun::ClaimFolder(const std::string& fileName, const std::string& folderName) {
    if (folderName.empty() || folderName.find_first_of("\\/") != std::string::npos)
        return "il nome del file non dà un nome di cartella";
    for (const auto& [claimed, owner] : claimedFolders_)
        if (win::EqualIgnoringCase(claimed, folderName)) return "cartella " + claimed + " già usata per " + owner;
    claimedFolders_.emplace_back(folderName, fileName);
    return {};
}

// A damaged map's set is not put in place. A folder made here for a set that
// could not be made or written, or was not put in place, is taken away
// again, when nothing else is in it.
ShapefileRun::MapResult ShapefileRun::ConvertIntoOwnSet(win::TextFile& map, const std::string& fileName) {
    const std::string folderName(NameBase(fileName, ".cxf", ".CXF"));
    if (std::string problem = ClaimFolder(fileName, folderName); !problem.empty()) return {problem};
    const std::string folder = std::string(kShapeFolder) + "\\" + folderName;
    const bool made = win::CreateDirectory(folder);   // an existing folder is reused
    CreateFailure failure;
    MapResult result{kWriteError};
    if (!set_.Create(folder, conversion_.Schema(), failure)) {
        if (!failure.file.empty()) result.problem = CannotCreate(failure);
    } else {
        conversion_.BeginMap();
        const MapOutcome outcome = loop_.Convert(map);
        if (outcome.fault != SheetFault::None) {
            set_.Discard();
            result = {Problem(outcome), false, true};
        } else if (set_.Close()) {
            return {Problem(outcome)};
        } else {
            result.problem = NotPutInPlace(set_);
        }
    }
    if (made) {
        std::error_code ignored;
        std::filesystem::remove(win::ResolvePath(folder), ignored);
    }
    return result;
}

}  // namespace quarvex
