/*
 * Reads and prints the host's LISP text. ReadLispList splits one flat list into atoms,
 * ArgumentList turns the atoms after the name into a resbuf chain for a module's function, and
 * PrintLisp prints a resbuf chain the way the echo shows it. Texts are UTF-8 in the line and wide
 * strings in atoms and resbufs, converted through Qt.
 */
#include "platform/acad/host/lisp_text.h"

#include "platform/acad/result_values.h"
#include "platform/mfc/text_edge.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace acad {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A text from after its opening quote; false when it has no closing one.
bool ReadText(std::string_view line, std::size_t& i, std::string& text)
{
    // Starts on the opening quote and leaves i just past the closing one. Backslash n, r and t
    // become control characters, and any other escaped character stands for itself, so an escaped
    // quote or backslash gives that character.
    for (++i; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            ++i;
            return true;
        }
        if (c == '\\' && i + 1 < line.size()) {
            c = line[++i];
            c = c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
        }
        text += c;
    }
    return false;
}

// Tried in order: the whole word as an integer, then as a finite real. A word whose integer
// reading overflowed is still a Real. Only then is it a symbol, or Nil when it is exactly nil or
// NIL. So '12' is Integer, '1.5' is Real and 'Nil' is a symbol.
LispAtom Word(std::string_view word)
{
    LispAtom atom;
    const char* end = word.data() + word.size();
    auto [intEnd, intError] = std::from_chars(word.data(), end, atom.integer);
    if (intError == std::errc() && intEnd == end) {
        atom.kind = LispAtom::Kind::Integer;
        return atom;
    }
    auto [realEnd, realError] = std::from_chars(word.data(), end, atom.real);
    if (realError == std::errc() && realEnd == end && std::isfinite(atom.real)) {
        atom.kind = LispAtom::Kind::Real;
        return atom;
    }
    if (intError == std::errc::result_out_of_range) {
        atom.kind = LispAtom::Kind::Real;
        std::from_chars(word.data(), end, atom.real);
        return atom;
    }
    std::wstring name = WideFromUtf8(word);
    atom.kind = (name == L"nil" || name == L"NIL") ? LispAtom::Kind::Nil : LispAtom::Kind::Symbol;
    atom.text = std::move(name);
    return atom;
}

std::string PrintText(std::wstring_view text)
{
    std::string printed = "\"";
    for (char c : Utf8FromWide(text)) {
        switch (c) {
        case '"': printed += "\\\""; break;
        case '\\': printed += "\\\\"; break;
        case '\n': printed += "\\n"; break;
        case '\r': printed += "\\r"; break;
        case '\t': printed += "\\t"; break;
        default: printed += c;
        }
    }
    return printed + "\"";
}

std::string PrintReal(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    std::string printed = buffer;
    // '%.6g' can drop the point, so '.0' marks a whole value as real. 2.0 prints '2.0', 1e20 stays
    // '1e+20', and 3.14159265 prints '3.14159'; the 'n' leaves inf and nan as they are.
    if (printed.find_first_of(".en") == std::string::npos)
        printed += ".0";
    return printed;
}

std::string PrintAtom(const resbuf& rb)
{
    switch (rb.restype) {
    // A string with no text prints as "".
    case RTSTR: return PrintText(rb.resval.rstring ? rb.resval.rstring : L"");
    case RTSHORT: return std::to_string(rb.resval.rint);
    case RTLONG: return std::to_string(rb.resval.rlong);
    case RTREAL: return PrintReal(rb.resval.rreal);
    case RTT: return "T";
    case RTNIL: return "nil";
    default: break;
    }
    // Other text types print as a dotted pair of the type number and the quoted text; any other
    // type prints as nil.
    if (acutIsTextType(rb.restype)) {
        std::string pair = "(";
        pair += std::to_string(rb.restype);
        pair += " . ";
        pair += PrintText(rb.resval.rstring);
        return pair + ")";
    }
    return "nil";
}

}  // namespace

