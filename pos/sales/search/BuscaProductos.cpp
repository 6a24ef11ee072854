#include "pos/sales/search/BuscaProductos.h"

#include <QKeyEvent>
#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/Permissions.h"
#include "pos/core/SearchCallers.h"
#include "pos/core/Settings.h"
#include "pos/sales/screen/Ventas.h"
#include "schema/Database.h"
#include "schema/DbError.h"

namespace morva::sales {
namespace {

enum ResultColumn {
    ResCodigo,
    ResProducto,
    ResPrecio1,
    ResExs,
    ResPrecio2,
    ResPrecio3,
    ResPrecio4,
    ResPrecio5,
    ResFamilia,
    ResBarras,
    ResProveedor,
    ResExtra
};

// The permission module that shows each optional column.
constexpr std::pair<int, int> kColumnModules[] = {
    {ResPrecio2, 146}, {ResPrecio3, 147}, {ResPrecio4, 148}, {ResPrecio5, 149}, {ResExs, 159}};

QString money(double value) { return QStringLiteral("$") + QLocale(QLocale::English).toString(value, 'f', 2); }

}  // namespace

TFrmBuscaProductos::TFrmBuscaProductos(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    for (QWidget* box : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
                         static_cast<QWidget*>(DBGrid1)})
        box->installEventFilter(this);
    connect(Edit1, &QLineEdit::textEdited, this, &TFrmBuscaProductos::searchText);
    connect(Edit3, &QLineEdit::textEdited, this, &TFrmBuscaProductos::searchText);
    connect(LstFamilias, &QComboBox::activated, this, &TFrmBuscaProductos::searchText);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmBuscaProductos::pick);
}

void TFrmBuscaProductos::showFor(const core::PickRequest& request) {
    request_ = request;
    showColumnsByPermission();
    fillFamilies();
    open();
    Edit1->setFocus();
}

ProductSearchScope TFrmBuscaProductos::scope() const {
    ProductSearchScope s;
    s.callerCode = request_.callerCode();
    s.ivaPercent = ctx_.conf.ConfIVA;
    s.barcodeFirst = ctx_.conf.ConfBarrasPrioritario != 0;
    if (auto* ventas = qobject_cast<TFrmVentas*>(request_.caller());
        ventas && s.callerCode == core::search_caller::kSalesProducts) {
        s.ivaPercent = ventas->cart().IVAConf;
        if (ventas->ChkAlmacen->isChecked()) s.warehouse = ventas->CmbAlmacen->currentData().toLongLong();
    }
    return s;
}

void TFrmBuscaProductos::fillFamilies() {
    LstFamilias->clear();
    IndiceFAmilias = {0};
    LstFamilias->addItem(QStringLiteral("--"));
    QSqlQuery q = ctx_.cnn->exec(QStringLiteral("SELECT Id, Nombre FROM tbl_app_familias ORDER BY Nombre"));
    while (q.next()) {
        IndiceFAmilias.append(q.value(0).toLongLong());
        LstFamilias->addItem(q.value(1).toString());
    }
    LstFamilias->setCurrentIndex(0);
}

void TFrmBuscaProductos::showColumnsByPermission() {
    core::Permissions permissions(ctx_);
    for (auto [column, module] : kColumnModules) DBGrid1->setColumnHidden(column, !permissions.Activado(module));
}

void TFrmBuscaProductos::searchText() {
    Edit2->clear();
    try {
        ProductSearch search(*ctx_.cnn);
        showRows(
            search.byText(Edit1->text(), IndiceFAmilias.value(LstFamilias->currentIndex()), Edit3->text(), scope()));
    } catch (const db::DbError& e) {
        showRows({});
        ctx_.messages.show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

void TFrmBuscaProductos::searchCode() {
    try {
        ProductSearch search(*ctx_.cnn);
        ProductSearchScope s = scope();
        s.warehouse = 0;
        showRows(search.byCode(Edit2->text(), s));
    } catch (const db::DbError& e) {
        showRows({});
        ctx_.messages.show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
    Edit2->selectAll();
}

void TFrmBuscaProductos::showRows(const QList<FoundProduct>& rows) {
    DBGrid1->clearContents();
    DBGrid1->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const FoundProduct& p = rows[r];
        const QStringList cells = {QString::number(p.Id),  p.Nombre,
                                   money(p.PrecioCIVA[0]), QString::number(p.Existencia),
                                   money(p.PrecioCIVA[1]), money(p.PrecioCIVA[2]),
                                   money(p.PrecioCIVA[3]), money(p.PrecioCIVA[4]),
                                   p.NombreFamilia,        p.CodigoDeBarras,
                                   p.CodigoProveedor,      p.Descripcion};
        for (int c = 0; c < cells.size(); ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!rows.isEmpty()) DBGrid1->setCurrentCell(0, 0);
}

void TFrmBuscaProductos::pick() {
    QStringList ids;
    const QModelIndexList selected = DBGrid1->selectionModel()->selectedRows();
    if (selected.size() < 2) {
        if (DBGrid1->currentRow() >= 0) ids << DBGrid1->item(DBGrid1->currentRow(), ResCodigo)->text();
    } else {
        for (const QModelIndex& row : selected) ids << DBGrid1->item(row.row(), ResCodigo)->text();
    }
    if (ids.isEmpty()) return;
    // The look-up of SAT product keys only consults the list.
    if (request_.callerCode() == core::search_caller::kSatKeys) return;
    close();
    request_.handBack({core::Pick::Kind::Product, ids});
}

bool TFrmBuscaProductos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == DBGrid1) {
        if (!enter) return false;
        pick();
        return true;
    }
    if (key == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    if (watched == Edit2 && enter) {
        searchCode();
        return true;
    }
    return false;
}

}  // namespace morva::sales
