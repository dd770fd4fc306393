// What one shapefile conversion adds to the shared run: each of the
// conversions is the same run with its own header rule, coordinate step and
// attribute schema. The defaults are the cadastral conversion's: coordinates
// as read, only MAPPA as a header, no work before the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cadastral/category_table.h"
#include "cadastral/cxf_reader.h"
#include "converter/attribute_schema.h"
#include "converter/batch_ui.h"
#include "converter/shapefile_layers.h"

namespace quarvex {

// What a run keeps of the sheets across records and maps: set only by the
// records that carry them, never cleared between the maps of a run.
struct SheetValues {
    std::string sheetCode;   // the header's code line, every blank removed
    std::string comune, foglio, allegato, sviluppo;
    std::optional<cxf::BorderClass> borderClass;   // of the last classified BORDO
};

// What one record gives its feature's row, before a schema lays it out.
struct FeatureValues {
    Layer layer = Layer::Particelle;
    std::string_view label;       // NUMERO, TESTO, CODICE or CODICEPF; TIPOLIN of a line
    std::string_view altezza;     // the height; LAYER of a line
    std::string_view rotazione;   // the angle; CODICELIN of a line
    double x = 0.0, y = 0.0;      // a point, after the coordinate step
};

class ShapefileConversion {
public:
    virtual ~ShapefileConversion() = default;

    // Which header and backslash forms the map reader takes.
    virtual cxf::ReaderRules Rules() const { return {}; }

    // Before the input list is counted; false ends the run, the user told.
    virtual bool Start(BatchUi&) { return true; }

    // A map file has been opened.
    virtual void BeginMap() {}

    // After a header has set the shared sheet values.
    virtual void OnHeader(cxf::Keyword, const cxf::CxfHeader&, SheetValues&) {}

    // After a border's class is settled, before its rings are read.
    virtual void OnBorder(std::string_view /*code*/, SheetValues&) {}

    // The coordinate step: one pair as read from its two lines, in place.
    virtual void Coordinate(double& /*x*/, double& /*y*/) {}

    virtual const AttributeSchema& Schema() const = 0;

    // The row of one feature in the schema's field order; valid until the next call.
    virtual Row RowOf(const SheetValues& sheet, const FeatureValues& feature) = 0;
};

}  // namespace quarvex
