// The plain-schema conversion that also reads index maps ("QUADRO D'UNIONE"):
// there every border is a sheet whose own code is its sheet number. The
// Gauss-Boaga and geographic conversions add their coordinate step to it.
#pragma once

#include "converter/cadastral_shp_conversion.h"

namespace quarvex {

class IndexMapShpConversion : public CadastralShpConversion {
public:
    cxf::ReaderRules Rules() const override;
    void BeginMap() override;
    void OnHeader(cxf::Keyword keyword, const cxf::CxfHeader& header, SheetValues& sheet) override;
    void OnBorder(std::string_view code, SheetValues& sheet) override;

private:
    bool indexMap_ = false;   // for the rest of the map file, once its header says so
};

}  // namespace quarvex
