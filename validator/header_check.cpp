#include "validator/cxf_validator.h"
#include "validator/number_text.h"
#include "validator/string_functions.h"

int CCxfValidator::CheckHeader()
{
    std::string kind = ReadLine();
    if (kind.size() < 5 || !(kind.starts_with("MAPPA") || kind.starts_with("QUADRO"))) {
        WriteLog("    File non validabile: label " + kind + " non a specifica.");
        return 0;
    }
    // Kept in currentLine_ upper-cased, so the log shows the text that was actually compared.
    currentLine_ = scrutel::UpperCased(ReadLine());
    if (currentLine_ != title_) {
        WriteLog("    File non validabile: label " + currentLine_ + " non a specifica.");
        return 0;
    }
    // ReadBuildings reads through to the file's end, which is why its result is what decides
    // whether EOF was present.
    if (!ReadBuildings()) {
        WriteLog("    File non validabile: non termina con record EOF.");
        return 0;
    }
    // ReadBuildings has moved the cursor to the end, so it is reset here for the record checks.
    cxf_.cursor = 3;
    return 1;
}

// Stores the buildings of the whole map, so that each parcel can find its own;
// true when the last non-empty line examined is "EOF".
bool CCxfValidator::ReadBuildings()
{
    bool endSeen = false;
    // Stops once the last entry has been handed out, so the EOF test looks only at real lines; the
    // reads inside a record may still run past the end and get empty lines.
    while (cxf_.cursor + 1 < cxf_.LineCount()) {
        std::string line = ReadLine();
        // Blank lines leave the flag alone, so trailing empty lines after EOF still count as
        // ending with EOF.
        if (!line.empty())
            endSeen = line == "EOF";
        if (line != "BORDO")
            continue;
        std::string code = ReadLine();
        if (code.empty() || code.back() != '+')
            continue;
        for (int skipped = 0; skipped < 4; ++skipped)
            ReadLine();
        // An empty line past the end parses as 0, so a truncated record is stored with zero
        // coordinates.
        double east = scrutel::ParseReal(ReadLine());
        double north = scrutel::ParseReal(ReadLine());
        // The key drops the trailing '+', so "123+" is stored under "123", with north before east,
        // each to three decimals.
        buildings_->Insert(code.substr(0, code.size() - 1), scrutel::FormatText("%.3lf|%.3lf", north, east));
    }
    return endSeen;
}
