#include "platform/viewer/cxf_drawing.h"

#include "cadastral/category_table.h"
#include "cadastral/cxf_reader.h"
#include "cadastral/values.h"
#include "platform/viewer/layer_colours.h"
#include "platform/win/code_page.h"

#include <QString>

#include <algorithm>

namespace viewer {
namespace {

// Vertices read between two looks at the limits.
constexpr std::int64_t kVerticesPerLook = 4096;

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

class SheetDrawer {
public:
    SheetDrawer(win::TextFile& file, Drawing& drawing, const ReadLimits& limits)
        : reader_(file, cxf::ReaderRules{.indexMapHeader = true}), drawing_(drawing), limits_(limits)
    {
    }

    ReadEnd DrawRecords();

private:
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
    const ReadLimits& limits_;
    std::string sheetCode_;
    double scale_ = 1.0;   // the header's denominator / 1000
    cxf::BorderClass borderClass_ = cxf::BorderClass::Particelle;   // taken by a BORDO without a code
};

ReadEnd SheetDrawer::DrawRecords()
{
    for (cxf::Keyword keyword = reader_.Next(); keyword != cxf::Keyword::End; keyword = reader_.Next()) {
        if (reader_.Truncated())
            return ReadEnd::Cut;
        if (limits_.Reached(drawing_))
            return ReadEnd::TooLarge;
        ReadEnd end = ReadEnd::Whole;
        switch (keyword) {
        case cxf::Keyword::Mappa:
        case cxf::Keyword::QuadroUnione: Header(); continue;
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
        if (end != ReadEnd::Whole) {
            drawing_.DropUncounted();
            return end;
        }
        drawing_.CountElement();
    }
    return ReadEnd::Whole;
}

void SheetDrawer::Header()
{
    sheetCode_ = reader_.Header().sheetCode;
    scale_ = cxf::ParseDecimal(reader_.Header().scale) / 1000.0;
}

ReadEnd SheetDrawer::Bordo()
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

void SheetDrawer::Testo()
{
    const cxf::CxfTesto& testo = reader_.Testo();
    Label(testo.x, testo.y, GroundHeight(testo.height), testo.angle, testo.text,
          LayerColour(testo.backslash ? "T_CONFINE" : "T_SIMBOLI"));
}

void SheetDrawer::Simbolo()
{
    const cxf::CxfSimbolo& simbolo = reader_.Simbolo();
    const std::int64_t code = cxf::ParseInteger(simbolo.code);
    // Symbols 1 and 3 of the plain form are the sheet's parameter marks.
    const bool parameter = !simbolo.backslash && (code == 1 || code == 3);
    drawing_.AddMarker(cxf::ParseDecimal(simbolo.x), cxf::ParseDecimal(simbolo.y), MarkerShape::Cross,
                       LayerColour(parameter ? "G_PARAMETRI" : "G_SIMBOLI"));
}

void SheetDrawer::Fiduciale()
{
    const cxf::CxfFiduciale& fiduciale = reader_.Fiduciale();
    const QRgb colour = LayerColour("FIDUCIALI");
    drawing_.AddMarker(cxf::ParseDecimal(fiduciale.x), cxf::ParseDecimal(fiduciale.y), MarkerShape::CircledCross,
                       colour);
    Label(fiduciale.labelX, fiduciale.labelY, 2.5 * scale_, "0", fiduciale.number, colour);
}

// A path of the vertices the file holds, read a piece at a time between
// looks at the limits; Cut when the file ended first.
ReadEnd SheetDrawer::Polyline(QRgb colour, std::int64_t vertexCount)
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

void SheetDrawer::Label(std::string_view x, std::string_view y, double height, std::string_view angle,
                        std::string_view text, QRgb colour)
{
    const QByteArray utf8 = Utf8(text);
    drawing_.AddLabel(cxf::ParseDecimal(x), cxf::ParseDecimal(y), height, cxf::ParseDecimal(angle),
                      std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size())), colour);
}

}  // namespace

ReadEnd ReadCxfDrawing(win::TextFile& file, Drawing& drawing, const ReadLimits& limits)
{
    return SheetDrawer(file, drawing, limits).DrawRecords();
}

}  // namespace viewer
