/*
 * Collects the batches and expiry dates of one purchased product in a modal dialog, one grid row
 * per batch. DialogBatches is the entry point: it opens a fresh dialog for a product, capture runs
 * it, and batches() reads the rows back. Each date is stored twice, as readable text and as an ISO
 * date in a hidden column, and only the latter is read back.
 */
#include "pos/goods/purchases/LotesyCaducidades.h"

#include "common/MexicanFormat.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/goods/purchases/PurchaseTexts.h"
#include "schema/Clock.h"

namespace morva::goods {

namespace {

constexpr int kLote = 1, kCaducidad = 2, kFecha = 3;

// The day is padded to two digits and the month is an abbreviation, so the 5th gives "05/", the
// month's short name and the year. This text is for display only.
QString shownDate(const QDate& date) {
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromStdString(mx::monthAbbreviation(date.month())))
        .arg(date.year());
}

}  // namespace

TFrmLotesyCaducidades::TFrmLotesyCaducidades(core::AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx) {
    setupUi(this);
    CmbFecha->setDate(ctx_.clock().now().date());
    IniciaGrid();
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmLotesyCaducidades::agregar);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmLotesyCaducidades::guardar);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmLotesyCaducidades::IniciaGrid);
}

void TFrmLotesyCaducidades::IniciaGrid() {
    // clear() removes the header captions as well as the cells, so they are set again below.
    Grid->clear();
    Grid->setColumnCount(4);
    Grid->setRowCount(0);
    Grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Lote"), QStringLiteral("Caducidad"), QString()});
    Grid->setColumnWidth(0, 10);
    Grid->setColumnWidth(kLote, 100);
    Grid->setColumnWidth(kCaducidad, 180);
    // Holds the ISO date for batches(), which avoids parsing the month abbreviation.
    Grid->setColumnHidden(kFecha, true);
}

void TFrmLotesyCaducidades::agregar() {
    const int row = Grid->rowCount();
    Grid->insertRow(row);
    const QDate date = CmbFecha->date();
    Grid->setItem(row, kLote, new QTableWidgetItem(TxtLote->text()));
    Grid->setItem(row, kCaducidad, new QTableWidgetItem(shownDate(date)));
    Grid->setItem(row, kFecha, new QTableWidgetItem(date.toString(Qt::ISODate)));
    Grid->setCurrentCell(row, kLote);
    TxtLote->clear();
    TxtLote->setFocus();
}

QList<PurchaseBatch> TFrmLotesyCaducidades::batches() const {
    QList<PurchaseBatch> all;
    for (int row = 0; row < Grid->rowCount(); ++row)
        all << PurchaseBatch{Grid->item(row, kLote)->text(),
                             QDate::fromString(Grid->item(row, kFecha)->text(), Qt::ISODate)};
    return all;
}

void TFrmLotesyCaducidades::guardar() {
    // Accepting requires at least one batch, because batchesFor treats an empty list as no answer.
    if (Grid->rowCount() == 0) {
        ctx_.messages().show(purchase_texts::kCapturaLotes, core::MessageKind::Warning);
        return;
    }
    accept();
}

// Starts from an empty grid so rows from an earlier product cannot be attributed to this one.
QList<PurchaseBatch> TFrmLotesyCaducidades::capture(const PurchaseProduct& product) {
    IniciaGrid();
    TxtId->setText(QString::number(product.id));
    TxtProducto->setText(product.nombre);
    TxtCodBarras->setText(product.codigoDeBarras);
    exec();
    return batches();
}

std::optional<QList<PurchaseBatch>> DialogBatches::batchesFor(const PurchaseProduct& product) {
    TFrmLotesyCaducidades dialog(ctx_, parent_);
    QList<PurchaseBatch> batches = dialog.capture(product);
    // An empty list becomes nullopt, so the caller can tell that no batches were captured.
    if (batches.isEmpty()) return std::nullopt;
    return batches;
}

}  // namespace morva::goods
