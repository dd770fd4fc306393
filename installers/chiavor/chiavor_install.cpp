#include "installers/chiavor/chiavor_install.h"

#include "installers/shared/characters.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/system_error.h"
#include "platform/win/text_file.h"

#include <filesystem>

namespace chiavor {
namespace {

constexpr const char* kInstallationKey = "SOFTWARE\\Wow6432Node\\Brenvold\\Parcelio";
constexpr std::size_t kMaxPathChars = 127;   // every path buffer of the program

// The folder, read from the registry: empty with the error when it is not there.
long ProductFolder(std::string& folder)
{
    win::RegistryKey key;
    long error = key.Open(kInstallationKey, win::RegistryView::Bits64, win::RegistryAccess::Read);
    if (!error)
        error = key.QueryStringValue("parceliopath", folder);
    if (!error && folder.empty())
        error = win::ERROR_FILE_NOT_FOUND;
    return error;
}

// The folder is written inside an AutoLISP string that AutoCAD evaluates at
// every drawing: a double quote would end the string early and a control
// character break its line, so that what follows would run as code.
bool FitsInLispString(std::string_view folder)
{
    for (char c : folder)
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

// Exactly the LISP folder, without a line end; a failed write leaves no file.
bool WritePathFile(const std::string& pathFile, std::string_view lispFolder)
{
    win::TextFile file;
    if (!file.Open(pathFile, win::TextFile::Mode::Write))
        return false;
    file.Write(lispFolder);
    if (file.Close())
        return true;
    std::error_code error;
    std::filesystem::remove(win::ResolvePath(pathFile), error);
    return false;
}

}  // namespace

const installers::DiscoveryRules kDiscovery{"Software\\AutoDesk\\AutoCAD", win::RegistryView::Bits64,
                                            win::RegistryAccess::Read, true, std::nullopt};

std::string LispFolder(std::string_view productFolder)
{
    std::string lisp(productFolder);
    for (char& c : lisp)
        if (c == '\\')
            c = '/';
    return lisp + '/';
}

installers::LoaderBlock Block(std::string_view lispFolder)
{
    constexpr const char* kHeader = ";CX **PROCEDURA DI CARICAMENTO AUTOMATICO DEL MENU DI Parcelio**";
    const std::string setq = "(setq cxfpath \"" + std::string(lispFolder) + "\" )";
    return {installers::LoaderBlockLines(kHeader, setq, "(load (strcat cxfpath \"Avviello.vlx\"))"),
            installers::LoaderBlockLines(kHeader, setq, "(load (strcat cxfpath \"avviello.vlx\"))")};
}

std::string Install(std::string_view acadLocation)
{
    std::string folder;
    if (long error = ProductFolder(folder)) {
        if (error == win::ERROR_FILE_NOT_FOUND || error == win::ERROR_INVALID_DATA)
            return "\nCartella di Parcelio non trovata nel registro (HKEY_LOCAL_MACHINE\\" + std::string(kInstallationKey) +
                   ", valore parceliopath) !!!";
        return win::SystemErrorText(error);
    }
    if (!FitsInLispString(folder))
        return "\nLa cartella di Parcelio nel registro contiene virgolette o caratteri di controllo:\n" + folder +
               "\nNessun file è stato scritto !!!";
    const std::string lispFolder = LispFolder(folder);
    const std::string pathFile = folder + "\\parceliopath.ini";
    const std::string startupFile = std::string(acadLocation) + "\\support\\acaddoc.lsp";
    for (const std::string& path : {lispFolder, pathFile, startupFile})
        if (installers::CharacterCount(path) > kMaxPathChars)
            return "\nPercorso troppo lungo:\n" + path + "\nNessun file è stato scritto !!!";
    if (!WritePathFile(pathFile, lispFolder))
        return "\nImpossibile scrivere il file\n" + pathFile + " !!!";
    return installers::OutcomeMessage(installers::AddLoaderBlock(startupFile, Block(lispFolder)), startupFile);
}

}  // namespace chiavor
