// The entity forms of the DXF conversion: each form's groups written in one place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/win/text_file.h"

namespace quarvex {

// The layer of a polyline and, for LINEA polylines only, its linetype.
struct PolylineStyle {
    std::string_view layer;
    std::string_view linetype;   // empty: the ring form, without group 6
};

// One tag of the label block AREA: its value, tag and flag (group 70).
struct LabelAttribute {
    std::string_view value;
    std::string_view tag;
    std::string_view flag;
};

// Where and how a text or an attribute stands; height and angle in their written forms.
struct TextPlacement {
    std::string_view x, y;
    std::string_view height;
    std::string_view angle;
};

// Writes the ENTITIES section of one drawing. Values from the map file are
// written as they stand: the sheet converter sees that the drawing can hold
// them. Every entity takes the next handle; groups are gathered in a buffer of the writer's own and passed to
// the file in large pieces: drawings of hundreds of MB are written group by
// group, so a group costs little more than its bytes.
class DxfEntityWriter {
public:
    explicit DxfEntityWriter(win::TextFile& out);

    // The section start; handles start again at 42cc.
    void BeginSection();
    // The section end and the final "EOF", which has no line end.
    void EndSection();

    void PolylineStart(PolylineStyle style);
    void Vertex(PolylineStyle style, std::string_view x, std::string_view y);
    void SequenceEnd(PolylineStyle style);   // after a polyline's vertices or a block's attributes

    void AreaBlock(std::string_view layer, std::string_view centroidX, std::string_view centroidY);
    void Attribute(std::string_view layer, TextPlacement at, LabelAttribute attribute);
    void Text(std::string_view layer, TextPlacement at, std::string_view text);
    void Leader(std::string_view fromX, std::string_view fromY, std::string_view toX, std::string_view toY);
    void Symbol(std::string_view layer, std::string_view block, std::string_view x, std::string_view y,
                std::string_view scale, std::string_view angle);

private:
    void Group(std::string_view code, std::string_view value);
    void Start(std::string_view type);   // groups 0 and 5
    void NextHandle();
    void Layer(PolylineStyle style);     // group 8, and 6 when there is a linetype
    void Flush();

    win::TextFile& out_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::array<char, 17> handle_{};   // the next handle as written: lower-case hexadecimal
    std::size_t handleLength_ = 0;
};

}  // namespace quarvex
