/*
 * Lists unpaid supplier debts, takes partial or total payments against them and previews the
 * receipt. The supplier box and the check box form one filter, which the refresh turns into rows,
 * total and grid together; grid row numbers index the row list. Both payment buttons copy the
 * selected debt and meet in one routine that confirms, pays, refreshes and then prints. Database
 * rules stay in Payables, while this screen chooses the message for each outcome. Permissions are
 * applied again each time the window is shown or activated.
 */
#include "pos/goods/purchases/payables/CuentasxPagar.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/goods/purchases/PurchaseReports.h"
#include "pos/goods/purchases/payables/PayableTexts.h"
#include "reporting/Layout.h"
#include "schema/Clock.h"
#include "schema/Database.h"

namespace morva::goods {

namespace perm = core::permission;
namespace texts = payable_texts;

namespace {

QString money(double amount) { return QString::fromStdString(mx::money(amount)); }

// Position of the supplier's name in the grid. It must agree with the header labels set in the
// constructor and with the order of the cells in refresh.
const int kProveedorColumn = 5;

// A report of the program folder's templates, laid out.
report::Document programReport(core::AppContext& ctx, const QString& name, const report::ReportData& data) {
    const report::TemplateLocator locator = programTemplates(ctx);
    return report::layoutReport(locator.load(name), data, locator.companyFolder());
}

}  // namespace

TFrmCuentasxPagar::TFrmCuentasxPagar(core::AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), payables_(ctx) {
    setupUi(this);
    core::acceptOnlyAmounts(TxtCantidad);
    // Routes the key presses of the amount box through eventFilter, where Enter acts as the pay
    // button.
    TxtCantidad->installEventFilter(this);
    DBGrid1->setColumnCount(7);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Factura"), QStringLiteral("Cantidad"), QStringLiteral("Fecha"),
                                        QStringLiteral("Vencimiento"), QStringLiteral("Saldo"),
                                        QStringLiteral("Proveedor"), QStringLiteral("Compra")});
    DBGrid1->verticalHeader()->setVisible(false);
    loadSuppliers();
    connect(CmbProveedores, &QComboBox::currentIndexChanged, this, &TFrmCuentasxPagar::supplierChosen);
    connect(chktodos, &QCheckBox::clicked, this, &TFrmCuentasxPagar::todosClicked);
    connect(BtnPagar, &QPushButton::clicked, this, &TFrmCuentasxPagar::pagarParcialmente);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmCuentasxPagar::pagoTotal);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrmCuentasxPagar::estadoDeCuenta);
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        if (ctx_.mainWindow())
            ctx_.mainWindow()->openDialog(QStringLiteral("TFrmCancelaCuentasxpagar"),
                                          QStringLiteral("Cancelación Pagos"));
    });
    // The template editor gets the newest payment's receipt as sample data, queried at the moment
    // of the click.
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        editTemplate(ctx_, programTemplates(ctx_), Payables::kReceipt, payables_.latestReceipt(), this);
    });
    connect(BitBtn8, &QPushButton::clicked, this,
            [this] { editTemplate(ctx_, programTemplates(ctx_), Payables::kStatement, payables_.statement(), this); });
    refresh();
}

void TFrmCuentasxPagar::loadSuppliers() {
    // Qt makes the first item added to an empty combo box current. The block keeps that, and the
    // reset to -1 below, from being signalled as a supplier choice.
    const bool blocked = CmbProveedores->blockSignals(true);
    for (const domain::Choice& supplier : domain::ChoiceLists(ctx_.cnn()).suppliers()) {
        // Ids and names are appended in step, so a position in the box is also the index of the
        // supplier's Id. Sorting or filtering only one of the two would charge the wrong
        // supplier's filter.
        indiceproveedores << supplier.id;
        CmbProveedores->addItem(supplier.name);
    }
    CmbProveedores->setCurrentIndex(-1);
    CmbProveedores->blockSignals(blocked);
}

bool TFrmCuentasxPagar::event(QEvent* event) {
    // Reading the rights at these two events lets a changed right take effect when the window
    // comes forward again, without rebuilding the screen.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) applyPermissions();
    return QWidget::event(event);
}

void TFrmCuentasxPagar::applyPermissions() {
    const core::Permissions permissions(ctx_);
    BitBtn5->setEnabled(permissions.Activado(perm::kSupplierStatement));
    const bool partial = permissions.Activado(perm::kSupplierPayment);
    for (QWidget* widget :
         {static_cast<QWidget*>(Label2), static_cast<QWidget*>(TxtCantidad), static_cast<QWidget*>(BtnPagar)})
        widget->setVisible(partial);
    BitBtn3->setEnabled(permissions.Activado(perm::kSupplierPaymentCancel));
    BitBtn6->setEnabled(permissions.Activado(perm::kPayablesHistory));
    const bool design = permissions.Activado(perm::kTemplateDesign);
    BitBtn7->setEnabled(design);
    BitBtn8->setEnabled(design);
}

