/*
 * Runs the console converter from start to exit. Application support must start first, or the run
 * stops with its own code and messages. Interrupted sets are then completed, the waiting sheets
 * are converted into one set, and the UI's failure flag picks the exit code.
 */
#include "converter-cli/console_run.h"

#include <string>

#include "converter-cli/application_support.h"
#include "converter-cli/brisolt_conversion.h"
#include "converter-cli/console_batch_ui.h"
#include "converter/shapefile_run.h"
#include "converter/shapefile_set.h"

namespace brisolt {

int RunConsole(std::ostream& out, std::ostream& errors) {
    std::string missing;
    if (!InitApplicationSupport(missing)) {
        out << "Errore irreversibile: inizializzazione di MFC non riuscita\n";
        errors << "Unità C: non trovata: " << missing << '\n';
        return kExitNoApplicationSupport;
    }
    quarvex::CompleteInterruptedSets();
    ConsoleBatchUi ui(errors);
    BrisoltConversion conversion;
    quarvex::ShapefileRun(conversion, ui).Run();
    return ui.Failed() ? kExitFailed : kExitDone;
}

}  // namespace brisolt
