#include "platform/viewer/dxf/dxf_survey.h"

#include "platform/viewer/dxf/dxf_pairs.h"
#include "platform/viewer/dxf/dxf_values.h"

#include <algorithm>
#include <array>

namespace viewer::dxf {
namespace {

// A binary DXF ends with the end-of-file pair: group code 0 (one byte or
// two), then "EOF" and its NUL.
constexpr std::string_view kBinaryEnd("\0EOF\0", 5);

// The pairs of an entity that GDAL reads for every kind of entity: handle,
// linetype, layer, linetype scale, visibility, colour, space, line weight,
// true colour and transparency.
constexpr std::array<int, 11> kGenericCodes{5, 6, 8, 48, 60, 62, 67, 370, 420, 430, 440};

// An escape \U+0080 to \U+009F, which GDAL would read into a multiline text
// as the same character as the byte it names in Latin-1.
bool HoldsLatinOnlyEscape(std::string_view bytes)
{
    constexpr std::string_view kEscape = "\\U+00";
    for (std::size_t at = bytes.find(kEscape); at != std::string_view::npos; at = bytes.find(kEscape, at + 1)) {
        const char digit = at + kEscape.size() < bytes.size() ? bytes[at + kEscape.size()] : 0;
        if (digit == '8' || digit == '9')
            return true;
    }
    return false;
}

// From 2007 (AC1021) on a drawing's texts are UTF-8; before, in the code page
// its header names, ANSI_1252 when it names none.
void TakeEncoding(std::string_view bytes, std::string_view version, std::string_view codePage, Survey& survey)
{
    if (version >= "AC1021") {
        survey.encoding = "UTF-8";
        return;
    }
    if ((codePage.empty() || codePage == "ANSI_1252") && HoldsLatinOnlyEscape(bytes)) {
        survey.encoding = "CP1252";
        return;
    }
    if (codePage.empty() || codePage == "ANSI_1252") {
        survey.encoding = "ISO-8859-1";
        survey.windows1252 = true;
        return;
    }
    const std::string_view number = codePage.substr(std::min<std::size_t>(5, codePage.size()));
    const bool ansi = codePage.starts_with("ANSI_") && !number.empty() &&
                      std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (ansi)
        survey.encoding = "CP" + std::string(number);
}

class Surveyor {
public:
    explicit Surveyor(std::string_view bytes) : bytes_(bytes), pairs_(bytes) {}

    Survey Run();

private:
    void Header(const DxfPair& pair);
    // Reads a SPLINE from its start, the pair read last; false at the file's end.
    bool Spline();

    std::string_view bytes_;
    DxfPairs pairs_;
    DxfPair pair_;
    Survey survey_;
    std::string_view section_, variable_, version_, codePage_;
    BlockLayerColours blockColours_;
};

Survey Surveyor::Run()
{
    bool more = pairs_.Next(pair_);
    while (more) {
        if (pair_.code == 0 && pair_.value == "EOF") {
            survey_.ended = true;
            survey_.end = pair_.end;
            break;
        }
        const bool entities = section_ == "ENTITIES" || section_ == "BLOCKS";
        if (entities && pair_.code == 0 && pair_.value == "SPLINE") {
            more = Spline();
            continue;
        }
        if (pair_.code == 2 && variable_ == "SECTION")
            section_ = pair_.value;
        if (section_ == "TABLES" || section_ == "BLOCKS")
            blockColours_.Take(section_, pair_);
        if (section_ == "HEADER")
            Header(pair_);
        if (pair_.code == 0 || pair_.code == 9)
            variable_ = pair_.value;
        more = pairs_.Next(pair_);
    }
    if (!survey_.ended) {
        survey_.cut = pairs_.AtEnd();
        survey_.end = bytes_.size();
    }
    // GDAL would never come back from a line that a CR ends at the end of
    // what it reads, however many CRs stand there.
    while (survey_.end > 0 && bytes_[survey_.end - 1] == '\r')
        --survey_.end;
    TakeEncoding(bytes_, version_, codePage_, survey_);
    survey_.blockColours = blockColours_.Patches();
    return std::move(survey_);
}

void Surveyor::Header(const DxfPair& pair)
{
    if (variable_ == "$ACADVER" && pair.code == 1)
        version_ = pair.value;
    else if (variable_ == "$DWGCODEPAGE" && pair.code == 3)
        codePage_ = pair.value;
}

bool Surveyor::Spline()
{
    FitPointSpline spline{pair_.start, pair_.start, {}, {}, {}};
    FitPoints& fit = spline.points;
    const bool inBlock = section_ == "BLOCKS";
    bool controlled = false, more = true;
    for (;;) {
        if (inBlock)
            blockColours_.Take(section_, pair_);
        if (!(more = pairs_.Next(pair_)) || pair_.code == 0)
            break;
        const double value = Number(pair_.value);
        switch (pair_.code) {
        case 10: controlled = true; break;
        case 11: fit.points.push_back({value, 0}); break;
        case 21: if (!fit.points.empty()) fit.points.back().y = value; break;
        case 12: fit.startTangent = Point{value, 0}; break;
        case 22: if (fit.startTangent) fit.startTangent->y = value; break;
        case 13: fit.endTangent = Point{value, 0}; break;
        case 23: if (fit.endTangent) fit.endTangent->y = value; break;
        case 70: fit.closed = value >= 1 && value < 65536 && (static_cast<int>(value) & 1) != 0; break;
        case 100: if (pair_.value == "AcDbEntity") spline.generic.push_back(Raw(bytes_, pair_)); break;
        default:
            if (std::find(kGenericCodes.begin(), kGenericCodes.end(), pair_.code) != kGenericCodes.end())
                spline.generic.push_back(Raw(bytes_, pair_));
        }
    }
    spline.end = more ? pair_.start : bytes_.size();
    if (more && !controlled && fit.points.size() >= 2) {
        // Written anew, with the colour its block gives it.
        if (inBlock)
            spline.colour = blockColours_.TakeEntityColour();
        survey_.splines.push_back(std::move(spline));
    }
    return more;
}

}  // namespace

Survey SurveyDxf(std::string_view bytes)
{
    if (IsBinaryDxf(bytes)) {
        Survey survey;
        survey.ended = bytes.ends_with(kBinaryEnd);
        survey.cut = !survey.ended;
        survey.end = bytes.size();
        return survey;
    }
    return Surveyor(bytes).Run();
}

}  // namespace viewer::dxf
