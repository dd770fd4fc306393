#include "converter/shapefile_run.h"

#include "converter/file_names.h"
#include "platform/win/folders.h"
#include "platform/win/text_file.h"

namespace quarvex {

namespace {

constexpr std::string_view kInputFolder = "c:\\Parcelio\\FromConvert\\";
constexpr std::string_view kShapeFolder = "c:\\Parcelio\\ToConvert\\Shape";

constexpr const char* kNoFiles = "Nessun file CXF autorizzato per la conversione !!!";
constexpr const char* kLayoutQuestion = "Creo un unico file Shape o Annulla per files singoli";
constexpr const char* kDone = "\nEsportazione files avvenuta !!!";
constexpr const char* kIncomplete = "\nEsportazione files non completa !!!\n";
constexpr const char* kNothingConverted = "\nNessun file convertito !!!";

std::string CannotCreate(const std::string& file) { return "impossibile creare " + file; }

std::string Problem(const MapOutcome& outcome) {
    if (outcome.writeFailed) return "errore di scrittura nel file Shape";
    if (outcome.truncated) return "file troncato, ultimo record non scritto";
    return {};
}

}  // namespace

void ShapefileRun::Run() {
    if (!conversion_.Start(ui_)) return;
    const int count = ui_.FileCount();
    if (count < 1) {
        ui_.Ask(kNoFiles, Buttons::Ok);
        return;
    }
    bool singleSet = false;
    std::string problems;
    for (int i = 0; i < count; ++i) {
        ui_.SelectFile(i);
        const std::string fileName = ui_.FileName(i);
        buffers_.Prepare();
        if (i == 0) {
            singleSet = ui_.Ask(kLayoutQuestion, Buttons::OkCancel) == Answer::Ok;
            std::string failedFile;
            if (singleSet && !set_.Create(kShapeFolder, conversion_.Schema(), failedFile)) {
                ui_.Ask("\n" + CannotCreate(failedFile) + kNothingConverted, Buttons::Ok);
                return;
            }
        }
        if (const std::string problem = ConvertMap(fileName, singleSet); !problem.empty()) {
            problems += "\n" + fileName + ": " + problem;
        }
    }
    set_.Close();
    ui_.Ask(problems.empty() ? std::string(kDone) : kIncomplete + problems, Buttons::Ok);
}

// The map is opened before its own set is made, so that a map that cannot be
// read leaves no empty folder behind.
std::string ShapefileRun::ConvertMap(const std::string& fileName, bool singleSet) {
    win::TextFile map;
    if (!map.Open(std::string(kInputFolder) + fileName, win::TextFile::Mode::Read)) {
        return "impossibile aprire il file";
    }
    if (!singleSet) {
        const std::string folder = std::string(kShapeFolder) + "\\" + std::string(NameBase(fileName, ".cxf", ".CXF"));
        win::CreateDirectory(folder);  // an existing folder is reused
        std::string failedFile;
        if (!set_.Create(folder, conversion_.Schema(), failedFile)) return CannotCreate(failedFile);
    }
    conversion_.BeginMap();
    const MapOutcome outcome = loop_.Convert(map);
    map.Close();
    if (!singleSet) set_.Close();
    return Problem(outcome);
}

}  // namespace quarvex