std::optional<std::vector<LispAtom>> ReadLispList(std::string_view line, std::string& error)
{
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    // Only one flat list is accepted. A nested list, an unclosed list or string, or anything after
    // the closing parenthesis is an error.
    if (i == line.size() || line[i] != '(') {
        error = "bad input: " + std::string(line);
        return std::nullopt;
    }
    std::vector<LispAtom> atoms;
    for (++i;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size()) {
            error = "malformed list on input";
            return std::nullopt;
        }
        if (line[i] == ')')
            break;
        if (line[i] == '(') {
            error = "bad argument type: a list";
            return std::nullopt;
        }
        if (line[i] == '"') {
            std::string text;
            if (!ReadText(line, i, text)) {
                error = "malformed string on input";
                return std::nullopt;
            }
            atoms.push_back({LispAtom::Kind::Text, WideFromUtf8(text)});
            continue;
        }
        std::size_t end = i;
        // A word ends at a blank, a parenthesis or a quote, so (f"a") gives the symbol f and a
        // text.
        while (end < line.size() && !IsBlank(line[end]) && line[end] != ')' && line[end] != '(' && line[end] != '"')
            ++end;
        atoms.push_back(Word(line.substr(i, end - i)));
        i = end;
    }
    for (++i; i < line.size(); ++i)
        if (!IsBlank(line[i])) {
            error = "extra input after the list: " + std::string(line.substr(i));
            return std::nullopt;
        }
    // An empty list () is reported as bad function nil; a list must start with a symbol.
    if (atoms.empty() || atoms[0].kind != LispAtom::Kind::Symbol) {
        error = "bad function: " + (atoms.empty() ? std::string("nil") : std::string(line));
        return std::nullopt;
    }
    return atoms;
}

std::optional<resbuf*> ArgumentList(const std::vector<LispAtom>& atoms, std::size_t from, std::string& error)
{
    ResbufList list;
    resbuf** tail = nullptr;
    for (std::size_t i = from; i < atoms.size(); ++i) {
        const LispAtom& atom = atoms[i];
        resbuf* rb = nullptr;
        switch (atom.kind) {
        case LispAtom::Kind::Text: rb = NewText(RTSTR, atom.text); break;
        case LispAtom::Kind::Integer:
            // Integers take the smallest type that fits: 5 becomes RTSHORT, 40000 becomes RTLONG,
            // and a value beyond 32 bits becomes a real.
            if (atom.integer >= std::numeric_limits<short>::min() && atom.integer <= std::numeric_limits<short>::max())
                rb = NewShort(static_cast<short>(atom.integer));
            else if (atom.integer >= std::numeric_limits<std::int32_t>::min() &&
                     atom.integer <= std::numeric_limits<std::int32_t>::max())
                rb = NewLong(static_cast<std::int32_t>(atom.integer));
            else
                rb = NewReal(static_cast<double>(atom.integer));
            break;
        case LispAtom::Kind::Real: rb = NewReal(atom.real); break;
        case LispAtom::Kind::Nil: rb = NewResbuf(RTNIL); break;
        case LispAtom::Kind::Symbol:
            error = "bad argument type: symbol " + Utf8FromWide(atom.text);
            return std::nullopt;
        }
        // tail points at the last rbnext, so each new resbuf is linked on without walking the
        // chain. With no arguments the result is a null chain.
        if (!list) {
            list.reset(rb);
        } else {
            *tail = rb;
        }
        tail = &rb->rbnext;
    }
    return list.release();
}

std::string PrintLisp(const resbuf* value)
{
    // A single resbuf prints bare; a chain of several prints in parentheses, separated by spaces.
    if (!value)
        return "nil";
    if (!value->rbnext)
        return PrintAtom(*value);
    std::string printed = "(";
    for (const resbuf* rb = value; rb; rb = rb->rbnext) {
        if (rb != value)
            printed += ' ';
        printed += PrintAtom(*rb);
    }
    return printed + ")";
}

std::wstring WideFromUtf8(std::string_view text)
{
    return mfc::ToQt(text).toStdWString();
}

std::string Utf8FromWide(std::wstring_view text)
{
    return mfc::FromQt(mfc::FromWide(text));
}

}  // namespace acad
