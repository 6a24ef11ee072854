/*
 * Shows the bank movements in a grid whose filter is rebuilt from the panel on every change. The
 * panel's signals lead to Filtrar(), which fills the ListFilter inside QMovimientos and has the
 * list show the result; printing and report design take their request from that same list. Adding
 * and modifying go through the shared TFrmAddBancos dialog and deleting through BankBook, after
 * which Filtrar() reads the rows again. IndiceCuentas holds the account ids in the order of the
 * account box.
 */
#include "pos/reports/finance/MovCuentas.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/ReportPreview.h"
#include "pos/reports/finance/AddBancos.h"
#include "pos/reports/finance/BankBook.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceList.h"
#include "pos/reports/finance/FinanceLists.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/RowColours.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace perm = core::permission;

namespace {

using F = ShownColumn::Format;
// The order matters: the sort expressions given to FinanceList in the constructor follow these
// columns one for one, so a column added or moved here needs the same change there.
const QList<ShownColumn> kColumns{{"id", "Id"},
                                  {"fecha", "Fecha", F::DateTime},
                                  {"Cuenta", "Cuenta"},
                                  {"cantidad", "Cantidad", F::Money},
                                  {"concepto", "Concepto"}};

}  // namespace

TFrmMovCuentas::TFrmMovCuentas(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    // Set after setupUi, so this name stands whatever name the form gave the widget.
    setObjectName(QStringLiteral("FrmMovCuentas"));
    QMovimientos = new FinanceList(
        ctx.cnn(), DBGrid6, kColumns, FinanceLists::bankMovementsSql(ctx.cnn().dialect()),
        {"a.Id", "a.fecha", "b.banco, b.cuenta", "a.cantidad", "a.concepto"},
        [](const QVariantMap& row) { return row.value("tipo").toInt() == 1 ? kRowRed : kRowGreen; });
    core::acceptOnlyDigits(TxtId);
    core::acceptOnlyDigits(TxtDe);
    core::acceptOnlyDigits(TxtA);
    const QDate today = ctx.clock().now().date();
    DtpDel->setDate(today);
    DtpAl->setDate(today);
    // These starting values are set before any signal is connected; otherwise each of them, and
    // the filling of the account box, would run the query again. The one call to Filtrar() at the
    // end loads the list.
    ChkTodasFechas->setChecked(true);
    ChkTodasCuentas->setChecked(true);
    RbTodos->setChecked(true);
    for (const domain::BankAccount& cuenta : domain::ChoiceLists(ctx.cnn()).bankAccountsById()) {
        IndiceCuentas << cuenta.id;
        CmbCuentas->addItem(cuenta.Cuenta + QLatin1Char(' ') + cuenta.Banco);
    }
    auto refilter = [this] { Filtrar(); };
    for (QLineEdit* box : {TxtId, TxtDe, TxtA, TxtConcepto}) connect(box, &QLineEdit::textChanged, this, refilter);
    for (QDateEdit* day : {DtpDel, DtpAl}) connect(day, &QDateEdit::dateChanged, this, refilter);
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{ChkTodasFechas, ChkTodasCuentas, RbTodos, RbEgreso, RbIngreso})
        connect(button, &QAbstractButton::toggled, this, refilter);
    connect(CmbCuentas, &QComboBox::currentIndexChanged, this, refilter);
    connect(BtnAnadir, &QPushButton::clicked, this, &TFrmMovCuentas::Anadir);
    connect(BtnModificar, &QPushButton::clicked, this, &TFrmMovCuentas::Modificar);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmMovCuentas::Borrar);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmMovCuentas::Imprimir);
    connect(BtnModificarReporte, &QPushButton::clicked, this, &TFrmMovCuentas::ModificarReporte);
    connect(DBGrid6, &QTableWidget::cellDoubleClicked, this, &TFrmMovCuentas::Modificar);
    BtnModificarReporte->setEnabled(core::Permissions(ctx).Activado(perm::kTemplateDesign));
    Filtrar();
}

// Permissions are read again each time the window becomes active, so a change made meanwhile shows
// on the button. The event still goes on to QWidget, which needs it for its own handling.
bool TFrmMovCuentas::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        BtnModificarReporte->setEnabled(core::Permissions(ctx_).Activado(perm::kTemplateDesign));
    return QWidget::event(event);
}

