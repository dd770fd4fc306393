#include "platform/viewer/dxf/dxf_features.h"

#include "platform/viewer/dxf/dxf_text.h"

#include <gdal_priv.h>
#include <ogr_featurestyle.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <memory>
#include <string>

namespace viewer::dxf {
namespace {

constexpr Colour kWhite = 0xFFFFFFFF;
constexpr Colour kBlack = 0xFF000000;

struct Style {
    Colour colour = kWhite;
    bool hidden = false;                 // an invisible attribute, which GDAL gives fully transparent
    PathKind fill = PathKind::Line;      // Fill or Hatch for a brush
    bool label = false;
    std::string text;                    // a label's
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
    const Colour colour = 0xFF000000u | (Colour(r) << 16) | (Colour(g) << 8) | Colour(b);
    style.colour = colour == kBlack ? kWhite : colour;
    style.hidden = a == 0;
}

std::string Field(OGRFeature& feature, const char* name)
{
    return feature.GetFieldIndex(name) >= 0 ? feature.GetFieldAsString(name) : "";
}

// A hatch of a pattern is filled with one; a solid hatch and a SOLID are filled whole.
PathKind FillOf(OGRFeature& feature)
{
    const bool patterned =
        Field(feature, "SubClasses").find("AcDbHatch") != std::string::npos && Field(feature, "Text") != "SOLID";
    return patterned ? PathKind::Hatch : PathKind::Fill;
}

// The code page's characters first: an escape may name one of the bytes
// that Latin-1 and the code page read differently.
void TakeLabel(OGRFeature& feature, OGRStyleLabel& label, bool windows1252, Style& style)
{
    GBool missing = FALSE;
    TakeColour(label.ForeColor(missing), style);
    const char* text = label.TextString(missing);
    if (!missing && text) {
        style.label = true;
        style.text = feature.GetFieldIndex("Text") >= 0 ? feature.GetFieldAsString("Text") : text;
        if (windows1252)
            style.text = WithWindowsCharacters(style.text);
        // GDAL has read a multiline text's escapes already.
        if (Field(feature, "SubClasses").find("AcDbMText") == std::string::npos)
            style.text = Unescaped(style.text);
    }
    style.height = label.Size(missing);
    style.angle = label.Angle(missing) * M_PI / 180.0;
    const int anchor = label.Anchor(missing);
    style.anchor = missing ? kBaseLeft : static_cast<Anchor>(anchor);
}

// The pen's, brush's or label's colour and the label itself. The tools are
// read in ground units, the drawing's own.
Style FeatureStyle(OGRFeature& feature, bool windows1252)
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
        switch (tool->GetType()) {
        case OGRSTCPen: TakeColour(static_cast<OGRStylePen&>(*tool).Color(missing), style); break;
        case OGRSTCBrush:
            TakeColour(static_cast<OGRStyleBrush&>(*tool).ForeColor(missing), style);
            style.fill = FillOf(feature);
            break;
        case OGRSTCLabel: TakeLabel(feature, static_cast<OGRStyleLabel&>(*tool), windows1252, style); break;
        default: break;
        }
    }
    return style;
}

void Line(const OGRSimpleCurve& curve, Colour colour, PathKind kind, DrawingSink& sink)
{
    sink.StartPath(colour, kind);
    for (const OGRPoint& point : curve)
        sink.AddVertex(point.getX(), point.getY());
    sink.EndPath();
}

void Geometry(const OGRGeometry& geometry, const Style& style, DrawingSink& sink)
{
    if (geometry.hasCurveGeometry()) {
        const std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
        if (linear && !linear->hasCurveGeometry())
            Geometry(*linear, style, sink);
        return;
    }
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbPoint: {
        const auto& point = *geometry.toPoint();
        if (style.label)
            sink.AddLabel(point.getX(), point.getY(), style.height, style.angle, style.text, style.colour,
                          style.anchor);
        else
            sink.AddMarker(point.getX(), point.getY(), MarkerShape::Cross, style.colour);
        break;
    }
    case wkbLineString: Line(*geometry.toLineString(), style.colour, PathKind::Line, sink); break;
    case wkbPolygon: {
        PathKind kind = style.fill;
        for (const OGRLinearRing* ring : *geometry.toPolygon()) {
            Line(*ring, style.colour, kind, sink);
            if (kind != PathKind::Line)
                kind = PathKind::Hole;
        }
        break;
    }
    case wkbMultiPoint:
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection:
        for (const OGRGeometry* part : *geometry.toGeometryCollection())
            Geometry(*part, style, sink);
        break;
    default: break;
    }
}

}  // namespace

void DrawFeatures(GDALDataset& dataset, bool windows1252, DrawingSink& sink)
{
    for (OGRLayer* layer : dataset.GetLayers()) {
        for (const OGRFeatureUniquePtr& feature : *layer) {
            const OGRGeometry* geometry = feature->GetGeometryRef();
            if (!geometry || geometry->IsEmpty())
                continue;
            const Style style = FeatureStyle(*feature, windows1252);
            if (style.hidden)
                continue;
            Geometry(*geometry, style, sink);
            sink.CountElement();
        }
    }
}

}  // namespace viewer::dxf
