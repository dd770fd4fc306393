// Qt's own translations, so that the common dialogs (the file dialog, the
// standard buttons, an edit field's menu) speak the user's language, as the
// platform's do.
#pragma once

class QCoreApplication;

namespace mfc {

// The translations for the default locale (the user's), from where Qt's
// installation keeps them; Qt's English stays where there are none.
void InstallQtTranslations(QCoreApplication& app);

}  // namespace mfc
