#include "platform/viewer/cxf_drawing.h"

#include "cadastral/category_table.h"
#include "cadastral/cxf_reader.h"
#include "cadastral/values.h"
#include "platform/viewer/layer_colours.h"
#include "platform/win/code_page.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace viewer {
namespace {

// Vertices read between two looks at the limits.
constexpr std::int64_t kVerticesPerLook = 4096;
// Records read between two looks at the clock, and how long a step reads.
constexpr unsigned kRecordsPerLook = 64;
constexpr std::chrono::milliseconds kStep{20};

// The sheet's text as UTF-8; most is plain ASCII, which is that already.
QByteArray Utf8(std::string_view bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes)
        text += QChar(static_cast<char16_t>(win::FromCodePage(static_cast<unsigned char>(c))));
    return text.toUtf8();
}

}  // namespace

class CxfReading::SheetDrawer {
public:
    SheetDrawer(win::TextFile& file, Drawing& drawing, const ReadLimits& limits)
        : reader_(file, cxf::ReaderRules{.indexMapHeader = true}), drawing_(drawing), limits_(limits)
    {
    }

    std::optional<ReadEnd> DrawRecords(Reading::Clock::time_point until);

private:
    ReadEnd Record(cxf::Keyword keyword);
    std::optional<ReadEnd> AtEnd();
    void Header();
    ReadEnd Bordo();
    void Testo();
    void Simbolo();
    void Fiduciale();
    ReadEnd Polyline(QRgb colour, std::int64_t vertexCount);
    void Label(std::string_view x, std::string_view y, double height, std::string_view angle,
               std::string_view text, QRgb colour);
    // Tenths of a millimetre on the printed map as metres on the ground.
    double GroundHeight(std::string_view tenthsOfMm) const { return cxf::ParseDecimal(tenthsOfMm) / 10.0 * scale_; }

    cxf::CxfReader reader_;
    Drawing& drawing_;
    ReadLimits limits_;
    std::string sheetCode_;
    double scale_ = 1.0;   // the header's denominator / 1000
    cxf::BorderClass borderClass_ = cxf::BorderClass::Particelle;   // taken by a BORDO without a code
    // The record drawn last, counted once the next line shows that it was
    // read whole: the file's last value may have been cut short.
    bool uncounted_ = false;
};

std::optional<ReadEnd> CxfReading::SheetDrawer::DrawRecords(Reading::Clock::time_point until)
{
    for (unsigned records = 1;; ++records) {
        const cxf::Keyword keyword = reader_.Next();
        if (keyword == cxf::Keyword::End)
            return AtEnd();
        // Its keyword line came after the record before: that one is whole.
        if (std::exchange(uncounted_, false))
            drawing_.CountElement();
        if (reader_.Truncated())
            return ReadEnd::Cut;
        if (limits_.Reached(drawing_))
            return ReadEnd::TooLarge;
        const ReadEnd end = Record(keyword);
        if (end != ReadEnd::Whole) {
            drawing_.DropUncounted();
            return end;
        }
        if (records % kRecordsPerLook == 0 && Reading::Clock::now() >= until)
            return std::nullopt;
    }
}

// Without its EOF line the sheet is cut, wherever the cut fell; the record
// the file ended in or after may be cut, and is not drawn.
std::optional<ReadEnd> CxfReading::SheetDrawer::AtEnd()
{
    if (!reader_.EndLineSeen()) {
        drawing_.DropUncounted();
        return ReadEnd::Cut;
    }
    if (std::exchange(uncounted_, false))
        drawing_.CountElement();
    return ReadEnd::Whole;
}

ReadEnd CxfReading::SheetDrawer::Record(cxf::Keyword keyword)
{
    ReadEnd end = ReadEnd::Whole;
    switch (keyword) {
    case cxf::Keyword::Mappa:
    case cxf::Keyword::QuadroUnione: Header(); return end;
    case cxf::Keyword::Bordo: end = Bordo(); break;
    case cxf::Keyword::Testo: Testo(); break;
    case cxf::Keyword::Simbolo: Simbolo(); break;
    case cxf::Keyword::Fiduciale: Fiduciale(); break;
    case cxf::Keyword::Linea:
        end = Polyline(LayerColour(cxf::LineaStyleOf(cxf::ParseInteger(reader_.Linea().code)).layer),
                       reader_.Linea().vertexCount);
        break;
    case cxf::Keyword::End: break;
    }
    uncounted_ = end == ReadEnd::Whole;
    return end;
}

