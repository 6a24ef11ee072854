/*
 * Collects customers in a grid and has the invoice screen generate invoices for their open notes.
 * Customers enter by typed number, by a pick from the search window or all at once, and addRow
 * writes each to the grid, which is the only store of the list. BitBtn5Click reads the numbers
 * back from the grid, asks BatchNotes for the groups of notes and passes them one by one to
 * facturacion_. That pointer is set by showFor, so invoicing depends on the dialog having been
 * opened that way.
 */
#include "pos/invoicing/batch/FacturacionAutomatica.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "common/MexicanFormat.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/screen/Facturacion.h"
#include "schema/Clock.h"

namespace morva::invoicing {
namespace {

QString text(const char* message) { return QString::fromUtf8(message); }

}  // namespace

TFrmFacturacionAutomatica::TFrmFacturacionAutomatica(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    const QDate today = ctx_.clock().now().date();
    fecha1->setSelectedDate(today);
    fecha2->setSelectedDate(today);
    core::acceptOnlyDigits(TxtCliente);
    IniciaGrid();
    PB->setVisible(false);
    TxtCliente->installEventFilter(this);
    // The search window gets this dialog as its caller, and the chosen customer comes back through
    // takePick. Without a main window the button does nothing.
    connect(BtnBuscar, &QPushButton::clicked, this, [this] {
        if (ctx_.mainWindow())
            ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaClientes"), QStringLiteral("Búsqueda de Clientes"),
                                        core::PickRequest(this, 0, core::search_caller::kBatchCustomers));
    });
    connect(BtnAgregar, &QPushButton::clicked, this, &TFrmFacturacionAutomatica::BtnAgregarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmFacturacionAutomatica::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmFacturacionAutomatica::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmFacturacionAutomatica::LimpiarGrid);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrmFacturacionAutomatica::BitBtn5Click);
}

void TFrmFacturacionAutomatica::showFor(TFrmFacturacion* facturacion) {
    // Stored before exec(), which returns only when the dialog closes; the buttons use the pointer
    // in the meantime.
    facturacion_ = facturacion;
    exec();
}

bool TFrmFacturacionAutomatica::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtCliente && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter searches when the box is empty and adds the customer otherwise. Returning true
        // consumes the key, so the dialog does not also press its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (TxtCliente->text().isEmpty() ? BtnBuscar : BtnAgregar)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmFacturacionAutomatica::IniciaGrid() {
    // clear() drops the header texts along with the cells, so the labels are set again below. That
    // makes the method fit for first setup and for emptying the list.
    Grid->clear();
    Grid->setColumnCount(5);
    Grid->setRowCount(0);
    Grid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Id"), QStringLiteral("Cliente"), QStringLiteral("Notas"), QStringLiteral("Total")});
    Grid->verticalHeader()->setVisible(false);
    Grid->verticalHeader()->setDefaultSectionSize(15);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const int widths[] = {10, 40, 110, 35, 75};
    for (int c = 0; c < 5; ++c) Grid->setColumnWidth(c, widths[c]);
}

bool TFrmFacturacionAutomatica::LimpiarGrid() {
    if (!ctx_.messages().confirm(text(texts::kBatchClearQuestion))) return false;
    IniciaGrid();
    return true;
}

// Built anew for each use, so it takes the dates selected at that moment. Invoicing therefore
// follows the dates on screen then, not those in force when a row was added.
BatchNotes TFrmFacturacionAutomatica::notes() const {
    return BatchNotes(ctx_.cnn(), fecha1->selectedDate(), fecha2->selectedDate());
}

void TFrmFacturacionAutomatica::addRow(const BatchCustomer& customer) {
    const int row = Grid->rowCount();
    Grid->insertRow(row);
    // Column 1 must stay a plain number: customers() parses it and BtnAgregarClick compares it as
    // text. Digit grouping there would break both.
    const QString cells[] = {QString(), QString::number(customer.cliente), customer.nombre,
                             QString::number(customer.notas), QString::fromStdString(mx::money(customer.total))};
    for (int c = 0; c < 5; ++c) Grid->setItem(row, c, new QTableWidgetItem(cells[c]));
}

