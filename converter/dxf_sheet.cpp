/*
 * Converts one CXF sheet's records into DXF entities. ConvertRecords lets check_ walk the reader,
 * calling Convert for each record keyword, and returns the sheet's fault. Convert hands each known
 * keyword to its record method, which takes the record from the reader and writes it through the
 * writer. The run state shared with the caller is updated by MAPPA headers and border codes, and
 * later records use its scale, sheet number and border class.
 */
#include "converter/dxf_sheet.h"

#include "cadastral/sheet_code.h"
#include "cadastral/values.h"
#include "converter/dxf_number_forms.h"

namespace quarvex {

namespace {

// The leader rule compares the written values: equal when the text point's
// value begins with the centroid's (7.25 against 7.2 is equal).
bool Differs(std::string_view textValue, std::string_view centroidValue)
{
    return !textValue.starts_with(centroidValue);
}

}  // namespace

DxfRunState InitialRunState(std::string_view firstFileName)
{
    // Up to the last dot; a name without a dot is kept whole.
    const std::string_view title = firstFileName.substr(0, firstFileName.rfind('.'));
    DxfRunState state;
    state.sheetCode = cxf::WithoutBlanks(title);
    state.sheetNumber = cxf::ParseSheetCode(title).foglio;
    return state;
}

DxfSheetConverter::DxfSheetConverter(cxf::CxfReader& reader, DxfEntityWriter& out, DxfFlags flags,
                                     DxfRunState& state)
    : reader_(reader), out_(out), flags_(flags), state_(state)
{
}

SheetFault DxfSheetConverter::ConvertRecords()
{
    // The fault comes from check_; Convert only writes.
    return check_.Records(reader_, [this](cxf::Keyword keyword) { Convert(keyword); });
}

void DxfSheetConverter::Convert(cxf::Keyword keyword)
{
    switch (keyword) {
    case cxf::Keyword::Mappa: Header(); break;
    case cxf::Keyword::Bordo: Bordo(); break;
    case cxf::Keyword::Testo: Testo(); break;
    case cxf::Keyword::Simbolo: Simbolo(); break;
    case cxf::Keyword::Fiduciale: Fiduciale(); break;
    case cxf::Keyword::Linea: Linea(); break;
    // Other keywords are passed over here.
    default: break;
    }
}

void DxfSheetConverter::Header()
{
    const cxf::CxfHeader& header = reader_.Header();
    state_.sheetCode = header.sheetCode;
    state_.sheetNumber = cxf::ParseSheetCode(header.sheetCodeLine).foglio;
    // The scale is the denominator over 1000: 2000 gives 2.0, which is used for heights and symbol
    // scales.
    state_.scale = FiniteOrZero(cxf::ParseDecimal(header.scale) / 1000.0);
}

void DxfSheetConverter::Bordo()
{
    const cxf::CxfBordo& bordo = reader_.Bordo();
    // An empty code keeps the class of the border before it, even one from an earlier sheet.
    if (!bordo.code.empty())
        state_.borderClass = cxf::ClassifyBorder(bordo.code, state_.sheetCode);
    const cxf::BorderCategory& category = cxf::CategoryOf(state_.borderClass);
    // A border whose rings ran past the end of the file gets no label or leader.
    if (!Rings(bordo, {category.dxfRingLayer, {}}))
        return;

    const std::string angle = AngleForm(bordo.angle, ZeroAngle::TwoDecimals);
    const std::string height = HeightForm(bordo.height, state_.scale);
    const TextPlacement at{bordo.textX, bordo.textY, height, angle};
    if (flags_.attributeLabel)
        AreaLabel(bordo, category, at);
    if (flags_.textLabel)
        out_.Text(category.dxfLabelLayer, at, bordo.code);
    // A leader joins the text point and the centroid only when both coordinates differ by this
    // rule.
    if (Differs(bordo.textX, bordo.centroidX) && Differs(bordo.textY, bordo.centroidY))
        out_.Leader(bordo.textX, bordo.textY, bordo.centroidX, bordo.centroidY);
}

bool DxfSheetConverter::Rings(const cxf::CxfBordo& bordo, PolylineStyle ring)
{
    // The outer ring comes first, then each island in order; the first cut ring stops the rest.
    if (!Polyline(ring, cxf::OuterRingSize(bordo)))
        return false;
    for (const std::int64_t size : bordo.islandSizes) {
        if (!Polyline(ring, size))
            return false;
    }
    return true;
}

void DxfSheetConverter::AreaLabel(const cxf::CxfBordo& bordo, const cxf::BorderCategory& category,
                                  TextPlacement at)
{
    const std::string_view layer = category.dxfLabelLayer;
    out_.AreaBlock(layer, bordo.centroidX, bordo.centroidY);
    // Five attributes in this order, all at the label's placement; only the AREA tag has flag 4.
    const LabelAttribute attributes[] = {
        {state_.sheetNumber, "FOGLIO", "1"},
        {bordo.code, "AREA", "4"},
        {bordo.centroidX, "X", "1"},
        {bordo.centroidY, "Y", "1"},
        {category.dxfTipo, "TIPO", "1"},
    };
    for (const LabelAttribute& attribute : attributes)
        out_.Attribute(layer, at, attribute);
    // Closes the block's attributes with an end entity on the label layer.
    out_.SequenceEnd({layer, {}});
}

void DxfSheetConverter::Testo()
{
    const cxf::CxfTesto& testo = reader_.Testo();
    // Texts with the backslash flag go to T_CONFINE with 0.00 as the zero angle; the others go to
    // T_SIMBOLI with 0.0.
    const std::string angle = AngleForm(testo.angle, testo.backslash ? ZeroAngle::TwoDecimals : ZeroAngle::OneDecimal);
    const std::string height = HeightForm(testo.height, state_.scale);
    out_.Text(testo.backslash ? "T_CONFINE" : "T_SIMBOLI", {testo.x, testo.y, height, angle}, testo.text);
}

void DxfSheetConverter::Simbolo()
{
    const cxf::CxfSimbolo& simbolo = reader_.Simbolo();
    const std::string block = SymbolCodeForm(simbolo.code);
    // Codes 1 and 3 without the backslash flag are parameters, so "003" counts; any other code, or
    // any code with the flag, is an ordinary symbol.
    const bool parameter = !simbolo.backslash && (block == "1" || block == "3");
    out_.Symbol(parameter ? "G_PARAMETRI" : "G_SIMBOLI", block, simbolo.x, simbolo.y, SymbolScaleForm(state_.scale),
                AngleForm(simbolo.angle, ZeroAngle::TwoDecimals));
}

void DxfSheetConverter::Fiduciale()
{
    const cxf::CxfFiduciale& fiduciale = reader_.Fiduciale();
    // The fiducial symbol is never rotated; its number is written as a text at its label point,
    // 2.5 times the scale high.
    out_.Symbol("FIDUCIALI", SymbolCodeForm(fiduciale.code), fiduciale.x, fiduciale.y,
                SymbolScaleForm(state_.scale), "0.0");
    const std::string height = FiducialHeightForm(state_.scale);
    out_.Text("FIDUCIALI", {fiduciale.labelX, fiduciale.labelY, height, "0.0"}, fiduciale.number);
}

void DxfSheetConverter::Linea()
{
    const cxf::CxfLinea& linea = reader_.Linea();
    // The layer and linetype come from the line's code read as an integer.
    const cxf::LineaStyle& style = cxf::LineaStyleOf(cxf::ParseInteger(linea.code));
    Polyline({style.layer, style.linetype}, linea.vertexCount);
}

// A polyline start, as many vertices as the count asks for and the file
// holds, and its end; false when the file ended first.
bool DxfSheetConverter::Polyline(PolylineStyle style, std::int64_t vertexCount)
{
    // The start is written before the vertices are known to be there; a cut sheet gives a fault,
    // and ConvertToDxf then abandons the drawing.
    out_.PolylineStart(style);
    const bool complete = reader_.ReadVertices(vertexCount, [&](std::string_view x, std::string_view y) {
        // Each coordinate goes to check_ before its vertex is written.
        check_.Coordinate(x);
        check_.Coordinate(y);
        out_.Vertex(style, x, y);
    });
    // The end is written even when the file ended first.
    out_.SequenceEnd(style);
    return complete;
}

}  // namespace quarvex
