#include "platform/viewer/cxf_drawing.h"

#include "cadastral/category_table.h"
#include "cadastral/cxf_reader.h"
#include "cadastral/values.h"
#include "platform/viewer/layer_colours.h"

namespace viewer {
namespace {

class SheetDrawer {
public:
    SheetDrawer(win::TextFile& file, Drawing& drawing)
        : reader_(file, cxf::ReaderRules{.indexMapHeader = true}), drawing_(drawing)
    {
    }

    bool DrawRecords();

private:
    void Header();
    bool Bordo();
    void Testo();
    void Simbolo();
    void Fiduciale();
    bool Polyline(QRgb colour, std::int64_t vertexCount);
    void Label(std::string_view x, std::string_view y, double height, std::string_view angle,
               std::string_view text, QRgb colour);
    // Tenths of a millimetre on the printed map as metres on the ground.
    double GroundHeight(std::string_view tenthsOfMm) const { return cxf::ParseDecimal(tenthsOfMm) / 10.0 * scale_; }

    cxf::CxfReader reader_;
    Drawing& drawing_;
    std::string sheetCode_;
    double scale_ = 1.0;   // the header's denominator / 1000
    cxf::BorderClass borderClass_ = cxf::BorderClass::Particelle;   // taken by a BORDO without a code
};

bool SheetDrawer::DrawRecords()
{
    for (cxf::Keyword keyword = reader_.Next(); keyword != cxf::Keyword::End; keyword = reader_.Next()) {
        if (reader_.Truncated())
            return false;
        bool complete = true;
        switch (keyword) {
        case cxf::Keyword::Mappa:
        case cxf::Keyword::QuadroUnione: Header(); continue;
        case cxf::Keyword::Bordo: complete = Bordo(); break;
        case cxf::Keyword::Testo: Testo(); break;
        case cxf::Keyword::Simbolo: Simbolo(); break;
        case cxf::Keyword::Fiduciale: Fiduciale(); break;
        case cxf::Keyword::Linea:
            complete = Polyline(LayerColour(cxf::LineaStyleOf(cxf::ParseInteger(reader_.Linea().code)).layer),
                                reader_.Linea().vertexCount);
            break;
        case cxf::Keyword::End: break;
        }
        drawing_.CountElement();
        if (!complete)
            return false;
    }
    return true;
}

void SheetDrawer::Header()
{
    sheetCode_ = reader_.Header().sheetCode;
    scale_ = cxf::ParseDecimal(reader_.Header().scale) / 1000.0;
}

bool SheetDrawer::Bordo()
{
    const cxf::CxfBordo& bordo = reader_.Bordo();
    if (!bordo.code.empty())
        borderClass_ = cxf::ClassifyBorder(bordo.code, sheetCode_);
    const cxf::BorderCategory& category = cxf::CategoryOf(borderClass_);
    const QRgb ring = LayerColour(category.dxfRingLayer);
    if (!Polyline(ring, cxf::OuterRingSize(bordo)))
        return false;
    for (const std::int64_t size : bordo.islandSizes)
        if (!Polyline(ring, size))
            return false;
    Label(bordo.textX, bordo.textY, GroundHeight(bordo.height), bordo.angle, bordo.code,
          LayerColour(category.dxfLabelLayer));
    return true;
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

// A path of the vertices the file holds; false when it ended first.
bool SheetDrawer::Polyline(QRgb colour, std::int64_t vertexCount)
{
    drawing_.StartPath(colour);
    const bool complete = reader_.ReadVertices(vertexCount, [this](std::string_view x, std::string_view y) {
        drawing_.AddVertex(cxf::ParseDecimal(x), cxf::ParseDecimal(y));
    });
    drawing_.EndPath();
    return complete;
}

void SheetDrawer::Label(std::string_view x, std::string_view y, double height, std::string_view angle,
                        std::string_view text, QRgb colour)
{
    drawing_.AddLabel(cxf::ParseDecimal(x), cxf::ParseDecimal(y), height, cxf::ParseDecimal(angle), text, colour);
}

}  // namespace

bool ReadCxfDrawing(win::TextFile& file, Drawing& drawing)
{
    return SheetDrawer(file, drawing).DrawRecords();
}

}  // namespace viewer
