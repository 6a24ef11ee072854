/*
 * Shows the income and expense entries and narrows them as the user types or ticks. Each filter
 * control leads to Filtrar, which rebuilds the filter held by QMovimientos and shows the result,
 * and the same object supplies the request for printing and for designing the report. Adding and
 * modifying go through TFrmModMovimientos, and changes end in another Filtrar, so the chosen
 * filter stays in force.
 */
#include "pos/reports/finance/Egresos.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/core/AmountBox.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/reports/ReportPreview.h"
#include "pos/reports/finance/EntryBoxes.h"
#include "pos/reports/finance/FinanceList.h"
#include "pos/reports/finance/FinanceLists.h"
#include "pos/reports/finance/FinanceTexts.h"
#include "pos/reports/finance/ModMovimientos.h"
#include "pos/reports/finance/RowColours.h"
#include "schema/Clock.h"
#include "schema/DbError.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace perm = core::permission;

namespace {

using F = ShownColumn::Format;
const QList<ShownColumn> kColumns{{"id", "Id"},
                                  {"titulo", "Título"},
                                  {"fecha", "Fecha", F::DateTime},
                                  {"categoria", "Categoría"},
                                  {"cantidad", "Cantidad", F::Money},
                                  {"descripcion", "Descripción"},
                                  {"tipo", "Tipo"}};

// Expenses are stored with a negative amount, but the dialog takes the sign from its radio
// buttons, so -150 is put in the box as 150.
QString plain(const QVariant& value) { return QString::fromStdString(plainText(std::abs(value.toDouble()))); }

}  // namespace

TFrmEgresos::TFrmEgresos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmEgresos"));
    // The seven SQL names follow kColumns position by position, so a column added or moved in one
    // list needs the same change in the other. Rows with tipo 1 are red and the rest green.
    QMovimientos = new FinanceList(
        ctx.cnn(), DBGrid2, kColumns, FinanceLists::entriesSql(),
        {"a.Id", "a.titulo", "a.fecha", "b.categoria", "a.cantidad", "a.descripcion", ""},
        [](const QVariantMap& row) { return row.value("tipo").toInt() == 1 ? kRowRed : kRowGreen; });
    core::acceptOnlyDigits(TxtId);
    core::acceptOnlyDigits(TxtDe);
    core::acceptOnlyDigits(TxtA);
    const QDate today = ctx.clock().now().date();
    DtpDel->setDate(today);
    DtpAl->setDate(today);
    ChkTodasFechas->setChecked(true);
    ChkTodasCategorias->setChecked(true);
    RbTodos->setChecked(true);
    for (const domain::Choice& categoria : domain::ChoiceLists(ctx.cnn()).financeCategories()) {
        // The ids go in the same order as the list items, because checkedCategorias finds an id by
        // the item's position. Sorting the list widget would break that pairing.
        IndiceCategorias << categoria.id;
        auto* item = new QListWidgetItem(categoria.name, LstCategorias);
        item->setCheckState(Qt::Unchecked);
    }
    // Connected only after the starting values are set, so that setting them does not run a query
    // each time; the one call at the end of the constructor fills the grid.
    auto refilter = [this] { Filtrar(); };
    for (QLineEdit* box : {TxtId, TxtTitulo, TxtDe, TxtA, TxtDescripcion})
        connect(box, &QLineEdit::textChanged, this, refilter);
    for (QDateEdit* day : {DtpDel, DtpAl}) connect(day, &QDateEdit::dateChanged, this, refilter);
    // Picking another radio button toggles two of them, one off and one on, so Filtrar runs for
    // both and the last run shows the final choice.
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{ChkTodasFechas, ChkTodasCategorias, RbTodos, RbEgreso, RbIngreso})
        connect(button, &QAbstractButton::toggled, this, refilter);
    connect(LstCategorias, &QListWidget::itemChanged, this, refilter);
    connect(BtnAnadir, &QPushButton::clicked, this, &TFrmEgresos::Anadir);
    connect(BtnModificar, &QPushButton::clicked, this, &TFrmEgresos::Modificar);
    connect(BtnBorrar, &QPushButton::clicked, this, &TFrmEgresos::Borrar);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmEgresos::Imprimir);
    connect(BtnModificarReporte, &QPushButton::clicked, this, &TFrmEgresos::ModificarReporte);
    // The signal carries a row and a column, which Qt drops because Modificar takes no arguments;
    // the entry comes from the grid's current row.
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, &TFrmEgresos::Modificar);
    BtnModificarReporte->setEnabled(core::Permissions(ctx).Activado(perm::kTemplateDesign));
    Filtrar();
}

// Asks for the design permission again whenever the window is activated, so a change made while it
// was open reaches the button without building the window anew.
bool TFrmEgresos::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        BtnModificarReporte->setEnabled(core::Permissions(ctx_).Activado(perm::kTemplateDesign));
    return QWidget::event(event);
}