std::vector<qint64> TFrmFacturacionAutomatica::customers() const {
    std::vector<qint64> list;
    list.reserve(std::size_t(Grid->rowCount()));
    for (int row = 0; row < Grid->rowCount(); ++row) list.push_back(Grid->item(row, 1)->text().toLongLong());
    return list;
}

void TFrmFacturacionAutomatica::focusCustomerBox() {
    TxtCliente->setFocus();
    // Selecting the rejected number lets the next one typed replace it.
    TxtCliente->selectAll();
}

void TFrmFacturacionAutomatica::takePick(const core::Pick& pick) {
    // A pick of another kind or without ids leaves the box and the list untouched. A valid one
    // goes through the same checks as a typed number.
    if (pick.kind != core::Pick::Kind::Customer || pick.ids.isEmpty()) return;
    TxtCliente->setText(pick.ids.first());
    BtnAgregarClick();
}

void TFrmFacturacionAutomatica::BtnAgregarClick() {
    const QString typed = TxtCliente->text().trimmed();
    for (int row = 0; row < Grid->rowCount(); ++row)
        if (typed.isEmpty() || Grid->item(row, 1)->text() == typed) {
            ctx_.messages().show(text(texts::kBatchDuplicate));
            return focusCustomerBox();
        }
    const std::optional<BatchCustomer> customer = notes().customer(typed.toLongLong());
    // No result means that the customer has no uninvoiced notes within the selected dates, so no
    // row with zero notes is added.
    if (!customer) {
        ctx_.messages().show(text(texts::kBatchNoNotes));
        return focusCustomerBox();
    }
    addRow(*customer);
    TxtCliente->clear();
    TxtCliente->setFocus();
}

void TFrmFacturacionAutomatica::BitBtn2Click() {
    LimpiarGrid();
    const std::vector<BatchCustomer> all = notes().allCustomers();
    PB->setMaximum(int(all.size()));
    PB->setValue(0);
    PB->setVisible(true);
    for (const BatchCustomer& customer : all) {
        addRow(customer);
        PB->setValue(PB->value() + 1);
        // The loop does not return to the event loop, so the bar is drawn at once instead of
        // waiting for it to end.
        PB->repaint();
    }
    PB->setVisible(false);
}

void TFrmFacturacionAutomatica::BitBtn3Click() {
    const int row = Grid->currentRow();
    // currentRow() is -1 when no cell is current.
    if (row < 0) return;
    if (ctx_.messages().confirm(text(texts::kBatchRemoveQuestion))) Grid->removeRow(row);
}

void TFrmFacturacionAutomatica::BitBtn5Click() {
    const std::vector<qint64> list = customers();
    if (list.empty()) return ctx_.messages().show(text(texts::kBatchEmpty));
    if (!ctx_.messages().confirm(text(texts::kBatchQuestion).arg(list.size()))) return;
    if (!facturacion_) return;
    const std::vector<BatchInvoice> invoices = notes().invoices(list);
    // Reset once for the whole run, before the first invoice, so it is not cleared between
    // invoices.
    facturacion_->ContadorImpresiones = 0;
    // The bar counts invoices, not customers: two customers with 6000 and 10 notes make three
    // invoices, since one invoice takes at most 5000 notes.
    PB->setMaximum(int(invoices.size()));
    PB->setValue(0);
    PB->setVisible(true);
    // Declared outside the try so that the failure message can name the customer being invoiced.
    qint64 current = 0;
    try {
        for (const BatchInvoice& invoice : invoices) {
            current = invoice.cliente;
            facturacion_->generateForBatch(invoice.cliente, invoice.notes);
            PB->setValue(PB->value() + 1);
            PB->repaint();
        }
        ctx_.messages().show(text(texts::kBatchDone));
    } catch (const std::exception& error) {
        // The first failure ends the run: if the fourth of ten invoices throws, the remaining six
        // are not attempted. The error text is filled in last, so a percent sign followed by a
        // digit inside it is not taken for a placeholder.
        ctx_.messages().show(text(texts::kBatchFailed)
                                 .arg(QStringLiteral("Exception"))
                                 .arg(current)
                                 .arg(QString::fromUtf8(error.what())),
                             core::MessageKind::Error);
    }
    PB->setVisible(false);
}

}  // namespace morva::invoicing
