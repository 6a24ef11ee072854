/*
 * Lists past deliveries by period or by note number, shows the lines of the selected one and
 * reprints its receipt. Both filters end in fill, which stores the rows in rows_ and draws them; a
 * selection change then makes showLines query the lines by the id at the same position. Reprinting
 * is delegated to the service of the window in Padre, so it needs that window to be alive.
 */
#include "pos/aftersales/deliveries/HistorialEntregas.h"

#include "pos/aftersales/GridCells.h"
#include "pos/aftersales/deliveries/EntregaMercancia.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

namespace {

// "Mostrar:" items and their days (0: all).
const QList<std::pair<QString, int>> kPeriods{
    {QStringLiteral("Último Mes"), 31},        {QStringLiteral("Últimos 2 Meses"), 62},
    {QStringLiteral("Últimos 4 Meses"), 124},  {QStringLiteral("Últimos 6 Meses"), 186},
    {QStringLiteral("Últimos 12 Meses"), 365}, {QStringLiteral("Últimos 2 años"), 730},
    {QStringLiteral("Últimos 4 Años"), 1460},  {QStringLiteral("Todo"), 0}};

}  // namespace

TFrmHistorialEntregas::TFrmHistorialEntregas(core::AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), history_(ctx) {
    setupUi(this);
    core::acceptOnlyDigits(TxtNota);
    for (const auto& [text, days] : kPeriods) CmbDias->addItem(text, days);
    connect(TxtNota, &QLineEdit::returnPressed, this, &TFrmHistorialEntregas::BtnFiltrarClick);
    connect(BtnFiltrar, &QPushButton::clicked, this, &TFrmHistorialEntregas::BtnFiltrarClick);
    connect(BtnReimprimir, &QPushButton::clicked, this, &TFrmHistorialEntregas::BtnReimprimirClick);
    // The activated signal comes from a user's choice, not from filling the box, and also when the
    // same item is chosen again, which refreshes the list.
    connect(CmbDias, &QComboBox::activated, this, [this] { listPeriod(CmbDias->currentData().toInt()); });
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, &TFrmHistorialEntregas::showLines);
    listPeriod(30);
}

TFrmHistorialEntregas::~TFrmHistorialEntregas() = default;

void TFrmHistorialEntregas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog outlives a single use, so the reprint permission is read at each show rather than
    // once in the constructor.
    BtnReimprimir->setEnabled(core::Permissions(ctx_).Activado(core::permission::kDeliveryReprint));
}

void TFrmHistorialEntregas::listPeriod(int days) {
    TxtNota->clear();
    fill(history_.deliveries({}, days));
}

// A typed note is searched over all dates, as 0 days sets no limit; an empty box falls back to the
// period chosen in the combo.
void TFrmHistorialEntregas::BtnFiltrarClick() {
    if (TxtNota->text().isEmpty()) listPeriod(CmbDias->currentData().toInt());
    else fill(history_.deliveries(TxtNota->text(), 0));
}

void TFrmHistorialEntregas::fill(QList<DeliveryRow> rows) {
    // Stored before the grid changes, since those changes can fire itemSelectionChanged and
    // showLines reads rows_.
    rows_ = std::move(rows);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(rows_.size());
    for (int r = 0; r < rows_.size(); ++r)
        setRow(DBGrid1, r, {QString::number(rows_[r].Id), QString::number(rows_[r].Nota), dateCell(rows_[r].Fecha)});
    if (!rows_.isEmpty()) DBGrid1->setCurrentCell(0, 0);
    // Called directly as well, because an empty result, or a first row that was already current,
    // may send no selection signal and leave old lines showing.
    showLines();
}

void TFrmHistorialEntregas::showLines() {
    const int r = DBGrid1->currentRow();
    // Without a valid row the empty data set has no rows, so the lower grid is emptied and the
    // loop below does not run.
    const report::DataSet lines = r >= 0 && r < rows_.size() ? history_.lines(rows_[r].Id) : report::DataSet();
    DBGrid2->setRowCount(lines.rowCount());
    const int cantidad = lines.fieldIndex(QStringLiteral("Cantidad"));
    const int producto = lines.fieldIndex(QStringLiteral("Producto"));
    const int fecha = lines.fieldIndex(QStringLiteral("Fecha"));
    for (int i = 0; i < lines.rowCount(); ++i)
        setRow(DBGrid2, i,
               {lines.value(i, cantidad).toString(), lines.value(i, producto).toString(),
                dateCell(db::dateTimeOf(lines.value(i, fecha)))});
}

void TFrmHistorialEntregas::BtnReimprimirClick() {
    const int r = DBGrid1->currentRow();
    // Padre is a QPointer and turns null when its window is destroyed, so a dialog that outlives
    // that window does nothing here.
    if (r < 0 || r >= rows_.size() || !Padre || !BtnReimprimir->isEnabled()) return;
    Padre->service().showReceipt(rows_[r].Id);
}

}  // namespace morva::aftersales
