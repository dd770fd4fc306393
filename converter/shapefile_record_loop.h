// The record loop shared by every shapefile conversion: each CXF record of a
// map becomes one feature of the set.
#pragma once

#include <string>

#include "cadastral/cxf_reader.h"
#include "converter/feature_buffers.h"
#include "converter/shapefile_conversion.h"
#include "converter/shapefile_set.h"
#include "platform/win/text_file.h"

namespace quarvex {

struct MapOutcome {
    bool truncated = false;     // the file ended inside a record, which was not written
    bool writeFailed = false;   // a feature could not be written
    bool notFinite = false;     // a feature with a point that is no finite number was not written
};

class ShapefileRecordLoop {
public:
    ShapefileRecordLoop(ShapefileConversion& conversion, ShapefileSet& set, FeatureBuffers& buffers,
                        SheetValues& sheet)
        : conversion_(conversion), set_(set), buffers_(buffers), sheet_(sheet) {}

    MapOutcome Convert(win::TextFile& map);

private:
    bool Record(cxf::Keyword keyword, cxf::CxfReader& reader);
    void Header(cxf::Keyword keyword, const cxf::CxfHeader& header);
    bool Border(cxf::CxfReader& reader);
    void SettleClass(const std::string& code);
    bool Line(cxf::CxfReader& reader);
    void Point(const std::string& x, const std::string& y, FeatureValues values);
    enum class Vertices { Read, NotFinite, FileEnded };
    Vertices ReadVertices(cxf::CxfReader& reader, int count);
    bool Place(double& x, double& y);
    void Check(bool written);

    ShapefileConversion& conversion_;
    ShapefileSet& set_;
    FeatureBuffers& buffers_;
    SheetValues& sheet_;
    MapOutcome outcome_;
};

}  // namespace quarvex