bool TFrmCuentasxPagar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtCantidad && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main key as Return and the keypad key as Enter, so both are tested.
        // Returning true consumes the key, and click() does nothing while the button is disabled.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BtnPagar->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<int> TFrmCuentasxPagar::chosenSupplier() const {
    const int index = CmbProveedores->currentIndex();
    // The box has index -1 until a supplier is picked; that becomes nullopt, which refresh takes
    // as no supplier chosen.
    if (index < 0 || index >= indiceproveedores.size()) return std::nullopt;
    return indiceproveedores[index];
}

void TFrmCuentasxPagar::supplierChosen() {
    chktodos->setChecked(false);
    refresh();
}

// Unticking the box falls back to the supplier still chosen in the combo, or to an empty list when
// there is none.
void TFrmCuentasxPagar::todosClicked() { refresh(); }

void TFrmCuentasxPagar::refresh() {
    const bool todos = chktodos->isChecked();
    const std::optional<int> proveedor = chosenSupplier();
    // Neither a supplier nor "Todos": nothing to list yet.
    rows_ = todos || proveedor ? payables_.unpaid(todos ? std::nullopt : proveedor) : QList<Payable>{};
    const double total = todos ? payables_.total(std::nullopt) : proveedor ? payables_.total(proveedor) : 0;
    lbltotal->setText(money(total));
    DBGrid1->setColumnHidden(kProveedorColumn, !todos);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(rows_.size()));
    // Read once, so that all rows are judged against the same moment.
    const QDateTime now = ctx_.clock().now();
    for (int r = 0; r < rows_.size(); ++r) {
        const Payable& p = rows_[r];
        const QStringList cells{p.documento,
                                money(p.cantidad),
                                p.fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                p.vencimiento.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                money(p.saldo),
                                p.nombre,
                                QString::number(p.compra)};
        // Compares date and time, strictly: with now at 10:01 a debt due today at 10:00 is
        // coloured, while one due exactly at 10:01 is not.
        const bool overdue = p.vencimiento < now;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (overdue) item->setBackground(QColor(255, 128, 0));
            DBGrid1->setItem(r, c, item);
        }
    }
    // Gives the payment buttons a target right away; after a refresh the selection is therefore
    // the first row, not the one chosen before.
    if (!rows_.isEmpty()) DBGrid1->selectRow(0);
}

// The pointer leads into rows_ and is valid only until the next refresh replaces that list. Null
// means no row is current.
const Payable* TFrmCuentasxPagar::selected() const {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= rows_.size()) return nullptr;
    return &rows_[row];
}

void TFrmCuentasxPagar::pagarParcialmente() {
    const Payable* row = selected();
    if (!row) return;
    double amount = 0;
    if (!parseNumber(TxtCantidad->text().trimmed().toStdString(), amount)) {
        ctx_.messages().show(texts::kTecleaCantidad);
        TxtCantidad->setFocus();
        return;
    }
    // Checked before the confirmation, so the user is not asked to confirm an amount that would be
    // refused. Payables::pay repeats the check itself.
    if (const Payables::PayResult refused = Payables::check(*row, amount); refused != Payables::PayResult::Paid) {
        showRefusal(refused);
        return;
    }
    // A copy, because pay receives a reference and calls refresh, which replaces the list that row
    // points into.
    const Payable chosen = *row;
    pay(chosen, amount, true);
}

void TFrmCuentasxPagar::pagoTotal() {
    if (const Payable* row = selected()) {
        const Payable chosen = *row;
        // Pays the balance as it was listed. If it has since dropped below that figure, the update
        // matches no row and the result is Changed.
        pay(chosen, chosen.saldo, false);
    }
}

void TFrmCuentasxPagar::pay(const Payable& row, double amount, bool partial) {
    if (!ctx_.messages().confirm(texts::kRealizarPago.arg(row.documento, row.nombre, money(amount)))) return;
    qint64 pago = 0;
    Payables::PayResult result;
    try {
        result = payables_.pay(row, amount, &pago);
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kErrorPago.arg(error.message()), core::MessageKind::Error);
        return;
    }
    // Called for each outcome; Paid shows no message.
    showRefusal(result);
    if (partial && result == Payables::PayResult::Paid) TxtCantidad->clear();
    // Runs after a refusal too: when the balance changed elsewhere, the user then sees the current
    // figure next to the message's advice.
    refresh();
    if (result != Payables::PayResult::Paid) return;
    // The receipt is read back after the payment is stored, so it carries the new balance: a debt
    // of 500 paid with 200 prints 300 as remaining.
    showPreview(ctx_, QStringLiteral("Comprobante de Pago"),
                [&] { return programReport(ctx_, Payables::kReceipt, payables_.receipt(pago)); });
}

void TFrmCuentasxPagar::showRefusal(Payables::PayResult result) {
    switch (result) {
    case Payables::PayResult::OverBalance:
        ctx_.messages().show(texts::kMayorAlSaldo);
        break;
    case Payables::PayResult::NotPositive:
        ctx_.messages().show(texts::kCantidadMayorACero);
        break;
    case Payables::PayResult::Changed:
        ctx_.messages().show(texts::kSaldoCambio);
        break;
    case Payables::PayResult::Paid:
        break;
    }
}

void TFrmCuentasxPagar::estadoDeCuenta() {
    showPreview(ctx_, QStringLiteral("Estado de Cuenta"),
                [&] { return programReport(ctx_, Payables::kStatement, payables_.statement()); });
}

}  // namespace morva::goods
