/*
 * Runs the exchange window, where one panel collects goods coming back and the other goods going
 * out. A code or a search pick is looked up into qproductos2_, the user sets price and quantity,
 * and add hands them to cart_, which validates and totals them. The grids, totals and coloured
 * difference are then redrawn from the cart. Accepting passes the cart to service_, and FormatGrid
 * empties the window for the next exchange.
 */
#include "pos/aftersales/exchange/Cambios.h"

#include <QColor>
#include <QShortcut>

#include "common/Decimal.h"
#include "pos/aftersales/GridCells.h"
#include "pos/aftersales/ScreenPrinter.h"
#include "pos/aftersales/exchange/ExchangeTexts.h"
#include "pos/aftersales/exchange/HistorialCambios.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "reporting/ReportError.h"
#include "reporting/TemplateEditor.h"

namespace morva::aftersales {

namespace {

namespace t = exchange_text;

// The order must match the cells that showSide passes to setRow, as cells are placed by position.
enum Column { ColEmpty, ColCant, ColProducto, ColPrecio, ColTotal, ColCodigo, ColExist, ColPrecioPlano, ColId };

const QColor kCustomerPays(0xFF, 0x97, 0x97);
const QColor kStoreOwes(0xC0, 0xDC, 0xC0);

QString plain(double value) { return QString::fromStdString(plainText(value)); }

void prepare(QTableWidget* grid) {
    // Seven widths cover ColEmpty to ColExist, indexes 0 to 6; the two columns after them are
    // hidden below and need none.
    const int widths[] = {30, 40, 200, 80, 80, 120, 50};
    for (int col = 0; col < int(std::size(widths)); ++col) grid->setColumnWidth(col, widths[col]);
    grid->setColumnHidden(ColPrecioPlano, true);
    grid->setColumnHidden(ColId, true);
    grid->verticalHeader()->setDefaultSectionSize(20);
    QFont font = grid->font();
    font.setPointSize(12);
    grid->setFont(font);
}

}  // namespace

// systemSink_ precedes service_ in the class, so it exists by the time chosenSink is given it;
// keep that declaration order.
TFrmCambios::TFrmCambios(core::AppContext& ctx, devices::TicketSink* sink, QWidget* parent)
    : QWidget(parent), ctx_(ctx), service_(ctx, printerFor(ctx, chosenSink(sink, systemSink_))) {
    setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    prepare(grid);
    prepare(grid2);
    LblPrecio2->hide();
    for (QLineEdit* box : {Edit3, Edit4, Edit5, Edit6}) core::acceptOnlyAmounts(box);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { codeEntered(Edit1, 1); });
    connect(Edit2, &QLineEdit::returnPressed, this, [this] { codeEntered(Edit2, 2); });
    // With WidgetShortcut each F4 works just while its own code box has the focus. That lets both
    // panels use the same key and still open the search for the right side.
    connect(new QShortcut(QKeySequence(Qt::Key_F4), Edit1, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
            this, [this] { openSearch(1); });
    connect(new QShortcut(QKeySequence(Qt::Key_F4), Edit2, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
            this, [this] { openSearch(2); });
    connect(BtnBuscar, &QPushButton::clicked, this, [this] { openSearch(1); });
    connect(BtnBuscar2, &QPushButton::clicked, this, [this] { openSearch(2); });
    // Enter walks through a panel: from the price to the quantity, and from the quantity to adding
    // the row.
    connect(Edit4, &QLineEdit::returnPressed, Edit3, qOverload<>(&QWidget::setFocus));
    connect(Edit5, &QLineEdit::returnPressed, Edit6, qOverload<>(&QWidget::setFocus));
    connect(Edit3, &QLineEdit::returnPressed, this, &TFrmCambios::BitBtn1Click);
    connect(Edit6, &QLineEdit::returnPressed, this, &TFrmCambios::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCambios::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmCambios::BitBtn2Click);
    connect(Aceptar, &QPushButton::clicked, this, &TFrmCambios::AceptarClick);
    connect(cancelar, &QPushButton::clicked, this, &TFrmCambios::cancelarClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmCambios::BitBtn4Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrmCambios::BitBtn6Click);
    FormatGrid();
}

// Defaulted here and not in the header, where TicketSink is an incomplete type that unique_ptr
// could not delete.
TFrmCambios::~TFrmCambios() = default;

void TFrmCambios::openSearch(int opcion) {
    if (ctx_.mainWindow())
        ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Buscar Productos"),
                                    core::PickRequest(this, opcion, core::search_caller::kExchange));
}

// Enter on a blank box, spaces included, opens the product search; otherwise the text is looked up
// for the panel given by opcion, 1 or 2.
void TFrmCambios::codeEntered(QLineEdit* box, int opcion) {
    if (box->text().trimmed().isEmpty()) openSearch(opcion);
    else if (opcion == 1) BuscaProducto();
    else BuscaProducto2();
}

void TFrmCambios::takePick(const core::Pick& pick) {
    if (pick.kind != core::Pick::Kind::Product || pick.ids.isEmpty()) return;
    if (pick.option == 2) {
        // The picked id is put in the code box and looked up like typed text, so both ways of
        // choosing a product share one path.
        Edit2->setText(pick.ids.first());
        BuscaProducto2();
    } else {
        Edit1->setText(pick.ids.first());
        BuscaProducto();
    }
}

void TFrmCambios::BuscaProducto() {
    if (Edit1->text().isEmpty()) return;
    // A failed lookup also empties qproductos2_, so an earlier product cannot be added under the
    // code that was not found.
    qproductos2_ = service_.BuscaProducto(Edit1->text());
    if (!qproductos2_) {
        ctx_.messages().show(t::kNoExisteProducto);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    lblprod1->setText(qproductos2_->Nombre);
    Edit4->setText(plain(qproductos2_->precio));
    Edit4->setFocus();
}

void TFrmCambios::BuscaProducto2() {
    if (Edit2->text().isEmpty()) return;
    qproductos2_ = service_.BuscaProducto(Edit2->text());
    if (!qproductos2_) {
        ctx_.messages().show(t::kNoExisteProducto);
        Edit2->setFocus();
        Edit2->selectAll();
        return;
    }
    Lblprod2->setText(qproductos2_->Nombre);
    LblPrecio2->setText(moneyCell(qproductos2_->precio));
    Edit5->setText(QString::fromStdString(fixedText(qproductos2_->precio, 2)));
    Edit6->setFocus();
}

void TFrmCambios::BitBtn1Click() { add(ExchangeCart::Side::Back); }

void TFrmCambios::BitBtn2Click() { add(ExchangeCart::Side::Out); }

// Both panels share this code, with side choosing the boxes and the grid. If the cart refuses the
// row, the boxes keep their text so that the user can correct it.
void TFrmCambios::add(ExchangeCart::Side side) {
    const bool back = side == ExchangeCart::Side::Back;
    QLineEdit* code = back ? Edit1 : Edit2;
    QLineEdit* price = back ? Edit4 : Edit5;
    QLineEdit* quantity = back ? Edit3 : Edit6;
    if (!cart_.add(side, qproductos2_, price->text(), quantity->text())) {
        ctx_.messages().show(t::kCantidadPrecio);
        return;
    }
    // The product is used up by the add. Pressing the button again without a new lookup is
    // refused, since the cart takes no row without a product.
    qproductos2_.reset();
    for (QLineEdit* box : {code, price, quantity}) box->clear();
    (back ? lblprod1 : Lblprod2)->clear();
    showSide(side);
    CalculaDif();
    QTableWidget* list = back ? grid : grid2;
    // The grid has one empty row at its end, so the new product is second to last: three products
    // make four rows, and 4 - 2 selects index 2.
    list->selectRow(list->rowCount() - 2);
    code->setFocus();
}

void TFrmCambios::showSide(ExchangeCart::Side side) {
    const bool back = side == ExchangeCart::Side::Back;
    QTableWidget* list = back ? grid : grid2;
    const QList<ExchangeRow>& rows = cart_.rows(side);
    // Going through zero rows discards the old cells, so nothing from a longer earlier list
    // survives in the new rows.
    list->setRowCount(0);
    list->setRowCount(int(rows.size()) + 1);  // the last row stays empty
    for (int row = 0; row < rows.size(); ++row) {
        const ExchangeRow& r = rows[row];
        setRow(list, row,
               {QString(), plain(r.cantidad), r.product.Nombre, moneyCell(r.precio), moneyCell(r.total()),
                QStringLiteral("%1/%2").arg(r.product.Id).arg(r.product.CodigoDeBarras), plain(r.product.Existencia),
                plain(r.precio), QString::number(r.product.Id)});
    }
    (back ? Label5 : Label12)->setText(moneyCell(back ? cart_.totaldev() : cart_.totalcom()));
}

// Goods worth 150 coming back against 200 going out give -50, shown in the customer-pays colour. A
// difference of exactly 0 takes the other colour.
void TFrmCambios::CalculaDif() {
    LblDif->setText(moneyCell(cart_.Dif()));
    LblDif->setStyleSheet(QStringLiteral("background: %1").arg((cart_.Dif() < 0 ? kCustomerPays : kStoreOwes).name()));
}

void TFrmCambios::FormatGrid() {
    cart_.clear();
    qproductos2_.reset();
    showSide(ExchangeCart::Side::Back);
    showSide(ExchangeCart::Side::Out);
    CalculaDif();
}

void TFrmCambios::AceptarClick() {
    // The window is emptied after a stored exchange; if the user declines or storing fails, the
    // cart stays for another try.
    if (service_.exchange(cart_)) FormatGrid();
}

void TFrmCambios::cancelarClick() { FormatGrid(); }

void TFrmCambios::BitBtn4Click() {
    // The dialog borrows service_, which is safe to share here because exec returns before this
    // window's members can go away.
    TFrmHistorialCambios historial(service_, this);
    historial.exec();
}

void TFrmCambios::BitBtn6Click() {
    const QString name = service_.ticketTemplate();
    // The print mode has no exchange template when the name is empty, so there is nothing to edit.
    if (name.isEmpty()) return;
    // The block also covers building the ticket data, so a ReportError from either step becomes a
    // message and does not escape into Qt's event loop.
    try {
        report::TemplateEditor editor(service_.printer().locator, name, service_.ticket(0), this);
        editor.exec();
    } catch (const report::ReportError& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

}  // namespace morva::aftersales
