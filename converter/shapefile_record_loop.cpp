#include "converter/shapefile_record_loop.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "cadastral/category_table.h"
#include "cadastral/sheet_code.h"
#include "cadastral/values.h"

namespace quarvex {

namespace {

// Counts as read may be negative, or more than shapelib can take.
int VertexCount(std::int64_t count) { return static_cast<int>(std::clamp<std::int64_t>(count, 0, INT_MAX)); }

// Heights and angles that a record does not carry.
constexpr const char* kZero = "0.00";

}  // namespace

MapOutcome ShapefileRecordLoop::Convert(win::TextFile& map) {
    outcome_ = {};
    check_ = {};
    const SheetValues before = sheet_;
    cxf::CxfReader reader(map, conversion_.Rules());
    outcome_.fault = check_.Records(reader, [&](cxf::Keyword keyword) { Record(keyword, reader); });
    if (outcome_.fault != SheetFault::None) sheet_ = before;
    return outcome_;
}

void ShapefileRecordLoop::Record(cxf::Keyword keyword, cxf::CxfReader& reader) {
    switch (keyword) {
    case cxf::Keyword::Mappa:
    case cxf::Keyword::QuadroUnione:
        Header(keyword, reader.Header());
        break;
    case cxf::Keyword::Bordo:
        Border(reader);
        break;
    case cxf::Keyword::Testo: {
        const cxf::CxfTesto& testo = reader.Testo();
        Point(testo.x, testo.y,
              {Layer::Testi, cxf::Trimmed(testo.text), cxf::Trimmed(testo.height), cxf::Trimmed(testo.angle)});
        break;
    }
    case cxf::Keyword::Simbolo: {
        const cxf::CxfSimbolo& simbolo = reader.Simbolo();
        Point(simbolo.x, simbolo.y, {Layer::Simboli, cxf::Trimmed(simbolo.code), kZero, cxf::Trimmed(simbolo.angle)});
        break;
    }
    case cxf::Keyword::Fiduciale: {
        const cxf::CxfFiduciale& fiduciale = reader.Fiduciale();
        Point(fiduciale.x, fiduciale.y, {Layer::Fiduciali, cxf::Trimmed(fiduciale.code), kZero, kZero});
        break;
    }
    case cxf::Keyword::Linea:
        Line(reader);
        break;
    case cxf::Keyword::End:
        break;
    }
}

void ShapefileRecordLoop::Header(cxf::Keyword keyword, const cxf::CxfHeader& header) {
    cxf::SheetCodeFields fields = cxf::ParseSheetCode(header.sheetCodeLine);
    sheet_.sheetCode = header.sheetCode;
    sheet_.comune = std::move(fields.comune);
    sheet_.foglio = std::move(fields.foglio);
    sheet_.allegato = std::move(fields.allegato);
    sheet_.sviluppo = std::move(fields.sviluppo);
    conversion_.OnHeader(keyword, header, sheet_);
}

void ShapefileRecordLoop::Border(cxf::CxfReader& reader) {
    const cxf::CxfBordo& bordo = reader.Bordo();
    SettleClass(bordo.code);
    conversion_.OnBorder(bordo.code, sheet_);
    const int total = VertexCount(bordo.vertexTotal);
    if (ReadVertices(reader, total) != Vertices::Read) return;   // left out
    const int parts = buffers_.SetAreaParts(total, bordo.islandSizes);
    const Layer layer = LayerNamed(cxf::CategoryOf(*sheet_.borderClass).shpLayer);
    const FeatureValues values{layer, bordo.code, cxf::Trimmed(bordo.height), cxf::Trimmed(bordo.angle)};
    Check(set_.WritePolygon(layer, total, parts, conversion_.RowOf(sheet_, values)));
}

// An empty code keeps the class of the border before it; the first border of
// a run has none to keep, and is taken for a parcel, the class of any code
// that names nothing else.
void ShapefileRecordLoop::SettleClass(const std::string& code) {
    if (!code.empty()) {
        sheet_.borderClass = cxf::ClassifyBorder(code, sheet_.sheetCode);
    } else if (!sheet_.borderClass) {
        sheet_.borderClass = cxf::BorderClass::Particelle;
    }
}

void ShapefileRecordLoop::Line(cxf::CxfReader& reader) {
    const cxf::CxfLinea& linea = reader.Linea();
    const int count = VertexCount(linea.vertexCount);
    if (ReadVertices(reader, count) != Vertices::Read) return;   // left out
    const cxf::LineaStyle& style = cxf::LineaStyleOf(cxf::ParseInteger(linea.code));
    const FeatureValues values{Layer::LineeVarie, style.linetype, style.layer, cxf::Trimmed(linea.code)};
    Check(set_.WriteArc(count, conversion_.RowOf(sheet_, values)));
}

void ShapefileRecordLoop::Point(const std::string& x, const std::string& y, FeatureValues values) {
    values.x = cxf::ParseFloating(x);
    values.y = cxf::ParseFloating(y);
    if (!Place(values.x, values.y)) return;
    buffers_.SetVertex(0, values.x, values.y);
    Check(set_.WritePoint(values.layer, conversion_.RowOf(sheet_, values)));
}

// Each an X line and a Y line, checked, then through the coordinate step.
// All are read, so that the next record is read in step, also when one is
// not finite. Each line is parsed where it stands in the reader's block,
// without a copy.
ShapefileRecordLoop::Vertices ShapefileRecordLoop::ReadVertices(cxf::CxfReader& reader, int count) {
    bool finite = true;
    std::string_view line;
    for (int i = 0; i < count; ++i) {
        if (!reader.ReadValue(line)) return Vertices::FileEnded;
        double x = check_.Number(line);
        if (!reader.ReadValue(line)) return Vertices::FileEnded;
        double y = check_.Number(line);
        finite = Place(x, y) && finite;
        buffers_.SetVertex(static_cast<std::size_t>(i), x, y);
    }
    return finite ? Vertices::Read : Vertices::NotFinite;
}

// One pair read as decimal numbers is taken through the coordinate step.
// False, and the feature noted as not written, when the step gives no finite
// point: shapelib would store it, and readers take it for an empty or
// damaged shape.
bool ShapefileRecordLoop::Place(double& x, double& y) {
    conversion_.Coordinate(x, y);
    if (std::isfinite(x) && std::isfinite(y)) return true;
    outcome_.notFinite = true;
    return false;
}

void ShapefileRecordLoop::Check(bool written) {
    if (!written) outcome_.writeFailed = true;
}

}  // namespace quarvex
