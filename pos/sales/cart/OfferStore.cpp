/*
 * Lists, saves and deletes offers, which live in two tables: a header row in tbl_app_SaldosOfertas
 * and a row per product in tbl_app_kardexofertas, tied to it by Saldo. Saving and deleting change
 * both tables inside one transaction, while the two lists only read and hand back text ready for
 * display.
 */
#include "pos/sales/cart/OfferStore.h"

#include <QSqlQuery>

#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {

// There is no condition on the start date, so offers that begin later are listed too.
QList<QStringList> OfferStore::current(const QDateTime& now) const {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Id, FechaInicio, FechaFinal, Descuento, Cantidad, Prioridad "
                                          "FROM tbl_app_SaldosOfertas WHERE FechaFinal >= :ahora "
                                          "ORDER BY FechaInicio"),
                           {{QStringLiteral("ahora"), db::sqlDateTime(now)}});
    QList<QStringList> rows;
    while (q.next())
        rows.append({q.value(0).toString(), db::dateTimeOf(q.value(1)).toString("dd/MM/yyyy"),
                     db::dateTimeOf(q.value(2)).toString("dd/MM/yyyy"), q.value(3).toString(), q.value(4).toString(),
                     q.value(5).toString()});
    return rows;
}

// The left join keeps a row whose product no longer exists; its name is then empty.
QList<QStringList> OfferStore::products(qint64 offer) const {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT A.Producto, B.Nombre, A.Cantidad FROM tbl_app_kardexofertas A "
                                          "LEFT JOIN tbl_app_productos B ON A.Producto = B.Id "
                                          "WHERE A.Saldo = :saldo ORDER BY A.Id"),
                           {{QStringLiteral("saldo"), offer}});
    QList<QStringList> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

qint64 OfferStore::save(const NewOffer& offer) {
    return db_.transaction([&] {
        // The header goes in first because each product row needs its generated id.
        const qint64 id = db_.insertReturningId(QStringLiteral("tbl_app_SaldosOfertas"),
                                                {{"FechaInicio", db::dayStart(offer.FechaInicio)},
                                                 {"FechaFinal", db::dayStart(offer.FechaFinal)},
                                                 {"Descuento", offer.Descuento},
                                                 {"Cantidad", offer.Cantidad},
                                                 {"Prioridad", offer.Prioridad}});
        // An offer without products is stored as a header alone, and ProductCatalog::offersFor()
        // does not find it, since that search goes by product.
        for (const OfferProduct& p : offer.products)
            db_.insert(QStringLiteral("tbl_app_kardexofertas"),
                       {{"Saldo", id}, {"Producto", p.Producto}, {"Cantidad", p.Cantidad}});
        return id;
    });
}

void OfferStore::remove(qint64 id) {
    db_.transaction([&] {
        // Product rows go before their header, so none is left pointing at a header that is gone.
        db_.exec(QStringLiteral("DELETE FROM tbl_app_kardexofertas WHERE Saldo = :saldo"), {{"saldo", id}});
        db_.exec(QStringLiteral("DELETE FROM tbl_app_SaldosOfertas WHERE Id = :saldo"), {{"saldo", id}});
    });
}

}  // namespace morva::sales
