#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include "pos/core/MessageService.h"
#include "pos/core/QtSpanish.h"

namespace morva::core {
namespace {

// Qt's own texts as the program shows them once it installs the Spanish translation.
class QtSpanishTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(translator_, nullptr) << "qt6-translations-l10n is not installed"; }
    void TearDown() override { delete translator_; }  // which also uninstalls it

    // The texts of the buttons of the message box the call opens, which is then accepted.
    template <typename Call>
    static QStringList buttonsOfBox(Call call) {
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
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
    question.sort();
    EXPECT_EQ(question, (QStringList{"No", "Sí"}));
}

TEST_F(QtSpanishTest, FileDialogAndEditMenuAreInSpanish) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().remove('&'), "Nombre de fichero:");

    QLineEdit edit(QStringLiteral("7501"));
    edit.selectAll();
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    for (const QAction* action : menu->actions()) actions << action->text().remove('&').section('\t', 0, 0);
    EXPECT_TRUE(actions.contains("Copiar")) << actions.join(", ").toStdString();
    EXPECT_TRUE(actions.contains("Pegar")) << actions.join(", ").toStdString();
}

}  // namespace
}  // namespace morva::core
