/*
 * Shows liabilities and their movements in two grids and lets the user add, edit and delete in
 * both. Buttons, double clicks and keys all lead to the same six handlers. Adding and editing fill
 * a dialog and leave the saving to it, while deleting goes through LiabilityBook after a question.
 * Each change ends in refresh, which reads both lists again.
 */
#include "pos/reports/finance/Finanzas.h"

#include <QKeyEvent>
#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/reports/finance/FinanceLists.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/LiabilityBook.h"
#include "pos/reports/finance/ModPasivos.h"
#include "pos/reports/finance/MovPasivos.h"
#include "pos/reports/finance/RowsGrid.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace perm = core::permission;

namespace {

using F = ShownColumn::Format;
// The first text is the field of the query, the second the column title. The handlers read row
// fields by lower-case names, such as "nombre" for the Nombre column.
const QList<ShownColumn> kPasivos{{"Id", "Id"},
                                  {"Nombre", "Nombre"},
                                  {"Cantidad", "Cantidad", F::Money},
                                  {"Fecha", "Fecha", F::DateTime},
                                  {"saldo", "Saldo", F::Money}};
// tipo and idpasivo have no column here, yet ModificarMovimiento reads them from the row, so the
// query must keep selecting them.
const QList<ShownColumn> kMovimientos{
    {"id", "Id"}, {"Pasivo", "Pasivo"}, {"cantidad", "Cantidad", F::Money}, {"fecha", "Fecha", F::DateTime}};

}  // namespace

TFrmFinanzas::TFrmFinanzas(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmFinanzas"));
    setUpList(DBGrid5, kPasivos);
    setUpList(DBGrid7, kMovimientos);
    // The filter sees the grid's key presses before the grid does; without it the delete and enter
    // keys would not reach the handlers.
    DBGrid5->installEventFilter(this);
    DBGrid7->installEventFilter(this);
    connect(BtnAnadirPasivo, &QPushButton::clicked, this, &TFrmFinanzas::AnadirPasivo);
    connect(BtnModificarPasivo, &QPushButton::clicked, this, &TFrmFinanzas::ModificarPasivo);
    connect(BtnBorrarPasivo, &QPushButton::clicked, this, &TFrmFinanzas::BorrarPasivo);
    connect(BtnAnadirMovimiento, &QPushButton::clicked, this, &TFrmFinanzas::AnadirMovimiento);
    connect(BtnModificarMovimiento, &QPushButton::clicked, this, &TFrmFinanzas::ModificarMovimiento);
    connect(BtnBorrarMovimiento, &QPushButton::clicked, this, &TFrmFinanzas::BorrarMovimiento);
    // The signal's row and column are dropped, as Qt allows a slot with fewer arguments; the
    // handler takes the grid's current row.
    connect(DBGrid5, &QTableWidget::cellDoubleClicked, this, &TFrmFinanzas::ModificarPasivo);
    connect(DBGrid7, &QTableWidget::cellDoubleClicked, this, &TFrmFinanzas::ModificarMovimiento);
    showTabs();
    PageControl1->setCurrentIndex(0);
    refresh();
}

// Both grids are read even when one table was edited, because a movement also changes the saldo of
// its liability, and a renamed liability shows in its movements.
void TFrmFinanzas::refresh() {
    const FinanceLists lists(ctx_.cnn());
    QSqlQuery pasivos = lists.liabilities();
    showRows(DBGrid5, pasivos, kPasivos);
    QSqlQuery movimientos = lists.liabilityMovements();
    showRows(DBGrid7, movimientos, kMovimientos);
}

void TFrmFinanzas::showTabs() {
    core::Permissions permissions(ctx_);
    // Tabs are found by their page and not by a fixed number, so moving them in the form does not
    // break this. A hidden tab keeps its index.
    PageControl1->setTabVisible(PageControl1->indexOf(TabPasivos), permissions.Activado(perm::kLiabilitiesView));
    PageControl1->setTabVisible(PageControl1->indexOf(TabMovimientos), permissions.Activado(perm::kLiabilityMoves));
}

bool TFrmFinanzas::event(QEvent* event) {
    // Permissions are asked again whenever the window becomes active, and the event still goes on
    // to QWidget.
    if (event->type() == QEvent::WindowActivate) showTabs();
    return QWidget::event(event);
}

