// Block entities' colours as CAD programs resolve them, where GDAL would not:
// as patches of the drawing's bytes.
//
// GDAL gives a block's entity drawn in its layer's colour (BYLAYER) the
// colour of the inserting entity's layer, right only for entities on layer 0:
// each such entity on a layer of its own is given its layer's colour outright.
//
// An entity on layer 0 takes the layer of the innermost insert above it that
// is not on layer 0. GDAL resolves its colour at the innermost insert, from
// that insert's own layer: through an insert on layer 0 nested in a block it
// would take layer 0's colour for good. Layer 0, when white and shown as it
// nearly always is, is given the colour BYLAYER instead, which GDAL leaves for
// the next insert out to resolve, and draws white where none does.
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
    // The colour pairs that the block entity taken last is to have, given
    // here rather than as a patch: for an entity written anew. Empty when it
    // keeps its own.
    std::string TakeEntityColour();
    // In no particular order.
    std::vector<Replacement> Patches();

private:
    struct Layer {
        DxfPair colour;                 // its colour pair, if it has one
        std::string_view trueColour;
        bool frozen = false;
    };
    struct Entity {
        std::string_view layer;
        std::size_t layerEnd = 0;   // past its layer pair
        DxfPair colour;             // its colour pair, if it has one
        bool own = false;           // a colour of its own
    };

    void TableRecord(const DxfPair& pair);
    void BlockEntity(const DxfPair& pair);
    void EndEntity();
    std::string EntityColour() const;

    std::string_view record_;   // the table record or entity the pairs belong to
    std::string layerName_;
    Layer layer_;                             // the record being read
    std::map<std::string, Layer> layers_;   // by upper-case name
    Entity entity_;
    bool nestedOnLayerZero_ = false;   // an insert on layer 0 inside a block
    std::vector<Replacement> patches_;
};

}  // namespace viewer::dxf
