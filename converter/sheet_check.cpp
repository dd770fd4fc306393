#include "converter/sheet_check.h"

namespace quarvex {

std::string_view FaultReason(SheetFault fault)
{
    switch (fault) {
    case SheetFault::Truncated: return "file CXF troncato";
    case SheetFault::LongLine: return "riga più lunga di 98 caratteri";
    case SheetFault::LineEnd: return "ritorno a capo dentro un valore";
    case SheetFault::Nul: return "carattere NUL dentro un valore";
    case SheetFault::NotANumber: return "coordinata non numerica";
    case SheetFault::OutOfRange: return "coordinata non rappresentabile";
    case SheetFault::None: break;
    }
    return {};
}

void SheetCheck::Record(cxf::Keyword keyword, const cxf::CxfReader& reader)
{
    switch (keyword) {
    case cxf::Keyword::Bordo: {
        const cxf::CxfBordo& b = reader.Bordo();
        Values(b.code, {b.textX, b.textY, b.centroidX, b.centroidY});
        break;
    }
    case cxf::Keyword::Testo: Values(reader.Testo().text, {reader.Testo().x, reader.Testo().y}); break;
    case cxf::Keyword::Simbolo: Values({}, {reader.Simbolo().x, reader.Simbolo().y}); break;
    case cxf::Keyword::Fiduciale: {
        const cxf::CxfFiduciale& f = reader.Fiduciale();
        Values(f.number, {f.x, f.y, f.labelX, f.labelY});
        break;
    }
    default: break;
    }
}

void SheetCheck::Values(std::string_view text, std::initializer_list<std::string_view> coordinates)
{
    Text(text);
    for (const std::string_view coordinate : coordinates)
        Coordinate(coordinate);
}

SheetFault SheetCheck::Fault(const cxf::CxfReader& reader) const
{
    if (reader.Truncated())
        return SheetFault::Truncated;
    if (reader.LongLine())
        return SheetFault::LongLine;
    return fault_;
}

// A cut, wherever it fell, is what a sheet is refused for: a value it left
// short is only its sign.
bool SheetCheck::Cut(cxf::CxfReader& reader)
{
    while (!reader.Truncated() && reader.Next() != cxf::Keyword::End) {
    }
    return reader.Truncated() || !reader.EndLineSeen();
}

void SheetCheck::Note(SheetFault fault)
{
    if (fault_ == SheetFault::None)
        fault_ = fault;
}

// A CR would split its line in a drawing, and a NUL ends a text for many
// readers, shapelib among them.
void SheetCheck::Text(std::string_view value)
{
    if (value.find('\r') != std::string_view::npos)
        Note(SheetFault::LineEnd);
    else if (value.find('\0') != std::string_view::npos)
        Note(SheetFault::Nul);
}

// Past the quick test: the full one, and what a value that is no number holds.
void SheetCheck::OtherCoordinate(std::string_view value)
{
    switch (ClassifyCoordinate(value)) {
    case CoordinateText::Number: return;
    case CoordinateText::OutOfRange: Note(SheetFault::OutOfRange); return;
    case CoordinateText::NotANumber: break;
    }
    Text(value);
    Note(SheetFault::NotANumber);
}

}  // namespace quarvex
