/*
 * Reads the TABLES and BLOCKS pairs in order, keeping each LAYER record's colour, true colour and
 * frozen flag under its upper-case name. For each block entity it decides, once the next 0 pair
 * ends it, whether the entity should take its layer's colour, and queues byte replacements.
 * record_ is updated after each pair is handled, so a 0 pair closes the record before it. Patches
 * is meant to be called after the last pair.
 */
#include "platform/viewer/dxf/block_layer_colours.h"

#include "cadastral/values.h"

#include <algorithm>

namespace viewer::dxf {
namespace {

// The colour index that means BYLAYER.
constexpr std::string_view kByLayer = "256";

// Layer names match without regard to case.
std::string Key(std::string_view name)
{
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    return key;
}

}  // namespace

void BlockLayerColours::Take(std::string_view section, const DxfPair& pair)
{
    if (section == "TABLES")
        TableRecord(pair);
    else
        BlockEntity(pair);
    if (pair.code == 0)
        record_ = pair.value;
}

void BlockLayerColours::TableRecord(const DxfPair& pair)
{
    // A layer is stored only when the next 0 pair ends its record; a nameless one is dropped, and
    // a repeated name replaces the earlier one.
    if (pair.code == 0 && record_ == "LAYER" && !layerName_.empty())
        layers_[Key(layerName_)] = layer_;
    if (pair.code == 0) {
        layerName_.clear();
        layer_ = {};
    }
    if (record_ != "LAYER")
        return;
    if (pair.code == 2)
        layerName_ = pair.value;
    else if (pair.code == 62)
        layer_.colour = pair;
    else if (pair.code == 420)
        layer_.trueColour = pair.value;
    else if (pair.code == 70)
        layer_.frozen = (cxf::ParseInteger(pair.value) & 1) != 0;
}

void BlockLayerColours::BlockEntity(const DxfPair& pair)
{
    if (pair.code == 0) {
        EndEntity();
        entity_ = {};
        return;
    }
    // Pairs of the BLOCK and ENDBLK records themselves belong to no entity.
    if (record_ == "BLOCK" || record_ == "ENDBLK")
        return;
    if (pair.code == 8) {
        entity_.layer = pair.value;
        entity_.layerEnd = pair.end;
    } else if (pair.code == 62) {
        entity_.colour = pair;
        entity_.own = pair.value != kByLayer;
    } else if (pair.code == 420) {
        entity_.own = true;
    }
}

void BlockLayerColours::EndEntity()
{
    if (record_ == "INSERT" && entity_.layer == "0")
        nestedOnLayerZero_ = true;
    std::string colour = EntityColour();
    if (colour.empty())
        return;
    // In the place of its BYLAYER colour, or after its layer.
    if (entity_.colour.end > 0)
        patches_.push_back({entity_.colour.start, entity_.colour.end, std::move(colour)});
    else
        patches_.push_back({entity_.layerEnd, entity_.layerEnd, std::move(colour)});
}

std::string BlockLayerColours::EntityColour() const
{
    // An entity with its own colour, no layer or layer 0 is left for GDAL to resolve.
    if (entity_.own || entity_.layer.empty() || entity_.layer == "0")
        return {};
    const auto layer = layers_.find(Key(entity_.layer));
    if (layer == layers_.end() || layer->second.colour.value.empty())
        return {};
    // A layer turned off has its colour negative; the entity is drawn as GDAL draws it.
    const std::string_view index = layer->second.colour.value;
    // substr of a bool skips one leading '-': "-3" becomes "3".
    std::string colour = "62\n" + std::string(index.substr(index.starts_with('-'))) + "\n";
    if (!layer->second.trueColour.empty())
        colour += "420\n" + std::string(layer->second.trueColour) + "\n";
    return colour;
}

std::string BlockLayerColours::TakeEntityColour()
{
    std::string colour = EntityColour();
    // Cleared so that the 0 pair ending this entity adds no patch for it as well.
    entity_ = {};
    return colour;
}

std::vector<Replacement> BlockLayerColours::Patches()
{
    const auto zero = layers_.find("0");
    // Only a white layer 0 with no true colour, not frozen, is turned to BYLAYER, and only when an
    // insert on layer 0 was found inside a block.
    if (nestedOnLayerZero_ && zero != layers_.end() && zero->second.colour.value == "7" &&
        zero->second.trueColour.empty() && !zero->second.frozen)
        patches_.push_back({zero->second.colour.start, zero->second.colour.end, "62\n256\n"});
    return std::move(patches_);
}

}  // namespace viewer::dxf
