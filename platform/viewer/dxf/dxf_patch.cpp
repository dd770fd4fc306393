/*
 * Builds the text DXF that GDAL is handed. The survey's block-colour replacements and one
 * replacement per fit-point spline are merged into one list, sorted by start offset, and applied
 * in one pass that copies the bytes between them unchanged. Each spline's bytes are replaced by an
 * LWPOLYLINE through the curve CurveThrough computes. Replacements are taken not to overlap.
 */
#include "platform/viewer/dxf/dxf_patch.h"

#include <algorithm>
#include <charconv>

namespace viewer::dxf {
namespace {

void Put(std::string& out, int code, std::string_view value)
{
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

void Put(std::string& out, int code, double value)
{
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // A failed conversion would write an empty value line rather than part of a number.
    Put(out, code, std::string_view(text, ec == std::errc() ? static_cast<std::size_t>(end - text) : 0));
}

std::string Polyline(const FitPointSpline& spline)
{
    std::string out;
    const std::vector<Point> curve = CurveThrough(spline.points);
    Put(out, 0, "LWPOLYLINE");
    // The generic pairs are copied with their own line ends, so the polyline keeps the spline's
    // handle, layer and other attributes.
    for (std::string_view pair : spline.generic)
        out += pair;
    out += spline.colour;   // after its own, which it overrides
    Put(out, 100, "AcDbPolyline");
    Put(out, 90, std::to_string(curve.size()));
    // Flag 0 leaves the polyline open; a closed spline's curve already ends on its first point.
    Put(out, 70, "0");
    for (const Point& p : curve) {
        Put(out, 10, p.x);
        Put(out, 20, p.y);
    }
    return out;
}

}  // namespace

bool NeedsPatch(const Survey& survey)
{
    return !survey.splines.empty() || !survey.blockColours.empty();
}

std::string PatchedDxf(std::string_view bytes, const Survey& survey)
{
    std::vector<Replacement> replacements = survey.blockColours;
    for (const FitPointSpline& spline : survey.splines)
        replacements.push_back({spline.start, spline.end, Polyline(spline)});
    // The sort is stable, so a block colour and a spline that start at the same offset keep their
    // order, block colours first.
    std::stable_sort(replacements.begin(), replacements.end(),
                     [](const Replacement& a, const Replacement& b) { return a.start < b.start; });
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    for (const Replacement& replacement : replacements) {
        out += bytes.substr(at, replacement.start - at);
        out += replacement.text;
        // The replaced bytes up to the replacement's end are skipped.
        at = replacement.end;
    }
    out += bytes.substr(at);
    return out;
}

}  // namespace viewer::dxf
