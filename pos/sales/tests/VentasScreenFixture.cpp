/*
 * Seeds the shop's settings and products, then drives the sales screen by sending key events to
 * its code box. A test calls openAs first, because openVentas triggers an action of the main
 * window opened there. Products can be added before or after that, since they go straight into the
 * database.
 */
#include "pos/sales/tests/VentasScreenFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include "pos/core/WallpaperArea.h"
#include "pos/sales/SalesModule.h"
#include "schema/Database.h"

namespace morva::sales::test {

void VentasScreenTest::SetUpWithDatabase() {
    MainWindowFixture::SetUpWithDatabase();
    registerSalesModule(modules);
    ctx->conf().ConfIVA = 16;
    ctx->conf().ConfTipoCambio = 1;
    addProduct(7501, "Refresco 600ml", 100);
    addProduct(7502, "Galletas Marías", 10, {{"IEPS", 8}});
}

void VentasScreenTest::addProduct(qint64 id, const QString& nombre, double precio1, const QVariantMap& more) {
    QVariantMap values = {{"Id", id},           {"Nombre", nombre},   {"CodigoDeBarras", QString::number(id)},
                          {"TipoProducto", 1},  {"Existencia", 100},  {"Grabable", true},
                          {"Precio1", precio1}, {"Precio2", precio1}, {"Precio3", precio1},
                          {"Precio4", precio1}, {"Precio5", precio1}, {"Inactivo", false}};
    // insert replaces the value of a key already present, so more can override a default:
    // {"TipoProducto", 2} takes the place of the 1 above.
    for (auto it = more.begin(); it != more.end(); ++it) values.insert(it.key(), it.value());
    ctx->cnn().insert("tbl_app_productos", values);
}

QList<int> VentasScreenTest::cashier() { return {1, 91, 98, 99, 100, 143, 196, 197, 198, 222}; }

void VentasScreenTest::openAs(const QList<int>& modulos) {
    grant(2, modulos);
    openMainWindow(2);
}

TFrmVentas* VentasScreenTest::openVentas() {
    main->action("AcVentas")->trigger();
    // The list comes in order of creation, so its last entry is the newest window, whichever one
    // is active.
    const QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList();
    return windows.isEmpty() ? nullptr : qobject_cast<TFrmVentas*>(windows.last()->widget());
}

void VentasScreenTest::type(TFrmVentas* ventas, const QString& code) {
    ventas->Edit1->setFocus();
    // A refused code can still be in the box and would run into the new one.
    ventas->Edit1->clear();
    // Letters beyond ASCII (ñ, á) arrive as the text of a key without a key of their own.
    for (const QChar c : code)
        if (c.unicode() < 0x80) QTest::keyClick(ventas->Edit1, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, ventas->Edit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(ventas->Edit1, Qt::Key_Return);
}

}  // namespace morva::sales::test