bool TFrmFinanzas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == DBGrid5 || watched == DBGrid7)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool pasivos = watched == DBGrid5;
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            pasivos ? BorrarPasivo() : BorrarMovimiento();
            // Returning true ends the key press here, so the grid does not act on it as well.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pasivos ? ModificarPasivo() : ModificarMovimiento();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmFinanzas::AnadirPasivo() {
    // The dialog comes from a shared store and may still hold earlier input, so every field is set
    // before exec. tipomov is 1 to add and 2 to edit; an edit also passes the id in pasivo.
    auto& dialog = ctx_.dialogs().get<TFrmModPasivos>();
    dialog.TxtNombre->clear();
    dialog.TxtCantidad->clear();
    dialog.DtpFecha->setDateTime(ctx_.clock().now());
    dialog.tipomov = 1;
    dialog.TxtNombre->setFocus();
    if (dialog.exec() == QDialog::Accepted) refresh();
}

void TFrmFinanzas::ModificarPasivo() {
    const QVariantMap row = currentRow(DBGrid5);
    // With no current row there is nothing to edit, and the dialog stays closed.
    if (row.isEmpty()) return;
    auto& dialog = ctx_.dialogs().get<TFrmModPasivos>();
    dialog.TxtNombre->setText(row.value("nombre").toString());
    dialog.TxtCantidad->setText(QString::fromStdString(plainText(row.value("cantidad").toDouble())));
    dialog.DtpFecha->setDateTime(db::dateTimeOf(row.value("fecha")));
    dialog.tipomov = 2;
    dialog.pasivo = row.value("id").toInt();
    dialog.TxtNombre->setFocus();
    if (dialog.exec() == QDialog::Accepted) refresh();
}

void TFrmFinanzas::BorrarPasivo() {
    const QVariantMap row = currentRow(DBGrid5);
    // The empty row is tested first, so the question appears only when there is a liability to
    // name.
    if (row.isEmpty() || !ctx_.messages().confirm(texts::borrarPasivo(row.value("nombre").toString()))) return;
    try {
        LiabilityBook(ctx_.cnn(), db::sqlDateTime(ctx_.clock().now())).removeLiability(row.value("id").toInt());
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    // Runs after a failure too, so the grid shows what the database really holds.
    refresh();
}

void TFrmFinanzas::AnadirMovimiento() {
    auto& dialog = ctx_.dialogs().get<TFrmMovPasivos>();
    dialog.tipo = 1;
    dialog.reloadPasivos();
    dialog.TxtCantidad->clear();
    dialog.DtpFecha->setDateTime(ctx_.clock().now());
    dialog.CmbPasivos->setFocus();
    if (dialog.exec() == QDialog::Accepted) refresh();
}

void TFrmFinanzas::ModificarMovimiento() {
    const QVariantMap row = currentRow(DBGrid7);
    if (row.isEmpty()) return;
    auto& dialog = ctx_.dialogs().get<TFrmMovPasivos>();
    dialog.tipo = 2;
    dialog.movimiento = row.value("id").toInt();
    dialog.reloadPasivos();
    // Increases are stored as negative amounts, so -200 is shown as 200 and the radio button
    // carries the direction: "Pago" checks RbPago, any other tipo RbAumento. saveMovement puts the
    // sign back.
    dialog.TxtCantidad->setText(QString::fromStdString(plainText(std::abs(row.value("cantidad").toDouble()))));
    dialog.DtpFecha->setDateTime(db::dateTimeOf(row.value("fecha")));
    (row.value("tipo").toString() == QLatin1String("Pago") ? dialog.RbPago : dialog.RbAumento)->setChecked(true);
    // Has to follow reloadPasivos, since a liability can be chosen only once the list is filled.
    dialog.choosePasivo(row.value("idpasivo").toInt());
    dialog.CmbPasivos->setFocus();
    if (dialog.exec() == QDialog::Accepted) refresh();
}

void TFrmFinanzas::BorrarMovimiento() {
    const QVariantMap row = currentRow(DBGrid7);
    if (row.isEmpty() || !ctx_.messages().confirm(texts::kBorrarMovimientoPasivo)) return;
    try {
        // Gives the movement's amount back to the liability's balance as well as deleting the row.
        LiabilityBook(ctx_.cnn(), db::sqlDateTime(ctx_.clock().now())).removeMovement(row.value("id").toInt());
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    refresh();
}

}  // namespace morva::reports
