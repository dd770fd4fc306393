#include "converter/index_map_shp_conversion.h"

namespace quarvex {

cxf::ReaderRules IndexMapShpConversion::Rules() const
{
    cxf::ReaderRules rules;
    rules.indexMapHeader = true;
    return rules;
}

void IndexMapShpConversion::BeginMap() { indexMap_ = false; }

void IndexMapShpConversion::OnHeader(cxf::Keyword keyword, const cxf::CxfHeader&, SheetValues&)
{
    if (keyword == cxf::Keyword::QuadroUnione)
        indexMap_ = true;
}

// The replaced values stay the run's sheet values until a header or another
// index-map border replaces them, in later maps of the run too.
void IndexMapShpConversion::OnBorder(std::string_view code, SheetValues& sheet)
{
    if (!indexMap_)
        return;
    sheet.borderClass = cxf::BorderClass::Confine;
    sheet.foglio = code;   // with its leading zeros
    // assign(1, '0') rather than = "0": GCC 12 warns falsely on the literal (its bug 105329).
    sheet.allegato.assign(1, '0');
    sheet.sviluppo.assign(1, '0');
}

}  // namespace quarvex
