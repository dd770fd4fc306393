// Feeds any bytes to the drawing viewer as a CXF sheet and as a DXF drawing
// (through GDAL's in-memory files). Whatever the file holds, what is drawn
// must hold together: every path's vertices and every label's text in their
// arrays, every coordinate finite and inside the drawing's extent.
#include <cmath>
#include <cstdint>
#include <string_view>

#include <cpl_vsi.h>

#include "fuzz/require.h"
#include "platform/viewer/cxf_drawing.h"
#include "platform/viewer/dxf_drawing.h"

using fuzz::Require;

namespace {

void RequireInside(const viewer::Box& box, float x, float y)
{
    Require(std::isfinite(x) && std::isfinite(y));
    Require(box.minX <= x && x <= box.maxX && box.minY <= y && y <= box.maxY);
}

void RequireSound(const viewer::Drawing& drawing)
{
    const viewer::Box& extent = drawing.Extent();
    const auto& vertices = drawing.Vertices();
    for (const viewer::Drawing::Vertex& v : vertices)
        RequireInside(extent, v.x, v.y);
    for (const viewer::Path& path : drawing.Paths()) {
        Require(path.count > 0 && path.first <= vertices.size() && path.count <= vertices.size() - path.first);
        for (std::uint32_t i = path.first; i < path.first + path.count; ++i)
            RequireInside(path.box, vertices[i].x, vertices[i].y);
    }
    std::size_t textBytes = 0;
    for (const viewer::Label& label : drawing.Labels()) {
        RequireInside(extent, label.x, label.y);
        Require(std::isfinite(label.height) && std::isfinite(label.angle));
        Require(label.anchor >= 1 && label.anchor <= 12);
        Require(label.first == textBytes);
        textBytes += label.length;
        Require(drawing.Text(label).size() == label.length);
    }
    for (const viewer::Marker& marker : drawing.Markers())
        RequireInside(extent, marker.x, marker.y);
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
        viewer::ReadCxfDrawing(file, drawing);
        RequireSound(drawing);
    }
    {
        constexpr const char* kPath = "/vsimem/drawing.dxf";
        VSILFILE* file = VSIFileFromMemBuffer(kPath, const_cast<GByte*>(data), size, FALSE);
        Require(file != nullptr);
        VSIFCloseL(file);
        viewer::Drawing drawing;
        viewer::ReadDxfDrawing(kPath, drawing);
        VSIUnlink(kPath);
        RequireSound(drawing);
    }
    return 0;
}
