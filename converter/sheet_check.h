// Whether a sheet can go into an output at all: every conversion refuses the
// same sheets, for the same reasons, through this one check.
#pragma once

#include <initializer_list>
#include <string_view>

#include "cadastral/cxf_reader.h"
#include "cadastral/values.h"
#include "converter/coordinate_text.h"

namespace quarvex {

// What keeps a sheet from every output: the reader's faults, and values that
// no output can hold as they stand.
enum class SheetFault {
    None,
    Truncated,        // the file ended inside a record, or has no EOF line
    LongLine,         // a line longer than a piece shifted a record
    LineEnd,          // a CR inside a value would split its line
    Nul,              // a NUL byte inside a value
    NotANumber,       // a coordinate that is no number
    OutOfRange,       // a coordinate beyond what a double holds
};

// Why a sheet with this fault was not converted, as the closing message names it.
std::string_view FaultReason(SheetFault fault);

// Checks each value once, where its record gives it, and keeps the sheet's
// first fault: one check a sheet.
class SheetCheck {
public:
    // Reads the sheet's records to the end of the file, each checked and
    // then handed to convert(keyword) unless the file ended inside it, and
    // converts nothing after the record that shows the sheet's first fault.
    // Returns that fault, or Truncated for a sheet that was cut, wherever the
    // cut fell; None for a sheet read whole, to its EOF line.
    template <typename Convert>
    SheetFault Records(cxf::CxfReader& reader, Convert&& convert)
    {
        for (cxf::Keyword keyword = reader.Next(); keyword != cxf::Keyword::End; keyword = reader.Next()) {
            Record(keyword, reader);
            if (!reader.Truncated())
                convert(keyword);
            if (const SheetFault fault = Fault(reader); fault != SheetFault::None)
                return Cut(reader) ? SheetFault::Truncated : fault;
        }
        return Cut(reader) ? SheetFault::Truncated : SheetFault::None;
    }

    // One vertex line, as the converter copies it.
    void Coordinate(std::string_view value)
    {
        if (!IsPlainDecimal(value))
            OtherCoordinate(value);
    }

    // One vertex line, as the converter reads it: its number, checked in
    // the same pass that reads nearly every one.
    double Number(std::string_view value)
    {
        double number;
        if (cxf::ParsePlainDecimal(value, number))
            return number;
        OtherCoordinate(value);
        return cxf::ParseFloating(value);
    }

private:
    void Record(cxf::Keyword keyword, const cxf::CxfReader& reader);
    // The reader's faults of the record just read first, then the values'.
    SheetFault Fault(const cxf::CxfReader& reader) const;
    // Reads on to the end of the file: whether it ends inside a record or
    // without the EOF line.
    static bool Cut(cxf::CxfReader& reader);
    void Coordinates(std::initializer_list<std::string_view> coordinates);
    // A CR would split its line in a drawing, and a NUL ends a text for many
    // readers, shapelib among them.
    void Stray(cxf::StrayByte stray);
    void OtherCoordinate(std::string_view value);
    void Note(SheetFault fault);

    SheetFault fault_ = SheetFault::None;
};

}  // namespace quarvex
