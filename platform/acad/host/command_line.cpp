/*
 * Interprets one host input line. Blank lines and ';' comments give nothing, and '!name' shows a
 * symbol of the active drawing. A parenthesised list runs ARX, ARXLOAD, ARXUNLOAD, SETQ or a
 * module's function, while ':open', ':switch' and ':close' manage the drawings. TheHost() holds
 * the shared state: the documents in open order, the active one, the loaded modules and the
 * current Call. Errors come back as echo text.
 */
#include "platform/acad/host/command_line.h"

#include "platform/acad/host/lisp_text.h"
#include "platform/acad/host_state.h"
#include "platform/acad/module_loader.h"

#include <charconv>

namespace acad {
namespace {

std::string Error(const std::string& message)
{
    return "; error: " + message;
}

// One text argument, as the host's own functions take it.
std::optional<std::string> TextArgument(const std::vector<LispAtom>& atoms, std::string& error)
{
    // atoms[0] is the function name, so exactly one text must follow. A missing argument gives
    // "too few arguments"; a wrong kind or an extra argument gives "bad argument".
    if (atoms.size() != 2 || atoms[1].kind != LispAtom::Kind::Text) {
        error = atoms.size() < 2 ? "too few arguments" : "bad argument";
        return std::nullopt;
    }
    return Utf8FromWide(atoms[1].text);
}

std::string Quoted(const std::wstring& text)
{
    return PrintLisp(ResbufList(NewText(RTSTR, text)).get());
}

std::optional<std::string> LoadOrUnload(const std::vector<LispAtom>& atoms, bool load)
{
    std::string error;
    std::optional<std::string> name = TextArgument(atoms, error);
    if (!name)
        return Error(error);
    if (load ? !LoadModule(*name, error) : !UnloadModule(*name, error))
        return Error(std::string(load ? "ARXLOAD" : "ARXUNLOAD") + " failed: " + Quoted(atoms[1].text) + ": " + error);
    return Quoted(atoms[1].text);
}

std::string ListModules()
{
    if (TheHost().modules.empty())
        return "nil";
    std::string printed = "(";
    for (const auto& module : TheHost().modules) {
        // A size above one means a name is already printed, so spaces go only between names; with
        // no modules the result is nil.
        if (printed.size() > 1)
            printed += ' ';
        printed += Quoted(WideFromUtf8(module->FileName()));
    }
    return printed + ")";
}

std::optional<std::string> SetSymbol(const std::vector<LispAtom>& atoms)
{
    if (atoms.size() != 3 || atoms[1].kind != LispAtom::Kind::Symbol || atoms[2].kind != LispAtom::Kind::Text)
        return Error("setq takes a symbol and a text");
    // Replaces any earlier value of the symbol, in the active drawing only; the echo is the quoted
    // text.
    TheHost().active->symbols[LispKey(atoms[1].text)] = ResbufList(NewText(RTSTR, atoms[2].text));
    return Quoted(atoms[2].text);
}

// A module's function: message 5 to the module that defined it.
std::optional<std::string> CallFunction(const std::vector<LispAtom>& atoms)
{
    Document& document = *TheHost().active;
    auto found = document.functions.find(LispKey(atoms[0].text));
    if (found == document.functions.end())
        return Error("no function definition: " + Utf8FromWide(LispKey(atoms[0].text)));
    std::string error;
    std::optional<resbuf*> args = ArgumentList(atoms, 1, error);
    if (!args)
        return Error(error);
    ResbufList owned(*args);
    // TheHost().call points at this call only while the message runs, and is then set back to the
    // previous one. The echo is nil unless the module set returnedVoid.
    Call call{found->second.code, owned.get(), false};
    Call* outer = TheHost().call;
    TheHost().call = &call;
    SendMessage(*found->second.module, AcRx::kInvkSubrMsg);
    TheHost().call = outer;
    if (call.returnedVoid)
        return std::nullopt;
    return "nil";
}

std::optional<std::string> RunList(std::string_view line)
{
    std::string error;
    std::optional<std::vector<LispAtom>> atoms = ReadLispList(line, error);
    if (!atoms)
        return Error(error);
    const std::wstring name = LispKey((*atoms)[0].text);
    // The ARX commands work without an open drawing; SETQ and module functions need the active
    // one.
    if (name == L"ARXLOAD" || name == L"ARXUNLOAD")
        return LoadOrUnload(*atoms, name == L"ARXLOAD");
    if (name == L"ARX")
        return atoms->size() == 1 ? ListModules() : Error("too many arguments");
    if (!TheHost().active)
        return Error("no drawing is open");
    if (name == L"SETQ")
        return SetSymbol(*atoms);
    return CallFunction(*atoms);
}

std::optional<std::string> ShowSymbol(std::string_view name)
{
    if (!TheHost().active)
        return Error("no drawing is open");
    const auto& symbols = TheHost().active->symbols;
    auto found = symbols.find(LispKey(WideFromUtf8(name)));
    return found == symbols.end() ? "nil" : PrintLisp(found->second.get());
}

std::optional<std::string> Open(std::string_view argument)
{
    for (const auto& module : TheHost().modules)
        if (!module->mdiAware)
            return Error(module->FileName() + " works with one drawing only");
    DrawingArgument drawing = ParseDrawingArgument(argument);
    std::string error;
    std::optional<DrawingTables> tables = ReadDrawingTables(drawing.path, error);
    if (!tables)
        return Error(drawing.path + " " + error);
    OpenDrawing(std::move(drawing.dwgName), std::move(*tables));
    return std::nullopt;
}

std::optional<std::string> Switch(std::string_view argument)
{
    auto& documents = TheHost().documents;
    std::size_t number = 0;
    auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), number);
    // Numbers are 1-based positions in open order and must fill the whole argument. With three
    // drawings, '0', '4' and '2x' are refused, while '2' activates the second.
    if (ec != std::errc() || end != argument.data() + argument.size() || number < 1 || number > documents.size())
        return Error("no drawing " + std::string(argument));
    TheHost().active = documents[number - 1].get();
    return std::nullopt;
}

