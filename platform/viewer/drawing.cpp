#include "platform/viewer/drawing.h"

#include <algorithm>
#include <cmath>

namespace viewer {
namespace {

// Coordinates beyond this are garbage; held there, they keep every later
// sum finite.
constexpr double kFarthest = 1e12;
// Origins lie on a grid of this many drawing units; an offset of at most
// kNear keeps in a float to a quarter of a millimetre (metres: 2^12 m with
// 24 bits), so a path reaching farther from its origin keeps its vertices whole.
constexpr double kTile = 2048;
constexpr double kNear = 4096;
// A text's box, in text heights: a character's width (capitals are painted
// some 0.8 wide, small letters less), and the descenders below the base line.
constexpr double kCharWidth = 0.85;
constexpr double kDescent = 0.3;

double Sane(double value)
{
    return std::isfinite(value) ? std::clamp(value, -kFarthest, kFarthest) : 0.0;
}

float Down(double value)
{
    const auto f = static_cast<float>(value);
    return f > value ? std::nextafter(f, -INFINITY) : f;
}

float Up(double value)
{
    const auto f = static_cast<float>(value);
    return f < value ? std::nextafter(f, INFINITY) : f;
}

std::size_t Characters(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void Bounds::Add(double x, double y)
{
    if (empty) {
        *this = {x, y, x, y, false};
        return;
    }
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

void Drawing::Reserve(std::size_t fileBytes)
{
    // A vertex takes two lines of some 12 bytes; a sheet has a path and a
    // label for every 250 bytes or so, and some 5 bytes of text a label.
    vertices_.reserve(fileBytes / 30);
    paths_.reserve(fileBytes / 200);
    labels_.reserve(fileBytes / 200);
    texts_.reserve(fileBytes / 40);
}

std::uint32_t Drawing::OriginOf(double x, double y)
{
    const auto column = static_cast<std::int32_t>(std::lround(x / kTile));
    const auto row = static_cast<std::int32_t>(std::lround(y / kTile));
    const std::uint64_t tile =
        (std::uint64_t{static_cast<std::uint32_t>(column)} << 32) | static_cast<std::uint32_t>(row);
    if (!lastTile_ || lastTile_->first != tile) {
        const auto [at, added] = tiles_.try_emplace(tile, static_cast<std::uint32_t>(origins_.size()));
        if (added)
            origins_.push_back({column * kTile, row * kTile});
        lastTile_.emplace(tile, at->second);
    }
    return lastTile_->second;
}

void Drawing::StartPath(Colour colour, PathKind kind)
{
    pending_.clear();
    pendingPath_ = {};
    pendingPath_.colour = colour;
    pendingPath_.kind = kind;
    inPath_ = true;
}

void Drawing::AddVertex(double x, double y)
{
    if (inPath_)
        pending_.push_back({Sane(x), Sane(y)});
}

void Drawing::EndPath()
{
    if (!inPath_ || pending_.empty()) {
        inPath_ = false;
        return;
    }
    Bounds bounds;
    for (const WideVertex& v : pending_)
        bounds.Add(v.x, v.y);
    KeepPath(bounds);
    inPath_ = false;
}

void Drawing::KeepPath(Bounds bounds)
{
    Path path = pendingPath_;
    path.origin = OriginOf((bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2);
    const Origin origin = origins_[path.origin];
    path.count = static_cast<std::uint32_t>(pending_.size());
    path.box = {Down(bounds.minX - origin.x), Down(bounds.minY - origin.y), Up(bounds.maxX - origin.x),
                Up(bounds.maxY - origin.y)};
    path.wide = std::max({origin.x - bounds.minX, bounds.maxX - origin.x, origin.y - bounds.minY,
                          bounds.maxY - origin.y}) > kNear;
    if (path.wide) {
        path.first = static_cast<std::uint32_t>(wideVertices_.size());
        wideVertices_.insert(wideVertices_.end(), pending_.begin(), pending_.end());
    } else {
        path.first = static_cast<std::uint32_t>(vertices_.size());
        for (const WideVertex& v : pending_)
            vertices_.push_back({static_cast<float>(v.x - origin.x), static_cast<float>(v.y - origin.y)});
    }
    paths_.push_back(path);
    for (Bounds* box : {&extent_, &shapes_}) {
        box->Add(bounds.minX, bounds.minY);
        box->Add(bounds.maxX, bounds.maxY);
    }
}

void Drawing::AddLabel(double x, double y, double height, double angle, std::string_view text, Colour colour,
                       Anchor anchor)
{
    x = Sane(x);
    y = Sane(y);
    height = std::fabs(Sane(height));
    angle = Sane(angle);
    anchor = anchor >= 1 && anchor <= 12 ? anchor : kBaseLeft;
    const std::uint32_t at = OriginOf(x, y);
    labels_.push_back({static_cast<float>(x - origins_[at].x), static_cast<float>(y - origins_[at].y),
                       static_cast<float>(height), static_cast<float>(angle), at,
                       static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size()), colour,
                       anchor});
    texts_ += text;
    ExtendByText(x, y, height, angle, text, anchor);
}

// The box the text takes, laid out as the painter lays it out, turned by its angle.
void Drawing::ExtendByText(double x, double y, double height, double angle, std::string_view text, Anchor anchor)
{
    extent_.Add(x, y);
    shapes_.Add(x, y);
    std::size_t lines = 0, widest = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, Characters(text.substr(start, end - start)));
        start = end + 1;
    }
    if (widest == 0 || height == 0)
        return;
    const double step = kLineSpacing * height, below = double(lines - 1) * step + kDescent * height;
    const double width = double(widest) * kCharWidth * height;
    const int column = (anchor - 1) % 3, row = (anchor - 1) / 3;
    // The first line's base line, above the point.
    const double base = row == 0   ? 0
                        : row == 1 ? double(lines - 1) * step / 2 - height / 2
                        : row == 2 ? -height
                                   : below;
    const double left = -width * column / 2, right = left + width, top = base + height, bottom = base - below;
    const double c = std::cos(angle), s = std::sin(angle);
    for (const auto& [u, v] : {std::pair{left, bottom}, {right, bottom}, {right, top}, {left, top}})
        extent_.Add(Sane(x + u * c - v * s), Sane(y + u * s + v * c));
}

void Drawing::AddMarker(double x, double y, MarkerShape shape, Colour colour)
{
    x = Sane(x);
    y = Sane(y);
    const std::uint32_t at = OriginOf(x, y);
    markers_.push_back(
        {static_cast<float>(x - origins_[at].x), static_cast<float>(y - origins_[at].y), at, colour, shape});
    extent_.Add(x, y);
    shapes_.Add(x, y);
}

void Drawing::CountElement()
{
    ++elements_;
    counted_ = {vertices_.size(), wideVertices_.size(), paths_.size(), labels_.size(), markers_.size(),
                texts_.size(), extent_, shapes_};
}

void Drawing::DropUncounted()
{
    inPath_ = false;
    pending_.clear();
    vertices_.resize(counted_.vertices);
    wideVertices_.resize(counted_.wideVertices);
    paths_.resize(counted_.paths);
    labels_.resize(counted_.labels);
    markers_.resize(counted_.markers);
    texts_.resize(counted_.texts);
    extent_ = counted_.extent;
    shapes_ = counted_.shapes;
}

Bounds Drawing::FitExtent() const
{
    const double reach = std::max(shapes_.maxX - shapes_.minX, shapes_.maxY - shapes_.minY);
    if (shapes_.empty || reach == 0)
        return extent_;
    Bounds fit = shapes_;
    fit.Add(std::max(extent_.minX, shapes_.minX - reach), std::max(extent_.minY, shapes_.minY - reach));
    fit.Add(std::min(extent_.maxX, shapes_.maxX + reach), std::min(extent_.maxY, shapes_.maxY + reach));
    return fit;
}

std::size_t Drawing::Bytes() const
{
    // A tile's entry in the map: its key and value, the link to the next and the cached hash.
    constexpr std::size_t kTileEntry = sizeof(std::uint64_t) + sizeof(std::uint32_t) + 2 * sizeof(void*);
    return tiles_.size() * kTileEntry + tiles_.bucket_count() * sizeof(void*) + origins_.size() * sizeof(Origin) +
           pending_.size() * sizeof(WideVertex) + vertices_.size() * sizeof(Vertex) +
           wideVertices_.size() * sizeof(WideVertex) + paths_.size() * sizeof(Path) +
           labels_.size() * sizeof(Label) + markers_.size() * sizeof(Marker) + texts_.size();
}

}  // namespace viewer
