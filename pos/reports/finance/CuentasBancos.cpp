/*
 * Edits the bank accounts in a grid through a TableEditor and keeps the total of the balances in a
 * label. Changes of data, a model reset and a move to another row all lead to showTotal, which
 * asks the database again.
 */
#include "pos/reports/finance/CuentasBancos.h"

#include "common/MexicanFormat.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/reports/finance/FinanceLists.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/TableEditor.h"

namespace morva::reports {

TFrmCuentasBancos::TFrmCuentasBancos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmCuentasBancos"));
    QCuentas = new TableEditor(ctx.cnn(), DBGrid3, QStringLiteral("tbl_app_cuentasbancos"),
                               {{QStringLiteral("Cuenta"), QStringLiteral("Cuenta")},
                                {QStringLiteral("Banco"), QStringLiteral("Banco")},
                                {QStringLiteral("saldo"), QStringLiteral("Saldo"), true}});
    connect(BtnAnadir, &QPushButton::clicked, QCuentas, &TableEditor::append);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmCuentasBancos::borrar);
    connect(BtnActualizar, &QPushButton::clicked, this, &TFrmCuentasBancos::Actualizar);
    connect(QCuentas, &QAbstractItemModel::dataChanged, this, &TFrmCuentasBancos::showTotal);
    connect(QCuentas, &QAbstractItemModel::modelReset, this, &TFrmCuentasBancos::showTotal);
    // A Qt view gets a new selection model when a model is set on it, so this connection would be
    // lost if DBGrid3 were given another model later.
    connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmCuentasBancos::showTotal);
    showTotal();
}

void TFrmCuentasBancos::Actualizar() { QCuentas->select(); }

bool TFrmCuentasBancos::event(QEvent* event) {
    // Coming back to the window reloads the accounts, since movements made elsewhere change the
    // balances. The event still goes on to QWidget.
    if (event->type() == QEvent::WindowActivate) Actualizar();
    return QWidget::event(event);
}

void TFrmCuentasBancos::borrar() {
    if (ctx_.messages().confirm(texts::kEliminarCuenta)) QCuentas->removeCurrent();
}

// The total comes from the database and not from the grid's cells, so an edit counts only once it
// is stored.
void TFrmCuentasBancos::showTotal() {
    const double total = FinanceLists(ctx_.cnn()).banksTotal();
    LblTotal->setText(QString::fromStdString(mx::money(total)));
}

}  // namespace morva::reports
