/*
 * Starts the Gauss-Boaga shapefile conversion by reading its step, and shows the step's message
 * when a Terrano file is at fault.
 */
#include "converter/gauss_boaga_shp_conversion.h"

namespace quarvex {

bool GaussBoagaShpConversion::Start(BatchUi& ui)
{
    std::string message;
    step_ = GaussBoagaStep::Read(message);
    if (!step_)
        ui.Ask(message, Buttons::Ok);
    return step_.has_value();
}

}  // namespace quarvex
