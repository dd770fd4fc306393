#include "installers/chiavor/chiavor_install.h"

#include "installers/shared/characters.h"
#include "installers/shared/registry_folder.h"
#include "platform/win/code_page.h"
#include "platform/win/registry.h"
#include "platform/win/system_error.h"
#include "platform/win/small_file.h"

namespace chiavor {
namespace {

constexpr const char* kInstallationKey = "SOFTWARE\\Wow6432Node\\Brenvold\\Parcelio";
constexpr std::size_t kMaxPathChars = 127;   // every path buffer of the program
constexpr const char* kNothingWritten = "\nNessun file è stato scritto !!!";

// The folder, read from the registry: empty with the error when it is not there.
long ProductFolder(std::string& folder)
{
    win::RegistryKey key;
    long error = key.Open(kInstallationKey, win::RegistryView::Bits64, win::RegistryAccess::Read);
    if (!error)
        error = key.QueryStringValue("parceliopath", folder);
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

// The product folder with '/' for every '\' and one '/' appended.
std::string LispFolder(std::string_view productFolder)
{
    std::string lisp(productFolder);
    for (char& c : lisp)
        if (c == '\\')
            c = '/';
    return lisp + '/';
}

// The loader block that sets cxfpath to the LISP folder, given in the code page.
installers::LoaderBlock Block(std::string_view lispFolder)
{
    constexpr const char* kHeader = ";CX **PROCEDURA DI CARICAMENTO AUTOMATICO DEL MENU DI Parcelio**";
    const std::string setq = "(setq cxfpath \"" + std::string(lispFolder) + "\" )";
    return {installers::LoaderBlockLines(kHeader, setq, "(load (strcat cxfpath \"Avviello.vlx\"))"),
            installers::LoaderBlockLines(kHeader, setq, "(load (strcat cxfpath \"avviello.vlx\"))")};
}

// Why the folders cannot be used, before anything is written; empty when they can.
std::string Unfit(const std::string& folder, std::string_view acadLocation)
{
    if (!FitsInLispString(folder))
        return "\nLa cartella di Parcelio nel registro contiene virgolette o caratteri di controllo:\n" + folder +
               kNothingWritten;
    for (std::string fault : {installers::RegistryFolderFault("parceliopath", folder),
                              installers::RegistryFolderFault("AcadLocation", acadLocation)})
        if (!fault.empty())
            return fault;
    // AutoCAD reads the files in the code page: a character it lacks would name another folder.
    if (!win::ToCodePage(folder))
        return "\nLa cartella di Parcelio nel registro contiene caratteri che AutoCAD non può leggere "
               "(codifica Windows-1252):\n" + folder + kNothingWritten;
    return {};
}

}  // namespace

const installers::DiscoveryRules kDiscovery{"Software\\AutoDesk\\AutoCAD", win::RegistryView::Bits64,
                                            win::RegistryAccess::Read, true, std::nullopt};

std::string Install(std::string_view acadLocation)
{
    std::string folder;
    if (long error = ProductFolder(folder)) {
        if (error == win::ERROR_FILE_NOT_FOUND || error == win::ERROR_INVALID_DATA)
            return "\nCartella di Parcelio non trovata nel registro (HKEY_LOCAL_MACHINE\\" + std::string(kInstallationKey) +
                   ", valore parceliopath) !!!";
        return win::SystemErrorText(error);
    }
    if (std::string fault = Unfit(folder, acadLocation); !fault.empty())
        return fault;
    const std::string lispFolder = LispFolder(folder);
    const std::string pathFile = folder + "\\parceliopath.ini";
    const std::string startupFile = std::string(acadLocation) + "\\support\\acaddoc.lsp";
    for (const std::string& path : {lispFolder, pathFile, startupFile})
        if (installers::CharacterCount(path) > kMaxPathChars)
            return "\nPercorso troppo lungo:\n" + path + kNothingWritten;
    const std::string lispBytes = *win::ToCodePage(lispFolder);
    // Exactly the LISP folder, without a line end.
    if (const win::SmallFileFate fate = win::WriteSmallFile(pathFile, lispBytes); fate != win::SmallFileFate::Written)
        return "\nImpossibile scrivere il file\n" + win::NotWritten(pathFile, fate) + " !!!";
    return installers::OutcomeMessage(installers::AddLoaderBlock(startupFile, Block(lispBytes)), startupFile);
}

}  // namespace chiavor
