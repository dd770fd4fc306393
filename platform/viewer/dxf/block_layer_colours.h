// The colour of a block's entities drawn in their layer's colour (BYLAYER)
// on a layer of their own: GDAL takes the inserting entity's layer's instead,
// right only for entities on layer 0. Each such entity is given its layer's
// colour outright, as a patch of the drawing's bytes.
#pragma once

#include "platform/viewer/dxf/dxf_pairs.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace viewer::dxf {

// Bytes of the drawing put in the place of others.
struct Replacement {
    std::size_t start = 0, end = 0;
    std::string text;
};

class BlockLayerColours {
public:
    // Every pair of the TABLES and BLOCKS sections, in file order.
    void Take(std::string_view section, const DxfPair& pair);
    // In file order.
    std::vector<Replacement> Patches() { return std::move(patches_); }

private:
    struct LayerColour {
        std::string_view index, trueColour;
    };
    struct Entity {
        std::string_view layer;
        std::size_t layerEnd = 0;   // past its layer pair
        DxfPair colour;             // its colour pair, if it has one
        bool own = false;           // a colour of its own
    };

    void Layer(const DxfPair& pair);
    void BlockEntity(const DxfPair& pair);
    void EndEntity();

    std::string_view record_;   // the table record or entity the pairs belong to
    std::string layerName_;
    LayerColour layerColour_;
    std::map<std::string, LayerColour> layers_;   // by upper-case name
    Entity entity_;
    std::vector<Replacement> patches_;
};

}  // namespace viewer::dxf
