// The "SHP (Gauss Boaga)" conversion: every stored coordinate pair to the
// national grid, with Terrano's origin and false origin read at each run.
#pragma once

#include <optional>

#include "converter/gauss_boaga_step.h"
#include "converter/index_map_shp_conversion.h"

namespace quarvex {

class GaussBoagaShpConversion : public IndexMapShpConversion {
public:
    // Reads both Terrano files; a faulty one is told and nothing is converted.
    bool Start(BatchUi& ui) override;
    void Coordinate(double& x, double& y) override { step_->ToGrid(x, y); }

private:
    std::optional<GaussBoagaStep> step_;
};

}  // namespace quarvex
