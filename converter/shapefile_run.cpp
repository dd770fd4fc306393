#include "converter/shapefile_run.h"

#include <algorithm>
#include <vector>

#include "converter/batch_messages.h"
#include "converter/file_names.h"
#include "platform/win/folders.h"
#include "platform/win/text_file.h"

namespace quarvex {

namespace {

constexpr std::string_view kShapeFolder = "c:\\Parcelio\\ToConvert\\Shape";

constexpr const char* kLayoutQuestion = "Creo un unico file Shape o Annulla per files singoli";

constexpr const char* kWriteError = "errore di scrittura del file Shape";

std::string CannotCreate(const std::string& file) { return "file Shape non creabile: " + file; }

std::string Problem(const MapOutcome& outcome) {
    if (outcome.writeFailed) return kWriteError;
    if (outcome.notFinite) return "coordinate non rappresentabili, elementi non scritti";
    if (outcome.truncated) return "file CXF troncato, ultimo record non scritto";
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
    std::vector<std::string> problems(static_cast<std::size_t>(count));   // of each listed map, in list order
    for (int i = 0; i < count; ++i) {
        ui_.SelectFile(i);
        const std::string fileName = ui_.FileName(i);
        buffers_.Prepare();
        if (i == 0) {
            if (const std::string problem = AskLayout(); !problem.empty()) {
                std::fill(problems.begin(), problems.end(), problem);   // no map of the run can be written
                break;
            }
        }
        problems[static_cast<std::size_t>(i)] = ConvertMap(fileName);
    }
    // The single set makes its last writes as it closes: every map is in them.
    if (!set_.Close()) {
        for (std::string& problem : problems)
            if (problem.empty()) problem = kWriteError;
    }
    std::vector<std::string> failures;
    for (int i = 0; i < count; ++i) {
        const std::string& problem = problems[static_cast<std::size_t>(i)];
        if (!problem.empty()) failures.push_back(ui_.FileName(i) + " (" + problem + ")");
    }
    ui_.Ask(ClosingMessage(failures), Buttons::Ok);
}

// Once a run; in the single-set layout the set is made at once.
std::string ShapefileRun::AskLayout() {
    singleSet_ = ui_.Ask(kLayoutQuestion, Buttons::OkCancel) == Answer::Ok;
    std::string failedFile;
    if (singleSet_ && !set_.Create(kShapeFolder, conversion_.Schema(), failedFile)) return CannotCreate(failedFile);
    return {};
}

// The map is opened before its own set is made, so that a map that cannot be
// read leaves no empty folder behind.
std::string ShapefileRun::ConvertMap(const std::string& fileName) {
    win::TextFile map;
    if (!map.Open(std::string(kInputFolder) + fileName, win::TextFile::Mode::Read)) return "file CXF non leggibile";
    if (!singleSet_) {
        const std::string folder = std::string(kShapeFolder) + "\\" + std::string(NameBase(fileName, ".cxf", ".CXF"));
        win::CreateDirectory(folder);  // an existing folder is reused
        std::string failedFile;
        if (!set_.Create(folder, conversion_.Schema(), failedFile)) return CannotCreate(failedFile);
    }
    conversion_.BeginMap();
    MapOutcome outcome = loop_.Convert(map);
    map.Close();
    if (!singleSet_ && !set_.Close()) outcome.writeFailed = true;
    return Problem(outcome);
}

}  // namespace quarvex
