// Streaming reader of CXF map sheets for the converters: one record at a time.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cxf_records.h"
#include "values.h"
#include "platform/win/text_file.h"

namespace cxf {

// Longest piece a converter reads at once, line end included.
inline constexpr std::size_t kLineChars = 99;

enum class Keyword {
    End,            // the end of the file: no record
    Mappa,
    QuadroUnione,   // "QUADRO D'UNIONE", only with ReaderRules::indexMapHeader
    Bordo,
    Testo,
    Simbolo,
    Fiduciale,
    Linea,
};

struct ReaderRules {
    bool indexMapHeader = false;          // Gauss-Boaga and geographic runs
    bool skipTestoSimboloLineaBs = false; // console converter: those three backslash forms are not read
};

// Tests each line against the keywords in their order, reads a matched
// record's fixed value lines at once and leaves the vertices to the caller,
// who reads exactly as many as the record's counts say with ReadVertex.
class CxfReader {
public:
    CxfReader(win::TextFile& in, ReaderRules rules);

    // Reads on to the next record and returns its keyword; End at end of file.
    Keyword Next();

    const CxfHeader& Header() const { return header_; }
    const CxfBordo& Bordo() const { return bordo_; }
    const CxfTesto& Testo() const { return testo_; }
    const CxfSimbolo& Simbolo() const { return simbolo_; }
    const CxfFiduciale& Fiduciale() const { return fiduciale_; }
    const CxfLinea& Linea() const { return linea_; }

    // One vertex of the current BORDO or LINEA: an X line then a Y line, each
    // less its line end. False when the file ends first.
    bool ReadVertex(std::string& x, std::string& y);

    // One value line of the current record less its line end, in place, for
    // a caller that parses each as it comes: valid until the next read.
    // False when the file ends first.
    bool ReadValue(std::string_view& value);

    // As many vertices as count says (none for a count below 1), each given
    // to visit(x, y) as read; false when the file ends first.
    template <typename Visit>
    bool ReadVertices(std::int64_t count, Visit&& visit)
    {
        for (std::int64_t i = 0; i < count; ++i) {
            if (!ReadVertex(vertexX_, vertexY_))
                return false;
            visit(std::string_view(vertexX_), std::string_view(vertexY_));
        }
        return true;
    }

    // The file ended inside the last record read (value lines or vertices).
    bool Truncated() const { return truncated_; }

    // A line of the last record read (its keyword line, a value line or a
    // vertex) was longer than a piece, or was the rest of such a line: the
    // record's values are shifted, and where a number is expected stands
    // part of another line.
    bool LongLine() const { return longLine_; }

    // The first CR or NUL inside a value line of the last record read, its
    // counts and the header's lines included; its coordinates (fixed lines
    // and vertices) aside, which the caller reads as numbers, as no line
    // holding one is.
    StrayByte StrayByteFound() const { return stray_; }

    // A whole line "EOF" (blanks aside) stood where a record could start:
    // the sheet was written to its end. Without one the sheet is cut,
    // wherever the cut fell; records after it are still read.
    bool EndLineSeen() const { return endLineSeen_; }

private:
    bool ReadValue(std::string& value);
    bool ReadValues(std::initializer_list<std::string*> values);
    // The record's value lines as ReadValues reads them: the values, each
    // looked through, then the coordinates that follow them.
    bool ReadFields(std::initializer_list<std::string*> values, std::initializer_list<std::string*> coordinates = {});
    void Look(std::string_view value);
    void ReadRecord(Keyword keyword, bool backslash);
    void ReadBordo();
    bool Whole(std::string_view piece);

    win::TextFile& in_;
    ReaderRules rules_;
    bool truncated_ = false;
    bool longLine_ = false;
    bool continued_ = false;   // the piece read last did not end its line
    bool endLineSeen_ = false;
    StrayByte stray_ = StrayByte::None;
    CxfHeader header_;
    CxfBordo bordo_;
    CxfTesto testo_;
    CxfSimbolo simbolo_;
    CxfFiduciale fiduciale_;
    CxfLinea linea_;
    std::string vertexX_, vertexY_;   // reused from vertex to vertex
};

}  // namespace cxf
