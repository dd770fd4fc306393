#include "converter/shapefile_run.h"

#include <vector>

#include "converter/batch_messages.h"
#include "converter/file_names.h"
#include "platform/win/folders.h"
#include "platform/win/text_file.h"

namespace quarvex {

namespace {

constexpr std::string_view kShapeFolder = "c:\\Parcelio\\ToConvert\\Shape";

constexpr const char* kLayoutQuestion = "Creo un unico file Shape o Annulla per files singoli";

std::string CannotCreate(const std::string& file) { return "file Shape non creabile: " + file; }

std::string Problem(const MapOutcome& outcome) {
    if (outcome.writeFailed) return "errore di scrittura del file Shape";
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
    std::vector<std::string> failures;
    for (int i = 0; i < count; ++i) {
        ui_.SelectFile(i);
        const std::string fileName = ui_.FileName(i);
        buffers_.Prepare();
        if (i == 0) {
            if (const std::string problem = AskLayout(); !problem.empty()) {
                // No map of the run can be written.
                for (int j = 0; j < count; ++j) failures.push_back(ui_.FileName(j) + " (" + problem + ")");
                break;
            }
        }
        if (const std::string problem = ConvertMap(fileName); !problem.empty()) {
            failures.push_back(fileName + " (" + problem + ")");
        }
    }
    set_.Close();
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
    const MapOutcome outcome = loop_.Convert(map);
    map.Close();
    if (!singleSet_) set_.Close();
    return Problem(outcome);
}

}  // namespace quarvex