std::optional<std::string> Close()
{
    Host& host = TheHost();
    if (!host.active)
        return Error("no drawing is open");
    // Each module is told while active still points at the drawing being closed.
    for (const auto& module : host.modules)
        SendMessage(*module, AcRx::kUnloadDwgMsg);
    auto& documents = host.documents;
    auto closing = std::find_if(documents.begin(), documents.end(),
                                [&](const auto& document) { return document.get() == host.active; });
    closing = documents.erase(closing);
    // The drawing opened before the closed one becomes active, or else the new first one. Closing
    // B of A, B, C activates A, closing A activates B, and closing the last drawing leaves none.
    if (closing != documents.begin())
        host.active = std::prev(closing)->get();
    else
        host.active = documents.empty() ? nullptr : documents.front().get();
    return std::nullopt;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

}  // namespace

DrawingArgument ParseDrawingArgument(std::string_view argument)
{
    // The '=' counts only when no '/' follows it. 'd/plan.dxf=P.dwg' gives the path 'd/plan.dxf'
    // and the name 'P.dwg', while 'a=b/plan.dxf' is a whole path whose name becomes 'plan.dwg'. A
    // file name without '.' just gains '.dwg'.
    DrawingArgument drawing{std::string(argument), {}};
    const std::size_t equals = argument.rfind('=');
    if (equals != std::string_view::npos && argument.find('/', equals) == std::string_view::npos) {
        drawing.path = argument.substr(0, equals);
        drawing.dwgName = WideFromUtf8(argument.substr(equals + 1));
        return drawing;
    }
    const std::string file = FileNameOf(drawing.path);
    drawing.dwgName = WideFromUtf8(file.substr(0, file.rfind('.')) + ".dwg");
    return drawing;
}

void OpenDrawing(std::wstring dwgName, DrawingTables tables)
{
    auto document = std::make_unique<Document>();
    document->dwgName = std::move(dwgName);
    document->layers = std::move(tables.layers);
    document->linetypes = std::move(tables.linetypes);
    Host& host = TheHost();
    // The new drawing goes last and becomes active before any module is told, so each module sees
    // it as the active one.
    host.active = host.documents.emplace_back(std::move(document)).get();
    for (const auto& module : host.modules)
        SendMessage(*module, AcRx::kLoadDwgMsg);
}

std::optional<std::string> RunLine(std::string_view line)
{
    line = Trimmed(line);
    if (line.empty() || line[0] == ';')
        return std::nullopt;
    if (line[0] == '!')
        return ShowSymbol(Trimmed(line.substr(1)));
    if (line[0] != ':')
        return RunList(line);
    // A ':' command must have its exact form: ':open' with an argument and ':close' without one.
    // Switch refuses a ':switch' with no argument, and anything else is bad input.
    const std::size_t blank = line.find_first_of(" \t");
    const std::string_view command = line.substr(0, blank);
    const std::string_view argument = blank == std::string_view::npos ? std::string_view() : Trimmed(line.substr(blank));
    if (command == ":open" && !argument.empty())
        return Open(argument);
    if (command == ":switch")
        return Switch(argument);
    if (command == ":close" && argument.empty())
        return Close();
    return Error("bad input: " + std::string(line));
}

void EndSession()
{
    // Close always makes another drawing active or leaves none, so the loop ends once every
    // drawing is closed.
    while (TheHost().active)
        Close();
    UnloadEveryModule();
}

}  // namespace acad
