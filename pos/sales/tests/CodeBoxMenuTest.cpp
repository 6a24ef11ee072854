/*
 * Checks that the context menu of the sales screen's code box offers Copiar and Cortar when Qt's
 * Spanish translator is installed before the menu is built.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <memory>

#include "pos/core/QtSpanish.h"
#include "pos/sales/tests/VentasScreenFixture.h"

namespace morva::sales::test {
namespace {

TEST_P(VentasScreenTest, CodeBoxMenuIsInSpanish) {
    QTranslator* spanish = core::installQtSpanish(*qApp);
    ASSERT_NE(spanish, nullptr) << "qt6-translations-l10n is not installed";
    // Deleting a QTranslator also removes it from the application, so the Spanish texts end with
    // this test.
    const std::unique_ptr<QTranslator> owned(spanish);
    openAs(cashier());
    TFrmVentas* ventas = openVentas();
    ASSERT_NE(ventas, nullptr);
    ventas->Edit1->setText(QStringLiteral("7501"));
    ventas->Edit1->selectAll();
    const std::unique_ptr<QMenu> menu(ventas->Edit1->createStandardContextMenu());
    QStringList actions;
    // Mnemonic mark and shortcut are cut: "&Copiar\tCtrl+C" becomes "Copiar".
    for (const QAction* action : menu->actions()) actions << action->text().remove('&').section('\t', 0, 0);
    EXPECT_TRUE(actions.contains("Copiar")) << actions.join(", ").toStdString();
    EXPECT_TRUE(actions.contains("Cortar")) << actions.join(", ").toStdString();
}

}  // namespace
}  // namespace morva::sales::test
