// The record loop shared by every shapefile conversion: each CXF record of a
// map becomes one feature of the set.
#pragma once

#include <string>

#include "cadastral/cxf_reader.h"
#include "converter/feature_buffers.h"
#include "converter/shapefile_conversion.h"
#include "converter/shapefile_set.h"
#include "converter/sheet_check.h"
#include "platform/win/text_file.h"

namespace quarvex {

struct MapOutcome {
    SheetFault fault = SheetFault::None;   // the map is damaged: none of it may stay in the set
    bool writeFailed = false;   // a feature could not be written
    bool notFinite = false;     // a feature with a point that is no finite number was not written
};

class ShapefileRecordLoop {
public:
    ShapefileRecordLoop(ShapefileConversion& conversion, ShapefileSet& set, FeatureBuffers& buffers,
                        SheetValues& sheet)
        : conversion_(conversion), set_(set), buffers_(buffers), sheet_(sheet) {}

    // Every record of the map into the set, to the end of the file or to the
    // map's first fault. A damaged map leaves the sheet values as they were,
    // so that the next map takes nothing from it; what it wrote into the set
    // is the caller's to take back.
    MapOutcome Convert(win::TextFile& map);

private:
    void Record(cxf::Keyword keyword, cxf::CxfReader& reader);
    void Header(cxf::Keyword keyword, const cxf::CxfHeader& header);
    void Border(cxf::CxfReader& reader);
    void SettleClass(const std::string& code);
    void Line(cxf::CxfReader& reader);
    void Point(const std::string& x, const std::string& y, FeatureValues values);
    enum class Vertices { Read, NotFinite, FileEnded };
    Vertices ReadVertices(cxf::CxfReader& reader, int count);
    bool Place(double& x, double& y);
    void Check(bool written);

    ShapefileConversion& conversion_;
    ShapefileSet& set_;
    FeatureBuffers& buffers_;
    SheetValues& sheet_;
    SheetCheck check_;
    MapOutcome outcome_;
};

}  // namespace quarvex
