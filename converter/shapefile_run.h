// The run of a shapefile conversion: the listed maps, one set for the run or
// one per map as the user answers, and the messages. Every shapefile
// conversion is this run with its own ShapefileConversion.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "converter/batch_ui.h"
#include "converter/feature_buffers.h"
#include "converter/shapefile_conversion.h"
#include "converter/shapefile_record_loop.h"
#include "converter/shapefile_set.h"
#include "platform/win/text_file.h"

namespace quarvex {

class ShapefileRun {
public:
    ShapefileRun(ShapefileConversion& conversion, BatchUi& ui)
        : conversion_(conversion), ui_(ui), set_(buffers_), loop_(conversion, set_, buffers_, sheet_) {}

    void Run();

private:
    // What became of one listed map: what went wrong, or nothing; whether
    // its features went into the single set; whether it was damaged.
    struct MapResult {
        std::string problem;
        bool inSingleSet = false;
        bool damaged = false;
    };

    void CloseSingleSet(std::vector<MapResult>& results);
    MapResult ConvertMap(const std::string& fileName);
    MapResult ConvertIntoOwnSet(win::TextFile& map, const std::string& fileName);
    // Each says what went wrong, or nothing.
    std::string AskLayout();
    std::string ClaimFolder(const std::string& fileName, const std::string& folderName);

    ShapefileConversion& conversion_;
    BatchUi& ui_;
    FeatureBuffers buffers_;
    ShapefileSet set_;
    SheetValues sheet_;
    ShapefileRecordLoop loop_;
    bool singleSet_ = false;
    std::vector<std::pair<std::string, std::string>> claimedFolders_;   // per-map folder, and its map
};

}  // namespace quarvex
