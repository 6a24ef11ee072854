/*
 * Checks that Qt's own widgets speak Spanish once the program has installed its translation. The
 * fixture covers installQtSpanish alone, with message boxes, the file dialog and the edit menu.
 * The separate last test covers speakSpanish, which also changes the default locale and the native
 * dialog setting, and it puts those process-wide settings back at the end. Several checks find
 * Qt's inner widgets by object name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include "common/MexicanFormat.h"
#include "pos/core/MessageService.h"
#include "pos/core/QtSpanish.h"

namespace morva::core {
namespace {

// Qt's own texts as the program shows them once it installs the Spanish translation.
class QtSpanishTest : public ::testing::Test {
protected:
    // The translator is installed by the member initializer, before SetUp runs. A fatal failure
    // here skips the test body but not TearDown, where deleting a null pointer does nothing.
    void SetUp() override { ASSERT_NE(translator_, nullptr) << "qt6-translations-l10n is not installed"; }
    void TearDown() override { delete translator_; }  // which also uninstalls it

    // The texts of the buttons of the message box the call opens, which is then accepted.
    template <typename Call>
    static QStringList buttonsOfBox(Call call) {
        QStringList texts;
        // Queued before the call because the box blocks until it is closed. Capturing by reference
        // works since texts outlives that modal loop. If no message box is active the list stays
        // empty and the caller's comparison fails.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The ampersand marks the keyboard shortcut and is not part of the visible word.
            for (QAbstractButton* button : box->buttons()) texts << button->text().remove('&');
            box->accept();
        });
        call();
        return texts;
    }

private:
    QTranslator* translator_ = installQtSpanish(*qApp);
};

TEST_F(QtSpanishTest, MessageBoxesAnswerInSpanish) {
    BoxMessages boxes;
    MessageService& messages = boxes;
    EXPECT_EQ(buttonsOfBox([&] { messages.show(QStringLiteral("Listo")); }), QStringList{"Aceptar"});
    QStringList question = buttonsOfBox([&] { messages.confirm(QStringLiteral("¿Seguro?")); });
    // Button order follows the platform's style, so the texts are sorted before they are compared.
    question.sort();
    EXPECT_EQ(question, (QStringList{"No", "Sí"}));
    QStringList warning = buttonsOfBox([&] { messages.ignoreWarning(QStringLiteral("¡Cuidado!")); });
    warning.sort();
    EXPECT_EQ(warning, (QStringList{"Ignorar", "Interrumpir"}));
}

TEST_F(QtSpanishTest, FileDialogAndEditMenuAreInSpanish) {
    QFileDialog dialog;
    // A native dialog would have no Qt child widgets to search, and the label below could not be
    // found.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().remove('&'), "Nombre de fichero:");

    QLineEdit edit(QStringLiteral("7501"));
    edit.selectAll();
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    // An action's text may carry its shortcut after a tab: "Copiar\tCtrl+C" is cut to "Copiar".
    for (const QAction* action : menu->actions()) actions << action->text().remove('&').section('\t', 0, 0);
    EXPECT_TRUE(actions.contains("Copiar")) << actions.join(", ").toStdString();
    EXPECT_TRUE(actions.contains("Pegar")) << actions.join(", ").toStdString();
}

// Whatever the machine's settings, the program's calendars, date boxes and
// file dialogs speak Spanish and the dialogs are Qt's own; the machine's
// settings stay as they are and amounts keep the program's format.
TEST(SpanishProgramTest, CalendarsDateBoxesAndFileDialogsSpeakSpanish) {
    const QLocale machine = QLocale::system();
    // A default-constructed QLocale copies the current default, which is restored at the end.
    const QLocale previous;
    QTranslator* translator = speakSpanish(*qApp);
    ASSERT_NE(translator, nullptr) << "qt6-translations-l10n is not installed";
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    EXPECT_EQ(QLocale::system().name(), machine.name());

    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 12, 17));
    const auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "diciembre");
    QDateEdit date(QDate(2026, 12, 17));
    date.setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
    EXPECT_EQ(date.text(), "17 diciembre 2026");
    // The amount keeps its comma for thousands and point for decimals, although Spanish is now the
    // default locale.
    EXPECT_EQ(mx::money(1234.5), "$1,234.50");

    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Respaldos")));
    QFileDialog dialog(nullptr, QString(), folder.path());
    dialog.setViewMode(QFileDialog::Detail);
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    // The folder is read in the background. The spy is connected before the dialog is shown, and
    // its count is tested first because wait() only notices signals that arrive after it starts.
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait());
    EXPECT_EQ(files->type(files->index(QDir(folder.path()).filePath(QStringLiteral("Respaldos")))), "Carpeta");
    dialog.close();

    // Translator, default locale and dialog attribute belong to the whole process, so later tests
    // in the same run would inherit them.
    delete translator;
    QLocale::setDefault(previous);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
}

}  // namespace
}  // namespace morva::core
