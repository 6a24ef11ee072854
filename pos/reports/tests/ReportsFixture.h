#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QVariantMap>

#include "pos/core/WallpaperArea.h"
#include "pos/core/testing/MainWindowFixture.h"
#include "pos/reports/ReportScreen.h"

namespace morva::reports::test {

// The main window with the report screens registered, a user 2 who holds
// every report module (and template design, 90), and helpers that write the
// catalogue, sale notes and sale lines the reports read.
class ReportsTest : public core::test::MainWindowFixture {
protected:
    void SetUpWithDatabase() override;
    void TearDown() override;

    void addFamily(int id, const QString& nombre);
    void addSupplier(int id, const QString& nombre);
    void addSeller(int id, const QString& nombre);
    void addCustomer(int id, const QString& nombre, const QVariantMap& more = {});
    void addProduct(int id, const QString& nombre, const QVariantMap& more = {});
    // A sale note (tbl_app_saldos) of type "Venta" by user 2; `values` adds to or replaces the defaults.
    void addNote(int id, const QString& fecha, const QVariantMap& values = {});
    // A sale line (tbl_app_kardex) of type "Venta" by user 2; likewise.
    void addLine(const QString& fecha, const QVariantMap& values);

    // Opens the main window for user 2 with `modulos` and triggers a report action.
    template <class Screen>
    Screen* open(const QString& action, const QList<int>& modulos = allModules()) {
        if (!main) {
            grant(2, modulos);
            openMainWindow(2);
        }
        main->action(action)->trigger();
        const QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
        return windows.isEmpty() ? nullptr : qobject_cast<Screen*>(windows.last()->widget());
    }
    // "Ver Reporte"; the data of the report shown.
    const report::ReportData& show(ReportScreen* screen);

    static QList<int> allModules();
};

// The values of one dataset as text rows, for comparing whole results:
// each row its fields joined by "|", numbers in their plain text rounded to
// four decimals, nulls as "".
// `base` with the values of `more` added or replaced.
QVariantMap with(QVariantMap base, const QVariantMap& more);

QStringList rowsOf(const report::ReportData& data, const QString& dataset, const QStringList& fields);

}  // namespace morva::reports::test
