// The "SHP" conversion run over the input folder of the prefix, without a
// window: the benchmark's driver. `shp_bench single` answers the layout
// question with OK (one set), `shp_bench per-map` with Cancel.
#include <cstdio>
#include <string_view>

#include "bench/input_folder_ui.h"
#include "converter/cadastral_shp_conversion.h"
#include "converter/shapefile_run.h"

int main(int argc, char** argv) {
    const std::string_view layout = argc == 2 ? argv[1] : "";
    if (layout != "single" && layout != "per-map") {
        std::fprintf(stderr, "usage: %s single|per-map\n", argv[0]);
        return 2;
    }
    bench::InputFolderUi ui(layout == "single" ? quarvex::Answer::Ok : quarvex::Answer::Cancel);
    quarvex::CadastralShpConversion conversion;
    quarvex::ShapefileRun(conversion, ui).Run();
    return 0;
}
