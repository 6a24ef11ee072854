/*
 * Keeps the lines of an unfinished order in one work table, so the table itself is the state and
 * no copy of the rows is held here. The constructor makes sure the table exists before the other
 * methods query it. Lines enter through append without an id, and lines() hands them back with the
 * Id that update and remove need to find the row. After a change, the caller has to call lines()
 * again to see it.
 */
#include "pos/goods/purchases/orders/OrderCapture.h"

#include "schema/Database.h"
#include "schema/Ddl.h"
#include "schema/Manifest.h"

namespace morva::goods {

namespace {
const QString kTable = QStringLiteral("tbl_tmp_ordenesdecompra");
}

OrderCapture::OrderCapture(db::Database& machine) : db_(machine) {
    QSqlQuery names = db_.exec(db_.dialect().tableNames());
    // Names are compared without regard to case, since engines differ in the case they report. A
    // table that is found is left alone, which keeps its captured lines.
    while (names.next())
        if (names.value(0).toString().compare(kTable, Qt::CaseInsensitive) == 0) return;
    db_.exec(db::createTableStatement(db::Manifest::get().require(kTable), db_.engine()));
}

QList<OrderLine> OrderCapture::lines() const {
    // Fields are read by position below, so the column order here must match OrderLine's member
    // order. Sorting by Id shows the lines in the order they were added.
    QSqlQuery q = db_.exec(
        QStringLiteral("select Id, Cantidad, CodigoInterno, CodigoDeBarras, CodigoDeProveedor, Nombre, "
                       "Costo, Existencia, Maximo from tbl_tmp_ordenesdecompra order by Id"));
    QList<OrderLine> rows;
    while (q.next())
        rows << OrderLine{q.value(0).toLongLong(),
                          q.value(1).toDouble(),
                          q.value(2).toLongLong(),
                          q.value(3).toString(),
                          q.value(4).toString(),
                          q.value(5).toString(),
                          q.value(6).toDouble(),
                          q.value(7),
                          q.value(8),
                          {}};
    return rows;
}

void OrderCapture::append(const OrderLine& line) { append(QList<OrderLine>{line}); }

void OrderCapture::append(const QList<OrderLine>& lines) {
    // One transaction, so a list is added whole or not at all. The incoming id is ignored: a
    // stored order's lines get new ids here.
    db_.transaction([&] {
        for (const OrderLine& line : lines)
            db_.insert(kTable, {{QStringLiteral("Cantidad"), line.cantidad},
                                {QStringLiteral("CodigoInterno"), line.codigoInterno},
                                {QStringLiteral("CodigoDeBarras"), line.codigoDeBarras},
                                {QStringLiteral("CodigoDeProveedor"), line.codigoDeProveedor},
                                {QStringLiteral("Nombre"), line.nombre},
                                {QStringLiteral("Costo"), line.costo},
                                {QStringLiteral("Existencia"), line.existencia},
                                {QStringLiteral("Maximo"), line.maximo}});
    });
}

void OrderCapture::update(const OrderLine& line) {
    // Codes, stock and maximum keep the values they had when the line was added. An id that is no
    // longer in the table changes nothing.
    db_.exec(QStringLiteral("update tbl_tmp_ordenesdecompra set Cantidad = :cantidad, Costo = :costo, "
                            "CodigoDeProveedor = :proveedor, Nombre = :nombre where Id = :id"),
             {{QStringLiteral("cantidad"), line.cantidad},
              {QStringLiteral("costo"), line.costo},
              {QStringLiteral("proveedor"), line.codigoDeProveedor},
              {QStringLiteral("nombre"), line.nombre},
              {QStringLiteral("id"), line.id}});
}

void OrderCapture::remove(qint64 id) {
    db_.exec(QStringLiteral("delete from tbl_tmp_ordenesdecompra where Id = :id"), {{QStringLiteral("id"), id}});
}

void OrderCapture::clear() { db_.exec(QStringLiteral("delete from tbl_tmp_ordenesdecompra")); }

}  // namespace morva::goods
