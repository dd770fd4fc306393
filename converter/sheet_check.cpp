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

// Every value line the record gave: those the reader looked through, then
// the coordinates of its fixed lines, also those that only a drawing uses,
// so that every conversion refuses the same sheets.
void SheetCheck::Record(cxf::Keyword keyword, const cxf::CxfReader& reader)
{
    Stray(reader.StrayByteFound());
    switch (keyword) {
    case cxf::Keyword::Bordo: {
        const cxf::CxfBordo& b = reader.Bordo();
        Coordinates({b.textX, b.textY, b.centroidX, b.centroidY});
        break;
    }
    case cxf::Keyword::Testo: Coordinates({reader.Testo().x, reader.Testo().y}); break;
    case cxf::Keyword::Simbolo: Coordinates({reader.Simbolo().x, reader.Simbolo().y}); break;
    case cxf::Keyword::Fiduciale: {
        const cxf::CxfFiduciale& f = reader.Fiduciale();
        Coordinates({f.x, f.y, f.labelX, f.labelY});
        break;
    }
    default: break;
    }
}

void SheetCheck::Coordinates(std::initializer_list<std::string_view> coordinates)
{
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

void SheetCheck::Stray(cxf::StrayByte stray)
{
    switch (stray) {
    case cxf::StrayByte::CarriageReturn: Note(SheetFault::LineEnd); break;
    case cxf::StrayByte::Nul: Note(SheetFault::Nul); break;
    case cxf::StrayByte::None: break;
    }
}

// Past the quick test: the full one, and what a value that is no number holds.
void SheetCheck::OtherCoordinate(std::string_view value)
{
    switch (ClassifyCoordinate(value)) {
    case CoordinateText::Number: return;
    case CoordinateText::OutOfRange: Note(SheetFault::OutOfRange); return;
    case CoordinateText::NotANumber: break;
    }
    Stray(cxf::FindStrayByte(value));
    Note(SheetFault::NotANumber);
}

}  // namespace quarvex
