/*
 * Walks the records after the header, sending each record keyword to a check that reads its fields
 * and appends a message to that kind's list for each value out of specification. BORDO checks also
 * add to the map's counts and areas. Every field is read through ReadLine, which keeps
 * currentLine_ as the last line read. CheckRecords depends on that to look at whatever line a
 * check leaves current. Reads past the file's end give empty lines, so a cut-off record parses as
 * zeros.
 */
#include <string_view>

#include "validator/cxf_validator.h"
#include "validator/number_text.h"

namespace {

constexpr double kAngleMin = -3.1416;
constexpr double kAngleMax = 6.2832;

// A value that is not a number (atof reads "nan") lies in no range.
bool AngleOutOfRange(double angle) { return !(angle >= kAngleMin && angle <= kAngleMax); }

}  // namespace

std::string CCxfValidator::ReadLine()
{
    currentLine_ = cxf_.NextLine();
    return currentLine_;
}

void CCxfValidator::CheckRecords()
{
    using Check = void (CCxfValidator::*)();
    struct Record {
        std::string_view keyword;
        Check check;
    };
    // LIBRETTO, LIBRETTO\ and RIFERIMENTO_RASTER records are accepted unread:
    // their lines are passed over one by one, like any line that is no keyword.
    static constexpr Record kRecords[] = {
        {"BORDO", &CCxfValidator::CheckBordo},
        {"LINEA", &CCxfValidator::CheckLinea},
        {"LINEA\\", &CCxfValidator::CheckLinea},
        {"TESTO", &CCxfValidator::CheckTesto},
        {"TESTO\\", &CCxfValidator::CheckTesto},
        {"SIMBOLO", &CCxfValidator::CheckSimbolo},
        {"SIMBOLO\\", &CCxfValidator::CheckSimbolo},
        {"FIDUCIALE", &CCxfValidator::CheckFiduciale},
        {"FIDUCIALE\\", &CCxfValidator::CheckFiduciale},
    };
    ReadLine();
    // Ends at the EOF line, or past the file's end when there is none.
    while (!cxf_.PastEnd() && currentLine_ != "EOF") {
        Check check = nullptr;
        for (const Record& record : kRecords)
            if (currentLine_ == record.keyword)
                check = record.check;
        // After a check its last line stays current and is examined again.
        if (check)
            (this->*check)();
        else
            ReadLine();
    }
}

void CCxfValidator::CheckTesto()
{
    std::string text = ReadLine();
    // Accepted lengths are 1 through 40.
    if (text.empty() || text.size() > 40)
        lists_.testo.push_back(scrutel::FormatText("TESTO %s non a specifica - Lunghezza: %d", text.c_str(),
                                                   static_cast<int>(text.size())));
    int height = scrutel::ParseInt(ReadLine());
    // Heights from 12 through 90 are accepted; an empty line reads as 0 and is reported.
    if (height < 12 || height > 90)
        lists_.testo.push_back(scrutel::FormatText("TESTO %s non a specifica - Altezza: %d", text.c_str(), height));
    double angle = scrutel::ParseReal(ReadLine());
    if (AngleOutOfRange(angle))
        lists_.testo.push_back(
            scrutel::FormatText("TESTO %s non a specifica - Inclinazione: %10.5f", text.c_str(), angle));
    // The last two fields are read without checks.
    ReadLine();
    ReadLine();
}

void CCxfValidator::CheckSimbolo()
{
    int code = scrutel::ParseInt(ReadLine());
    // Codes from 1 through 20 are accepted.
    if (code < 1 || code > 20)
        lists_.simbolo.push_back(scrutel::FormatText("SIMBOLO %d non a specifica", code));
    for (int skipped = 0; skipped < 3; ++skipped)
        ReadLine();
}

void CCxfValidator::CheckFiduciale()
{
    int number = scrutel::ParseInt(ReadLine());
    // Numbers from 0 through 99 are accepted.
    if (number < 0 || number > 99)
        lists_.fiduciale.push_back(scrutel::FormatText("FIDUCIALE %d non a specifica", number));
    for (int skipped = 0; skipped < 5; ++skipped)
        ReadLine();
}

void CCxfValidator::CheckLinea()
{
    int type = scrutel::ParseInt(ReadLine());
    // Types from 1 through 35 are accepted.
    if (type < 1 || type > 35)
        lists_.linea.push_back(scrutel::FormatText("LINEA non a specifica - Tipo : %d", type));
    int vertices = scrutel::ParseInt(ReadLine());
    // Beyond the file's end every line is empty: one read there ends the pass.
    for (long long i = 0; i < 2LL * vertices && !cxf_.PastEnd(); ++i)
        ReadLine();
}

CCxfValidator::BorderClass CCxfValidator::ClassOf(const std::string& code)
{
    const std::size_t length = code.size();
    const bool building = length > 0 && code.back() == '+';
    // Over 11 characters is always rejected; exactly 11 is allowed only for the title or a
    // building code.
    if (length > 11 || (length == 11 && code != title_ && !building)) {
        lists_.bordo.push_back(scrutel::FormatText("Codice area %s non a specifica - Lunghezza: %d", code.c_str(),
                                                   static_cast<int>(length > 11 ? length : 11)));
        return BorderClass::None;
    }
    if (length == 11 && code == title_)
        return BorderClass::Confine;
    // The '+' test comes before the prefixes, so "A12+" is a building, not water.
    if (building)
        return BorderClass::Fabbricati;
    // A lone "A" is a parcel, as is "ALL1"; "A1" is water. The same holds for 'S' and "SVI" below.
    if (length > 1 && code[0] == 'A' && !code.starts_with("ALL"))
        return BorderClass::Acqua;
    if (length > 1 && code[0] == 'S' && !code.starts_with("SVI"))
        return BorderClass::Strada;
    // Anything else, including an empty code, counts as a parcel.
    return BorderClass::Particelle;
}

void CCxfValidator::CheckBordo()
{
    std::string code = ReadLine();
    // The class is taken before the other fields are read, but the height and angle are checked
    // whatever it is.
    BorderClass borderClass = ClassOf(code);
    int height = scrutel::ParseInt(ReadLine());
    // The height range here, 12 through 25, is narrower than for TESTO.
    if (height < 12 || height > 25)
        lists_.bordo.push_back(scrutel::FormatText("Codice area %s non a specifica - Altezza: %d", code.c_str(), height));
    double angle = scrutel::ParseReal(ReadLine());
    if (AngleOutOfRange(angle))
        lists_.bordo.push_back(scrutel::FormatText("Codice area %s non a specifica - Angolo: %10.5f", code.c_str(), angle));
    for (int skipped = 0; skipped < 4; ++skipped)
        ReadLine();

    switch (borderClass) {
    case BorderClass::None:
        // No ring data is read, so the record's remaining lines are passed over one by one by
        // CheckRecords.
        break;
    case BorderClass::Confine:
        ReadSheetBorder(code);
        break;
    case BorderClass::Strada:
        ++totals_.roadCount;
        totals_.roadArea += ReadRings(code, false);
        break;
    case BorderClass::Acqua:
        ++totals_.waterCount;
        totals_.waterArea += ReadRings(code, false);
        break;
    case BorderClass::Fabbricati:
        ++totals_.buildingCount;
        totals_.buildingArea += ReadRings(code, false);
        break;
    case BorderClass::Particelle: {
        ++totals_.parcelCount;
        // Only parcels pass true to ReadRings and get their area checked.
        double area = ReadRings(code, true);
        totals_.parcelArea += area;
        CheckParcelArea(code, area);
        break;
    }
    }
}
