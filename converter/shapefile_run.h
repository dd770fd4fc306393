// The run of a shapefile conversion: the listed maps, one set for the run or
// one per map as the user answers, and the messages. Every shapefile
// conversion is this run with its own ShapefileConversion.
#pragma once

#include <string>

#include "converter/batch_ui.h"
#include "converter/feature_buffers.h"
#include "converter/shapefile_conversion.h"
#include "converter/shapefile_record_loop.h"
#include "converter/shapefile_set.h"

namespace quarvex {

class ShapefileRun {
public:
    ShapefileRun(ShapefileConversion& conversion, BatchUi& ui)
        : conversion_(conversion), ui_(ui), set_(buffers_), loop_(conversion, set_, buffers_, sheet_) {}

    void Run();

private:
    // Each says what went wrong, or nothing.
    std::string AskLayout();
    std::string ConvertMap(const std::string& fileName);

    ShapefileConversion& conversion_;
    BatchUi& ui_;
    FeatureBuffers buffers_;
    ShapefileSet set_;
    SheetValues sheet_;
    ShapefileRecordLoop loop_;
    bool singleSet_ = false;
};

}  // namespace quarvex
