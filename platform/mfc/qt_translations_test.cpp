/*
 * Compares the file dialog's labels and button texts before the Italian translations are
 * installed, after, and once they are deleted again. The checks show that installing follows the
 * default locale and that removing the translators restores Qt's English.
 */
#include "platform/mfc/qt_translations.h"

#include "platform/mfc/test_support.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

namespace mfc {
namespace {

// The file dialog's labels and buttons, as the user reads them.
QStringList FileDialogTexts()
{
    QFileDialog dialog;
    // Qt's own dialog is needed so that its labels and buttons exist as child widgets that can be
    // found by name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList texts;
    for (const char* label : {"lookInLabel", "fileNameLabel"})
        texts << dialog.findChild<QLabel*>(label)->text();
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        texts << button->text();
    return texts;
}

TEST(QtTranslations, TheCommonDialogsSpeakTheUsersLanguage)
{
    const QStringList english = FileDialogTexts();
    // The test needs English texts to start from.
    ASSERT_TRUE(english.contains("Look in:")) << english.join('|').toStdString();
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    InstallQtTranslations(*qApp);
    const QStringList italian = FileDialogTexts();
    // The translators were made as the application's children; deleting one also removes it from
    // the application.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>())
        delete translator;
    QLocale::setDefault(QLocale::system());
    EXPECT_TRUE(italian.contains("Cerca in:")) << italian.join('|').toStdString();
    EXPECT_TRUE(italian.contains("Annulla")) << italian.join('|').toStdString();
    // With the translators gone, the texts are the same as the English ones read at the start.
    EXPECT_EQ(FileDialogTexts(), english);
}

}  // namespace
}  // namespace mfc