void CxfReading::SheetDrawer::Header()
{
    sheetCode_ = reader_.Header().sheetCode;
    scale_ = cxf::ParseDecimal(reader_.Header().scale) / 1000.0;
}

ReadEnd CxfReading::SheetDrawer::Bordo()
{
    const cxf::CxfBordo& bordo = reader_.Bordo();
    if (!bordo.code.empty())
        borderClass_ = cxf::ClassifyBorder(bordo.code, sheetCode_);
    const cxf::BorderCategory& category = cxf::CategoryOf(borderClass_);
    const QRgb ring = LayerColour(category.dxfRingLayer);
    ReadEnd end = Polyline(ring, cxf::OuterRingSize(bordo));
    for (std::size_t i = 0; i < bordo.islandSizes.size() && end == ReadEnd::Whole; ++i)
        end = Polyline(ring, bordo.islandSizes[i]);
    if (end == ReadEnd::Whole)
        Label(bordo.textX, bordo.textY, GroundHeight(bordo.height), bordo.angle, bordo.code,
              LayerColour(category.dxfLabelLayer));
    return end;
}

void CxfReading::SheetDrawer::Testo()
{
    const cxf::CxfTesto& testo = reader_.Testo();
    Label(testo.x, testo.y, GroundHeight(testo.height), testo.angle, testo.text,
          LayerColour(testo.backslash ? "T_CONFINE" : "T_SIMBOLI"));
}

void CxfReading::SheetDrawer::Simbolo()
{
    const cxf::CxfSimbolo& simbolo = reader_.Simbolo();
    const std::int64_t code = cxf::ParseInteger(simbolo.code);
    // Symbols 1 and 3 of the plain form are the sheet's parameter marks.
    const bool parameter = !simbolo.backslash && (code == 1 || code == 3);
    drawing_.AddMarker(cxf::ParseDecimal(simbolo.x), cxf::ParseDecimal(simbolo.y), MarkerShape::Cross,
                       LayerColour(parameter ? "G_PARAMETRI" : "G_SIMBOLI"));
}

void CxfReading::SheetDrawer::Fiduciale()
{
    const cxf::CxfFiduciale& fiduciale = reader_.Fiduciale();
    const QRgb colour = LayerColour("FIDUCIALI");
    drawing_.AddMarker(cxf::ParseDecimal(fiduciale.x), cxf::ParseDecimal(fiduciale.y), MarkerShape::CircledCross,
                       colour);
    Label(fiduciale.labelX, fiduciale.labelY, 2.5 * scale_, "0", fiduciale.number, colour);
}

// A path of the vertices the file holds, read a piece at a time between
// looks at the limits; Cut when the file ended first.
ReadEnd CxfReading::SheetDrawer::Polyline(QRgb colour, std::int64_t vertexCount)
{
    drawing_.StartPath(colour);
    const auto add = [this](std::string_view x, std::string_view y) {
        drawing_.AddVertex(cxf::ParseDecimal(x), cxf::ParseDecimal(y));
    };
    for (std::int64_t left = vertexCount; left > 0; left -= kVerticesPerLook) {
        if (!reader_.ReadVertices(std::min(left, kVerticesPerLook), add))
            return ReadEnd::Cut;
        if (left > kVerticesPerLook && limits_.Reached(drawing_))
            return ReadEnd::TooLarge;
    }
    drawing_.EndPath();
    return ReadEnd::Whole;
}

void CxfReading::SheetDrawer::Label(std::string_view x, std::string_view y, double height, std::string_view angle,
                                    std::string_view text, QRgb colour)
{
    const QByteArray utf8 = Utf8(text);
    drawing_.AddLabel(cxf::ParseDecimal(x), cxf::ParseDecimal(y), height, cxf::ParseDecimal(angle),
                      std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size())), colour);
}

CxfReading::CxfReading(win::TextFile& file, Drawing& drawing, const ReadLimits& limits)
    : sheet_(std::make_unique<SheetDrawer>(file, drawing, limits))
{
}

CxfReading::~CxfReading() = default;

std::optional<ReadEnd> CxfReading::Step()
{
    return sheet_->DrawRecords(Clock::now() + kStep);
}

ReadEnd ReadCxfDrawing(win::TextFile& file, Drawing& drawing, const ReadLimits& limits)
{
    CxfReading reading(file, drawing, limits);
    std::optional<ReadEnd> end;
    while (!(end = reading.Step())) {
    }
    return *end;
}

}  // namespace viewer
