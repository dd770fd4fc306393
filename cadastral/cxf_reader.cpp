#include "cadastral/cxf_reader.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "cadastral/values.h"

namespace cxf {
namespace {

struct KeywordForm {
    std::string_view text;
    Keyword keyword;
};

// The order the converters test them in. "LINEA" comes before "LINEA\", so
// the backslash of that form is told by the character after the keyword.
constexpr std::array<KeywordForm, 9> kForms{{
    {"MAPPA", Keyword::Mappa},
    {"QUADRO D'UNIONE", Keyword::QuadroUnione},
    {"BORDO", Keyword::Bordo},
    {"TESTO\\", Keyword::Testo},
    {"TESTO", Keyword::Testo},
    {"SIMBOLO\\", Keyword::Simbolo},
    {"SIMBOLO", Keyword::Simbolo},
    {"FIDUCIALE", Keyword::Fiduciale},
    {"LINEA", Keyword::Linea},
}};

struct Matched {
    Keyword keyword = Keyword::End;
    bool backslash = false;
};

bool Skipped(const Matched& m, const ReaderRules& rules)
{
    return m.backslash && rules.skipTestoSimboloLineaBs &&
           (m.keyword == Keyword::Testo || m.keyword == Keyword::Simbolo || m.keyword == Keyword::Linea);
}

// End for a line that is passed over.
Matched MatchKeyword(std::string_view line, const ReaderRules& rules)
{
    for (const KeywordForm& form : kForms) {
        if (form.keyword == Keyword::QuadroUnione && !rules.indexMapHeader)
            continue;
        if (!line.starts_with(form.text))
            continue;
        const std::size_t n = form.text.size();
        Matched m{form.keyword, form.text.ends_with('\\') || (line.size() > n && line[n] == '\\')};
        return Skipped(m, rules) ? Matched{} : m;
    }
    return {};
}

}  // namespace

CxfReader::CxfReader(win::TextFile& in, ReaderRules rules) : in_(in), rules_(rules) {}

// Whether a piece is a whole line: not the rest of a longer line, and not
// cut at the piece length before its line end.
bool CxfReader::Whole(std::string_view piece)
{
    const bool whole = !continued_;
    continued_ = piece.size() == kLineChars && piece.back() != '\n';
    return whole && !continued_;
}

bool CxfReader::ReadValue(std::string_view& value)
{
    std::string_view line;
    if (!in_.ReadLine(line, kLineChars)) {
        value = {};
        truncated_ = true;
        return false;
    }
    if (!Whole(line))
        longLine_ = true;
    value = WithoutLineEnd(line);
    return true;
}

bool CxfReader::ReadValue(std::string& value)
{
    std::string_view view;
    const bool read = ReadValue(view);
    value.assign(view);
    return read;
}

// Reads the values in order; those after the end of the file are left empty.
bool CxfReader::ReadValues(std::initializer_list<std::string*> values)
{
    bool complete = true;
    for (std::string* value : values) {
        if (complete)
            complete = ReadValue(*value);
        else
            value->clear();
    }
    return complete;
}

bool CxfReader::ReadFields(std::initializer_list<std::string*> values,
                           std::initializer_list<std::string*> coordinates)
{
    bool complete = ReadValues(values);
    for (const std::string* value : values)
        Look(*value);
    // After the end of the file these read nothing and are left empty.
    return ReadValues(coordinates) && complete;
}

void CxfReader::Look(std::string_view value)
{
    if (stray_ == StrayByte::None)
        stray_ = FindStrayByte(value);
}

bool CxfReader::ReadVertex(std::string& x, std::string& y)
{
    return ReadValues({&x, &y});
}

Keyword CxfReader::Next()
{
    truncated_ = false;
    stray_ = StrayByte::None;
    std::string_view line;
    while (in_.ReadLine(line, kLineChars)) {
        const bool whole = Whole(line);
        const Matched m = MatchKeyword(line, rules_);
        if (m.keyword != Keyword::End) {
            longLine_ = !whole;
            ReadRecord(m.keyword, m.backslash);
            return m.keyword;
        }
        if (whole && Trimmed(line) == "EOF")
            endLineSeen_ = true;
    }
    return Keyword::End;
}

void CxfReader::ReadRecord(Keyword keyword, bool backslash)
{
    switch (keyword) {
    case Keyword::Mappa:
    case Keyword::QuadroUnione:
        ReadFields({&header_.sheetCodeLine, &header_.scale});
        header_.sheetCode = WithoutBlanks(header_.sheetCodeLine);
        break;
    case Keyword::Bordo: ReadBordo(); break;
    case Keyword::Testo:
        testo_.backslash = backslash;
        ReadFields({&testo_.text, &testo_.height, &testo_.angle}, {&testo_.x, &testo_.y});
        break;
    case Keyword::Simbolo:
        simbolo_.backslash = backslash;
        ReadFields({&simbolo_.code, &simbolo_.angle}, {&simbolo_.x, &simbolo_.y});
        break;
    case Keyword::Fiduciale:
        fiduciale_.backslash = backslash;
        ReadFields({&fiduciale_.number, &fiduciale_.code},
                   {&fiduciale_.x, &fiduciale_.y, &fiduciale_.labelX, &fiduciale_.labelY});
        break;
    case Keyword::Linea: {
        linea_.backslash = backslash;
        std::string count;
        ReadFields({&linea_.code, &count});
        linea_.vertexCount = ParseInteger(count);
        break;
    }
    case Keyword::End: break;
    }
}

void CxfReader::ReadBordo()
{
    std::string islands, total;
    bool complete = ReadFields({&bordo_.code, &bordo_.height, &bordo_.angle},
                               {&bordo_.textX, &bordo_.textY, &bordo_.centroidX, &bordo_.centroidY});
    complete = ReadFields({&islands, &total}) && complete;
    bordo_.code = WithoutBlanks(bordo_.code);
    bordo_.islandCount = ParseInteger(islands);
    bordo_.vertexTotal = ParseInteger(total);
    bordo_.islandSizes.clear();
    if (!complete)
        return;
    // Never sized by the count, which is outside input: only lines that
    // exist make an entry.
    std::string size;
    for (std::int64_t i = 0; i < bordo_.islandCount && ReadValue(size); ++i) {
        Look(size);
        bordo_.islandSizes.push_back(ParseInteger(size));
    }
}

}  // namespace cxf
