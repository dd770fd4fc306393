#include "platform/viewer/dxf_drawing.h"

#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_featurestyle.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <memory>
#include <vector>

namespace viewer {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

struct Style {
    QRgb colour = kWhite;
    bool hidden = false;          // an invisible attribute, which GDAL gives fully transparent
    const char* text = nullptr;   // a label's text; null for plain geometry
    double height = 0, angle = 0;
    Anchor anchor = kBaseLeft;
};

// GDAL gives colour 7, which CAD shows in contrast to its background, as
// black: on the viewer's dark background it is white.
void TakeColour(const char* text, Style& style)
{
    int r = 0, g = 0, b = 0, a = 0;
    if (!text || !OGRStyleTool::GetRGBFromString(text, r, g, b, a))
        return;
    style.colour = qRgb(r, g, b) == kBlack ? kWhite : qRgb(r, g, b);
    style.hidden = a == 0;
}

// The pen's or the label's colour and the label itself. The tools are read
// in ground units, the drawing's own.
Style FeatureStyle(OGRFeature& feature)
{
    Style style;
    OGRStyleMgr manager;
    if (!manager.InitFromFeature(&feature))
        return style;
    for (int i = 0; i < manager.GetPartCount(); ++i) {
        std::unique_ptr<OGRStyleTool> tool(manager.GetPart(i));
        if (!tool)
            continue;
        tool->SetUnit(OGRSTUGround, 1.0);
        GBool missing = FALSE;
        if (tool->GetType() == OGRSTCPen) {
            TakeColour(static_cast<OGRStylePen&>(*tool).Color(missing), style);
        } else if (tool->GetType() == OGRSTCLabel) {
            auto& label = static_cast<OGRStyleLabel&>(*tool);
            TakeColour(label.ForeColor(missing), style);
            const char* text = label.TextString(missing);
            if (!missing && text)
                style.text = feature.GetFieldIndex("Text") >= 0 ? feature.GetFieldAsString("Text") : text;
            style.height = label.Size(missing);
            style.angle = label.Angle(missing) * M_PI / 180.0;
            const int anchor = label.Anchor(missing);
            style.anchor = missing ? kBaseLeft : static_cast<Anchor>(anchor);
        }
    }
    return style;
}

void Line(const OGRSimpleCurve& curve, QRgb colour, Drawing& drawing)
{
    drawing.StartPath(colour);
    for (const OGRPoint& point : curve)
        drawing.AddVertex(point.getX(), point.getY());
    drawing.EndPath();
}

void Geometry(const OGRGeometry& geometry, const Style& style, Drawing& drawing)
{
    if (geometry.hasCurveGeometry()) {
        const std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
        if (linear && !linear->hasCurveGeometry())
            Geometry(*linear, style, drawing);
        return;
    }
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbPoint: {
        const auto& point = *geometry.toPoint();
        if (style.text)
            drawing.AddLabel(point.getX(), point.getY(), style.height, style.angle, style.text, style.colour,
                             style.anchor);
        else
            drawing.AddMarker(point.getX(), point.getY(), MarkerShape::Cross, style.colour);
        break;
    }
    case wkbLineString: Line(*geometry.toLineString(), style.colour, drawing); break;
    case wkbPolygon:
        for (const OGRLinearRing* ring : *geometry.toPolygon())
            Line(*ring, style.colour, drawing);
        break;
    case wkbMultiPoint:
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection:
        for (const OGRGeometry* part : *geometry.toGeometryCollection())
            Geometry(*part, style, drawing);
        break;
    default: break;
    }
}

// GDAL's reader of text DXF never comes back from a CR followed by a NUL byte
// or by the end of the file; neither belongs in a text DXF, which is refused.
bool StallsGdal(const std::string& path)
{
    VSILFILE* file = VSIFOpenL(path.c_str(), "rb");
    if (!file)
        return false;
    std::vector<char> chunk(1 << 16);
    bool binary = false, stalls = false, endsInCr = false;
    for (bool first = true; !binary && !stalls; first = false) {
        const std::size_t n = VSIFReadL(chunk.data(), 1, chunk.size(), file);
        if (n == 0) {
            stalls = endsInCr;
            break;
        }
        const std::string_view bytes(chunk.data(), n);
        binary = first && bytes.starts_with(kBinaryDxfSentinel);
        stalls = !binary && ((endsInCr && bytes[0] == '\0') ||
                             bytes.find(std::string_view("\r\0", 2)) != std::string_view::npos);
        endsInCr = bytes.back() == '\r';
    }
    VSIFCloseL(file);
    return stalls;
}

}  // namespace

bool ReadDxfDrawing(const std::string& hostPath, Drawing& drawing)
{
    if (StallsGdal(hostPath))
        return false;
    static const bool registered = (GDALAllRegister(), true);
    (void)registered;
    // GDAL's complaints about the file are not the user's: a drawing that
    // cannot be read shows a notice instead.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    const char* const drivers[] = {"DXF", nullptr};
    GDALDatasetUniquePtr dataset(
        GDALDataset::Open(hostPath.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
    if (dataset) {
        for (OGRLayer* layer : dataset->GetLayers()) {
            for (const OGRFeatureUniquePtr& feature : *layer) {
                const OGRGeometry* geometry = feature->GetGeometryRef();
                if (!geometry || geometry->IsEmpty())
                    continue;
                const Style style = FeatureStyle(*feature);
                if (style.hidden)
                    continue;
                Geometry(*geometry, style, drawing);
                drawing.CountElement();
            }
        }
    }
    CPLPopErrorHandler();
    return dataset != nullptr;
}

}  // namespace viewer
