#include "pos/goods/HistCostos.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

#include "pos/core/AppContext.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::goods {

TFrmHistCostos::TFrmHistCostos(core::AppContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Historial de Costos"));
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Compra"), QStringLiteral("Costo"), QStringLiteral("Fecha"), QStringLiteral("Proveedor")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    resize(560, 360);
}

void TFrmHistCostos::load(qint64 producto) {
    QSqlQuery q = ctx_.cnn->exec(
        QStringLiteral(
            "select A.Compra, A.Costo, A.Fecha, (select Z.Nombre from tbl_app_proveedores Z where Z.Id = A.Proveedor) "
            "from tbl_app_HistorialCostos A where A.Producto = :prod order by A.Fecha desc, A.Id desc"),
        {{QStringLiteral("prod"), producto}});
    DBGrid1->setRowCount(0);
    while (q.next()) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        DBGrid1->setItem(row, 0, new QTableWidgetItem(q.value(0).toString()));
        DBGrid1->setItem(row, 1, new QTableWidgetItem(ctx_.conf.moneyText(q.value(1).toDouble())));
        DBGrid1->setItem(
            row, 2, new QTableWidgetItem(db::dateTimeOf(q.value(2)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
        DBGrid1->setItem(row, 3, new QTableWidgetItem(q.value(3).toString()));
    }
}

void TFrmHistCostos::showFor(qint64 producto) {
    load(producto);
    exec();
}

}  // namespace morva::goods
