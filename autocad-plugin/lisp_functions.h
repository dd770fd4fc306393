// The bodies of the AutoLISP functions cxfparam, viscxf and vissup: each opens
// its dialog modally over the host's main window, with the module's resources
// switched in, and returns RTNORM whatever the dialog did.
#pragma once

int ShowExportSettings();
// Without a text as first argument: no dialog.
int ShowPreview();
// Without thirteen texts: no dialog.
int ShowSupFigures();
