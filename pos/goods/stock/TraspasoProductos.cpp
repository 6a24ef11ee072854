/*
 * Runs the screen that takes a quantity out of one product and puts a quantity into another. Each
 * half of the form is a Side, which ties its boxes to the product last resolved for it, so
 * resolve, takePick and limpiar treat both halves alike. A code comes in by Enter or from the
 * search window and resolve turns it into a product id. guardar then checks both halves, asks for
 * confirmation and hands them to ProductTransfer.
 */
#include "pos/goods/stock/TraspasoProductos.h"

#include <QKeyEvent>

#include "common/Decimal.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MainWindow.h"
#include "pos/core/MessageService.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/TypedNumber.h"
#include "pos/domain/ProductRows.h"
#include "pos/goods/stock/ProductTransfer.h"
#include "pos/goods/stock/StockTexts.h"
#include "schema/Database.h"

namespace morva::goods {

namespace texts = stock_texts;

namespace {

bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Empty when the text is not a number, is zero or negative, or cannot be stored, so guardar has
// one test for every bad quantity: "0" and "abc" both give nothing.
std::optional<double> quantityOf(const QLineEdit* box) {
    const std::optional<double> value = core::readNumber(box->text());
    if (!value || *value <= 0 || !storable(*value, Sign::Any)) return std::nullopt;
    return value;
}

}  // namespace

TFrmTraspasoProductos::TFrmTraspasoProductos(core::AppContext& ctx)
    : ctx_(ctx), origen_{nullptr, nullptr, nullptr, {}}, destino_{nullptr, nullptr, nullptr, {}} {
    setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The boxes exist once setupUi has run, which is why the sides start with null pointers and
    // are filled here, before any key or click can reach them.
    origen_ = {Edit7, Edit1, LblOrigen, {}};
    destino_ = {Edit2, Edit3, LblDestino, {}};
    for (QLineEdit* box : {Edit7, Edit1, Edit2, Edit3}) box->installEventFilter(this);
    core::acceptOnlyAmounts(Edit1);
    core::acceptOnlyAmounts(Edit3);
    // The option travels with the search and comes back in the pick: 1 stands for the source, 2
    // for the destination.
    connect(BitBtn26, &QPushButton::clicked, this, [this] { buscar(1); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { buscar(2); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmTraspasoProductos::guardar);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmTraspasoProductos::limpiar);
}

bool TFrmTraspasoProductos::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnter(event)) return QWidget::eventFilter(watched, event);
    if (watched == Edit7 || watched == Edit2) {
        Side& side = watched == Edit7 ? origen_ : destino_;
        if (side.code->text().trimmed().isEmpty()) buscar(watched == Edit7 ? 1 : 2);
        else resolve(side);
    } else if (watched == Edit1) {
        // Enter on the quantity locks this half and moves on to the other; limpiar is what unlocks
        // it again.
        Edit7->setEnabled(false);
        Edit1->setEnabled(false);
        Edit2->setFocus();
    } else if (watched == Edit3) {
        Edit2->setEnabled(false);
        Edit3->setEnabled(false);
        BitBtn2->setFocus();
    }
    // Enter ends here, so the box itself does not handle it a second time.
    return true;
}

void TFrmTraspasoProductos::resolve(Side& side) {
    // The result is stored even when nothing is found, so a wrong code also drops the product
    // resolved before it and guardar cannot use that one.
    side.producto = ProductTransfer(ctx_.cnn()).resolve(side.code->text().trimmed());
    if (!side.producto) {
        side.name->clear();
        ctx_.messages().show(texts::kNoExisteProducto);
        side.code->setFocus();
        side.code->selectAll();
        return;
    }
    side.name->setText(domain::ProductRows(ctx_.cnn()).name(*side.producto).toString());
    side.quantity->setFocus();
}

void TFrmTraspasoProductos::buscar(int opcion) {
    if (!ctx_.mainWindow()) return;
    ctx_.mainWindow()->openPick(QStringLiteral("TFrmBuscaProductos"), QStringLiteral("Buscar Productos"),
                                core::PickRequest(this, opcion, core::search_caller::kProductTransfer));
}

void TFrmTraspasoProductos::takePick(const core::Pick& pick) {
    // A search that hands back no id leaves the form as it was.
    if (pick.ids.isEmpty()) return;
    Side& side = pick.option == 2 ? destino_ : origen_;
    side.code->setText(pick.ids.first());
    side.code->setFocus();
    resolve(side);
}

void TFrmTraspasoProductos::guardar() {
    // Both sides are checked before anything is written.
    const TransferSide origen{origen_.producto, quantityOf(Edit1)};
    const TransferSide destino{destino_.producto, quantityOf(Edit3)};
    if (!origen.producto || !destino.producto) {
        ctx_.messages().show(texts::kFaltaProducto);
        return;
    }
    if (!origen.cantidad || !destino.cantidad) {
        ctx_.messages().show(texts::kCantidadMayorCero);
        return;
    }
    if (!ctx_.messages().confirm(texts::kRealizarTraspaso)) return;
    try {
        ProductTransfer(ctx_.cnn()).perform(origen, destino, MoveStamp::of(ctx_));
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kNoSeGuardo.arg(error.message()), core::MessageKind::Error);
        // The form keeps its contents after a failure, so the user can try again without typing
        // everything anew.
        return;
    }
    ctx_.messages().show(texts::kTraspasoRealizado);
    limpiar();
}

void TFrmTraspasoProductos::limpiar() {
    for (Side* side : {&origen_, &destino_}) {
        side->code->clear();
        side->quantity->clear();
        side->name->clear();
        side->code->setEnabled(true);
        side->quantity->setEnabled(true);
        side->producto.reset();
    }
    Edit7->setFocus();
}

}  // namespace morva::goods
