// The "DXF" conversion run over the input folder of the prefix, without a
// window: the benchmark's driver.
#include "bench/input_folder_ui.h"
#include "converter/dxf_conversion.h"

int main()
{
    bench::InputFolderUi ui;
    quarvex::RunDxfConversion(ui);
    return 0;
}
