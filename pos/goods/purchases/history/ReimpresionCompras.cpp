/*
 * Lists the stored purchases by document, supplier or age, and either previews the selected
 * purchase's voucher or passes its lines to the label screen. Each change of filter builds filter_
 * anew and calls reload, which refills rows_ and both grids. Padre decides the mode: it is set by
 * prepare before the dialog shows and cleared by showFor once it closes.
 */
#include "pos/goods/purchases/history/ReimpresionCompras.h"

#include <QKeyEvent>

#include "pos/core/AppContext.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/goods/purchases/PurchaseGrids.h"
#include "pos/goods/purchases/PurchaseReports.h"
#include "pos/goods/purchases/PurchaseVoucher.h"
#include "schema/Database.h"

namespace morva::goods {

TFrmReimpresionCompras::TFrmReimpresionCompras(core::AppContext& ctx) : ctx_(ctx), history_(ctx) {
    setupUi(this);
    // The boxes are filled before their signals are connected, so filling them does not start a
    // query.
    for (const auto& age : historyAges()) CmbDias->addItem(age.first);
    loadSuppliers();
    // Matches the entry the age box shows at first, so the first list covers the last 31 days.
    filter_.dias = historyAges().first().second;
    Edit1->installEventFilter(this);
    // Typing does not search until Enter is pressed, but emptying the box removes the document
    // condition at once.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) documentFilter();
    });
    connect(CmbProveedor, &QComboBox::currentIndexChanged, this, &TFrmReimpresionCompras::supplierChanged);
    connect(CmbDias, &QComboBox::currentIndexChanged, this, &TFrmReimpresionCompras::ageChanged);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TFrmReimpresionCompras::showSelectedLines);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmReimpresionCompras::reimprimir);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmReimpresionCompras::cargar);
    reload();
}

void TFrmReimpresionCompras::loadSuppliers() {
    const bool blocked = CmbProveedor->blockSignals(true);
    CmbProveedor->addItem(QStringLiteral("Todos"));
    IndiceProveedores << 0;
    for (const domain::Choice& supplier : domain::ChoiceLists(ctx_.cnn()).suppliers()) {
        IndiceProveedores << supplier.id;
        CmbProveedor->addItem(supplier.name);
    }
    CmbProveedor->setCurrentIndex(0);
    CmbProveedor->blockSignals(blocked);
}

void TFrmReimpresionCompras::showFor(PurchaseLabelTarget* padre) {
    prepare(padre);
    exec();
    Padre = nullptr;  // a later opening from elsewhere reprints again
}

void TFrmReimpresionCompras::prepare(PurchaseLabelTarget* padre) {
    Padre = padre;
    BitBtn3->setVisible(!padre);
    BitBtn1->setVisible(padre);
    reload();
    DBGrid1->setFocus();
}

// Enter with text searches and is consumed, so that it does not go on to the dialog and press its
// default button.
bool TFrmReimpresionCompras::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Edit1->text().isEmpty()) {
            documentFilter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<int> TFrmReimpresionCompras::chosenSupplier() const {
    const int index = CmbProveedor->currentIndex();
    if (index <= 0 || index >= IndiceProveedores.size()) return std::nullopt;
    return IndiceProveedores[index];
}

// Starts from an empty filter, so the age no longer applies: a search by document or supplier
// covers purchases of any age, even while the age box still shows "Último Mes". With both boxes
// unset it lists every purchase.
void TFrmReimpresionCompras::documentFilter() {
    filter_ = HistoryFilter{};
    if (!Edit1->text().isEmpty()) filter_.documento = Edit1->text();
    filter_.proveedor = chosenSupplier();
    reload();
}

void TFrmReimpresionCompras::supplierChanged() { documentFilter(); }

void TFrmReimpresionCompras::ageChanged() {
    // The age alone: the document and supplier boxes keep their values.
    filter_ = HistoryFilter{};
    const int index = CmbDias->currentIndex();
    if (index >= 0 && index < historyAges().size()) filter_.dias = historyAges()[index].second;
    reload();
}

// Runs the current filter again without changing it, which is how a new showing picks up purchases
// stored meanwhile.
void TFrmReimpresionCompras::reload() {
    rows_ = history_.list(filter_);
    showPurchases(DBGrid1, rows_,
                  {{PurchaseField::Id, QStringLiteral("Consecutivo")},
                   {PurchaseField::Total, QStringLiteral("Total")},
                   {PurchaseField::Fecha, QStringLiteral("Fecha")},
                   {PurchaseField::Documento, QStringLiteral("Documento")},
                   {PurchaseField::Nombre, QStringLiteral("Nombre")}});
    showSelectedLines();
}

std::optional<qint64> TFrmReimpresionCompras::selected() const {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= rows_.size()) return std::nullopt;
    return rows_[row].id;
}

void TFrmReimpresionCompras::showSelectedLines() {
    const std::optional<qint64> compra = selected();
    showLines(DBGrid2, compra ? storedLines(ctx_.cnn(), *compra) : QList<StoredLine>{});
}

// The id is taken before the dialog closes, and the dialog closes before the preview opens.
void TFrmReimpresionCompras::reimprimir() {
    const std::optional<qint64> compra = selected();
    if (!compra) return;
    accept();
    showPreview(ctx_, QStringLiteral("Comprobante de Compra"), [&] { return PurchaseVoucher(ctx_).document(*compra); });
}

// Does nothing without a label screen. The rows are handed over before accept, while Padre is
// still set.
void TFrmReimpresionCompras::cargar() {
    const std::optional<qint64> compra = selected();
    if (!compra || !Padre) return;
    for (const LabelRow& row : history_.labelRows(*compra)) Padre->addLabel(row);
    accept();
}

}  // namespace morva::goods
