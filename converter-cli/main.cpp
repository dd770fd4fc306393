// Brisolt: every sheet waiting in the input folder into one Gauss-Boaga
// shapefile set, unattended. Arguments are not read.
#include <iostream>

#include "converter-cli/console_run.h"

int main() { return brisolt::RunConsole(std::cout, std::cerr); }
