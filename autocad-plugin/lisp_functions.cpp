/*
 * Opens each of the three dialogs modally over the host's main window once its arguments pass
 * their check. The module's resource scope begins just before each dialog is built and lasts until
 * DoModal returns.
 */
#include "autocad-plugin/lisp_functions.h"

#include "autocad-plugin/dialog_cxf.h"
#include "autocad-plugin/dialog_sup.h"
#include "autocad-plugin/dialog_view_cxf.h"
#include "autocad-plugin/module_resources.h"
#include "platform/acad/host_calls.h"

namespace {

CWnd* MainWindow()
{
    return CWnd::FromHandle(adsw_acadMainWnd());
}

// Looks at no more than thirteen items and fails at any that is not a non-null string. A list of
// twelve items fails on the count, while a list of fourteen passes, because the fourteenth is
// never looked at.
bool ThirteenTexts(const resbuf* args)
{
    int count = 0;
    for (; args && count < CDialogSUP::kFigureCount; args = args->rbnext, ++count)
        if (args->restype != RTSTR || !args->resval.rstring)
            return false;
    return count == CDialogSUP::kFigureCount;
}

}  // namespace

int ShowExportSettings()
{
    acedGetArgs();   // any arguments are ignored
    ModuleResourceScope resources;
    CDialogCXF dialog(MainWindow());
    dialog.DoModal();
    return RTNORM;
}

int ShowPreview()
{
    const resbuf* args = acedGetArgs();
    if (!args || args->restype != RTSTR || !args->resval.rstring)
        return RTNORM;
    ModuleResourceScope resources;
    CDialogViewCXF dialog(MainWindow());
    dialog.m_path = args->resval.rstring;
    dialog.DoModal();
    return RTNORM;
}

int ShowSupFigures()
{
    resbuf* args = acedGetArgs();
    if (!ThirteenTexts(args))
        return RTNORM;
    ModuleResourceScope resources;
    CDialogSUP dialog(MainWindow());
    dialog.m_pArgs = args;
    dialog.DoModal();
    return RTNORM;
}
