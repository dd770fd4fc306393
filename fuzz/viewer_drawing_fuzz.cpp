// Feeds any bytes to the drawing viewer as a CXF sheet and as a DXF drawing
// (the DXF reader's own reading, through GDAL's in-memory files). Whatever the
// file holds, what is drawn must hold together: every path's vertices and
// every label's text in their arrays, every origin there, every coordinate
// finite, inside its path's box and inside the drawing's extent (kept from
// its origin to a quarter of a millimetre).
#include <cmath>
#include <cstdint>
#include <string_view>


#include "fuzz/require.h"
#include "platform/viewer/cxf_drawing.h"
#include "platform/viewer/dxf/dxf_drawing.h"

using fuzz::Require;

namespace {

constexpr double kSlack = 1e-3;

void RequireInside(const viewer::Bounds& box, double x, double y)
{
    Require(std::isfinite(x) && std::isfinite(y));
    Require(box.minX - kSlack <= x && x <= box.maxX + kSlack && box.minY - kSlack <= y && y <= box.maxY + kSlack);
}

void RequireInside(const viewer::Box& box, double x, double y)
{
    Require(box.minX <= x && x <= box.maxX && box.minY <= y && y <= box.maxY);
}

const viewer::Origin& OriginAt(const viewer::Drawing& drawing, std::uint32_t index)
{
    Require(index < drawing.Origins().size());
    return drawing.Origins()[index];
}

void RequireSoundPath(const viewer::Drawing& drawing, const viewer::Path& path)
{
    const viewer::Origin& o = OriginAt(drawing, path.origin);
    const std::size_t size = path.wide ? drawing.WideVertices().size() : drawing.Vertices().size();
    Require(path.count > 0 && path.first <= size && path.count <= size - path.first);
    for (std::uint32_t i = path.first; i < path.first + path.count; ++i) {
        const double x = path.wide ? drawing.WideVertices()[i].x : o.x + drawing.Vertices()[i].x;
        const double y = path.wide ? drawing.WideVertices()[i].y : o.y + drawing.Vertices()[i].y;
        RequireInside(drawing.Extent(), x, y);
        RequireInside(path.box, x - o.x, y - o.y);
    }
}

void RequireSound(const viewer::Drawing& drawing)
{
    Require(drawing.Empty() || !drawing.Extent().empty);
    for (const viewer::Path& path : drawing.Paths())
        RequireSoundPath(drawing, path);
    std::size_t textBytes = 0;
    for (const viewer::Label& label : drawing.Labels()) {
        const viewer::Origin& o = OriginAt(drawing, label.origin);
        RequireInside(drawing.Extent(), o.x + label.x, o.y + label.y);
        Require(std::isfinite(label.height) && std::isfinite(label.angle));
        Require(label.anchor >= 1 && label.anchor <= 12);
        Require(label.first == textBytes);
        textBytes += label.length;
        Require(drawing.Text(label).size() == label.length);
    }
    for (const viewer::Marker& marker : drawing.Markers()) {
        const viewer::Origin& o = OriginAt(drawing, marker.origin);
        RequireInside(drawing.Extent(), o.x + marker.x, o.y + marker.y);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        win::TextFile file;
        file.OpenBytes(bytes);
        viewer::Drawing drawing;
        drawing.Reserve(size);
        viewer::ReadCxfDrawing(file, drawing, viewer::ReadLimits::ForFile(size));
        RequireSound(drawing);
    }
    {
        viewer::Drawing drawing;
        viewer::dxf::ReadDxfDrawing(bytes, drawing);
        drawing.DropUncounted();
        RequireSound(drawing);
    }
    return 0;
}
