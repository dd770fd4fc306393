#include "platform/viewer/dxf/dxf_patch.h"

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
    Put(out, code, std::string_view(text, ec == std::errc() ? static_cast<std::size_t>(end - text) : 0));
}

void PutPolyline(std::string& out, const FitPointSpline& spline)
{
    const std::vector<Point> curve = CurveThrough(spline.points);
    Put(out, 0, "LWPOLYLINE");
    for (std::string_view pair : spline.generic)
        out += pair;
    Put(out, 100, "AcDbPolyline");
    Put(out, 90, std::to_string(curve.size()));
    Put(out, 70, "0");
    for (const Point& p : curve) {
        Put(out, 10, p.x);
        Put(out, 20, p.y);
    }
}

}  // namespace

std::string PatchedDxf(std::string_view bytes, const std::vector<FitPointSpline>& splines)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    for (const FitPointSpline& spline : splines) {
        out += bytes.substr(at, spline.start - at);
        PutPolyline(out, spline);
        at = spline.end;
    }
    out += bytes.substr(at);
    return out;
}

}  // namespace viewer::dxf