QList<int> TFrmEgresos::checkedCategorias() const {
    QList<int> ids;
    for (int i = 0; i < LstCategorias->count(); ++i)
        if (LstCategorias->item(i)->checkState() == Qt::Checked) ids << IndiceCategorias.at(i);
    return ids;
}

void TFrmEgresos::Filtrar() {
    DtpDel->setEnabled(!ChkTodasFechas->isChecked());
    DtpAl->setEnabled(!ChkTodasFechas->isChecked());
    LstCategorias->setEnabled(!ChkTodasCategorias->isChecked());
    ListFilter& f = QMovimientos->filter;
    // The filter is built from nothing on each call; without this, the conditions of earlier calls
    // would add up.
    f.clear();
    if (!TxtId->text().isEmpty()) f.equals(QStringLiteral("a.id"), TxtId->text().toInt());
    if (!TxtTitulo->text().isEmpty()) f.contains(QStringLiteral("a.titulo"), TxtTitulo->text());
    if (!ChkTodasFechas->isChecked()) f.withinDays(QStringLiteral("a.fecha"), DtpDel->date(), DtpAl->date());
    // With no category ticked this passes an empty list, which is not the same as leaving the
    // condition out.
    if (!ChkTodasCategorias->isChecked()) f.among(QStringLiteral("a.categoria"), checkedCategorias());
    // Both limits are passed even when empty, unlike the other boxes. The size of the amount is
    // what counts, as expenses are negative: 100 to 300 is meant to find -200 as well.
    f.absoluteBetween(QStringLiteral("a.Cantidad"), TxtDe->text(), TxtA->text());
    if (!TxtDescripcion->text().isEmpty()) f.contains(QStringLiteral("a.descripcion"), TxtDescripcion->text());
    // With RbTodos chosen neither condition is added, so both kinds are listed.
    if (RbEgreso->isChecked()) f.equals(QStringLiteral("a.Tipo"), 1);
    if (RbIngreso->isChecked()) f.equals(QStringLiteral("a.Tipo"), 2);
    QMovimientos->showFiltered();
}

void TFrmEgresos::Anadir() {
    auto& dialog = ctx_.dialogs().get<TFrmModMovimientos>();
    dialog.Tipo = QStringLiteral("Nuevo");
    // The dialog may still hold the values of an entry modified earlier, so the boxes are emptied
    // before it opens.
    for (QLineEdit* box : {dialog.txttitulo, dialog.txtcantidad, dialog.TxtSubtotal, dialog.TxtIVA}) box->clear();
    dialog.desc->clear();
    dialog.CmbCategorias->setCurrentIndex(-1);
    if (dialog.exec() == QDialog::Accepted) Filtrar();
}

void TFrmEgresos::Modificar() {
    const QVariantMap row = currentRow(DBGrid2);
    if (row.isEmpty()) return;
    auto& dialog = ctx_.dialogs().get<TFrmModMovimientos>();
    dialog.Tipo = QStringLiteral("Modificar");
    dialog.movimiento = row.value("id").toInt();
    // Comes before chooseCategoria, so that the entry's category is looked for in the reloaded
    // list.
    dialog.reloadCategorias();
    dialog.txttitulo->setText(row.value("titulo").toString());
    // The row map holds more than the grid shows: cateid, subtotal and iva are not in kColumns, so
    // the entries query has to keep supplying them.
    dialog.chooseCategoria(row.value("cateid").toInt());
    dialog.txtcantidad->setText(plain(row.value("cantidad")));
    dialog.TxtSubtotal->setText(plain(row.value("subtotal")));
    dialog.TxtIVA->setText(plain(row.value("iva")));
    dialog.desc->setPlainText(row.value("descripcion").toString());
    dialog.DtpFecha->setDateTime(db::dateTimeOf(row.value("fecha")));
    (row.value("tipo").toInt() == 1 ? dialog.RbRetiro : dialog.RbDeposito)->setChecked(true);
    if (dialog.exec() == QDialog::Accepted) Filtrar();
}

void TFrmEgresos::Borrar() {
    const QVariantMap row = currentRow(DBGrid2);
    if (row.isEmpty() || !ctx_.messages().confirm(texts::kEliminarMovimiento)) return;
    try {
        FinanceLists(ctx_.cnn()).removeEntry(row.value("id"));
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
    // Also reached after an error, so the grid matches the table whether or not the entry was
    // removed.
    Filtrar();
}

void TFrmEgresos::Imprimir() {
    previewReport(ctx_, this,
                  QMovimientos->printRequest(QStringLiteral("Egresos"), QStringLiteral("DSMovimientosEgresos")),
                  windowTitle());
}

void TFrmEgresos::ModificarReporte() {
    // Uses the same template and dataset names as Imprimir, so the report is designed with the
    // data it prints; change them in both places.
    designReport(ctx_, this,
                 QMovimientos->printRequest(QStringLiteral("Egresos"), QStringLiteral("DSMovimientosEgresos")));
}

}  // namespace morva::reports