// Starts from an empty set of conditions each time, so a box that is cleared simply stops adding
// its own. The day and account controls are enabled only while their "all" box is unticked.
void TFrmMovCuentas::Filtrar() {
    DtpDel->setEnabled(!ChkTodasFechas->isChecked());
    DtpAl->setEnabled(!ChkTodasFechas->isChecked());
    CmbCuentas->setEnabled(!ChkTodasCuentas->isChecked());
    ListFilter& f = QMovimientos->filter;
    f.clear();
    if (!TxtId->text().isEmpty()) f.equals(QStringLiteral("a.id"), TxtId->text().toInt());
    if (!ChkTodasFechas->isChecked()) f.withinDays(QStringLiteral("a.fecha"), DtpDel->date(), DtpAl->date());
    // The index is tested as well because the account box can be empty, and at(-1) would be out of
    // range.
    if (!ChkTodasCuentas->isChecked() && CmbCuentas->currentIndex() >= 0)
        f.equals(QStringLiteral("b.Id"), IndiceCuentas.at(CmbCuentas->currentIndex()));
    // Called even with empty boxes, since the filter adds nothing until both hold numbers. The
    // sign is ignored: bounds 100 and 500 match a stored -250 as well as 250.
    f.absoluteBetween(QStringLiteral("a.Cantidad"), TxtDe->text(), TxtA->text());
    if (!TxtConcepto->text().isEmpty()) f.contains(QStringLiteral("a.concepto"), TxtConcepto->text());
    // With neither of these two buttons checked, no type condition is added and both kinds are
    // listed.
    if (RbEgreso->isChecked()) f.equals(QStringLiteral("a.Tipo"), 1);
    if (RbIngreso->isChecked()) f.equals(QStringLiteral("a.Tipo"), 2);
    QMovimientos->showFiltered();
}

void TFrmMovCuentas::Anadir() {
    // The dialog comes from a shared store and may hold values from an earlier use, so its fields
    // are set again before exec().
    auto& dialog = ctx_.dialogs().get<TFrmAddBancos>();
    dialog.fillCuentas();
    dialog.Tipo = QStringLiteral("Nuevo");
    dialog.DtpFecha->setDateTime(ctx_.clock().now());
    dialog.TxtCantidad->clear();
    dialog.MemoConcepto->clear();
    dialog.CmbCuentas->setFocus();
    if (dialog.exec() == QDialog::Accepted) Filtrar();
}

void TFrmMovCuentas::Modificar() {
    const QVariantMap row = currentRow(DBGrid6);
    if (row.isEmpty()) return;
    // A null here means the movement's account no longer exists. It could not be chosen in the
    // dialog, so modifying is refused before the dialog opens.
    if (row.value("cuentaexiste").isNull()) {
        ctx_.messages().show(texts::kCuentaInexistente, core::MessageKind::Warning);
        return;
    }
    auto& dialog = ctx_.dialogs().get<TFrmAddBancos>();
    // The accounts are loaded before chooseCuenta(), which needs them there to find the movement's
    // account.
    dialog.fillCuentas();
    dialog.Tipo = QStringLiteral("Modificar");
    dialog.movimiento = row.value("id").toInt();
    dialog.chooseCuenta(row.value("idcuenta").toInt());
    (row.value("tipo").toInt() == 1 ? dialog.RbRetiro : dialog.RbDeposito)->setChecked(true);
    dialog.DtpFecha->setDateTime(db::dateTimeOf(row.value("fecha")));
    // The amount is shown without its sign, because the withdrawal and deposit buttons carry the
    // direction: -250 with type 1 appears as 250 with RbRetiro checked.
    dialog.TxtCantidad->setText(QString::fromStdString(plainText(std::abs(row.value("cantidad").toDouble()))));
    dialog.MemoConcepto->setPlainText(row.value("concepto").toString());
    dialog.CmbCuentas->setFocus();
    if (dialog.exec() == QDialog::Accepted) Filtrar();
}

void TFrmMovCuentas::Borrar() {
    const QVariantMap row = currentRow(DBGrid6);
    // The row is tested first, so no question is asked when no movement is selected.
    if (row.isEmpty() || !ctx_.messages().confirm(texts::kEliminarMovimiento)) return;
    try {
        BankBook(ctx_.cnn(), db::sqlDateTime(ctx_.clock().now())).remove(row.value("id").toInt());
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    // Runs after a failed removal too, so the grid shows what the database really holds.
    Filtrar();
}

void TFrmMovCuentas::Imprimir() {
    previewReport(ctx_, this,
                  QMovimientos->printRequest(QStringLiteral("MovCuentas"), QStringLiteral("DSMovimientosCuentas")),
                  windowTitle());
}

void TFrmMovCuentas::ModificarReporte() {
    // The report and data set names must match those in Imprimir(), so that the layout being
    // designed is the one that gets printed.
    designReport(ctx_, this,
                 QMovimientos->printRequest(QStringLiteral("MovCuentas"), QStringLiteral("DSMovimientosCuentas")));
}

}  // namespace morva::reports
