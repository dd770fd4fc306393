// The records of one CXF sheet turned into DXF entities, one record at a time.
#pragma once

#include <string>
#include <string_view>

#include "cadastral/category_table.h"
#include "cadastral/cxf_reader.h"
#include "converter/dxf_entities.h"
#include "converter/sheet_check.h"

namespace quarvex {

// How an area's code is labelled; both, one or neither.
struct DxfFlags {
    bool textLabel = false;        // a TEXT with the code
    bool attributeLabel = false;   // the block AREA with its five attributes
};

// What a run carries from one file to the next: a sheet without a header
// uses the values of the sheet before it.
struct DxfRunState {
    std::string sheetCode;     // blanks removed
    std::string sheetNumber;   // FOGLIO in decimal
    double scale = 1.0;        // the header's denominator / 1000
    cxf::BorderClass borderClass = cxf::BorderClass::Particelle;   // taken by a BORDO with an empty code
};

// The state a run starts from: what the first file's name implies, since a
// sheet's file title is its sheet code; scale 1:1000.
DxfRunState InitialRunState(std::string_view firstFileName);

class DxfSheetConverter {
public:
    DxfSheetConverter(cxf::CxfReader& reader, DxfEntityWriter& out, DxfFlags flags, DxfRunState& state);

    // Every record to the end of the file, or to the first fault of the
    // sheet, which it returns (None for a sheet converted whole, to its EOF
    // line). A record
    // cut short by the end of the file writes nothing beyond the polyline it
    // was in, which is closed.
    SheetFault ConvertRecords();

private:
    void Convert(cxf::Keyword keyword);
    void Header();
    void Bordo();
    bool Rings(const cxf::CxfBordo& bordo, PolylineStyle ring);
    void AreaLabel(const cxf::CxfBordo& bordo, const cxf::BorderCategory& category, TextPlacement at);
    void Testo();
    void Simbolo();
    void Fiduciale();
    void Linea();
    bool Polyline(PolylineStyle style, std::int64_t vertexCount);

    cxf::CxfReader& reader_;
    DxfEntityWriter& out_;
    DxfFlags flags_;
    DxfRunState& state_;
    SheetCheck check_;
};

}  // namespace quarvex
