#include "pos/sales/cart/OfferStore.h"

#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {

qint64 OfferStore::save(const NewOffer& offer) {
    return db_.transaction([&] {
        const qint64 id = db_.insertReturningId(QStringLiteral("tbl_app_SaldosOfertas"),
                                                {{"FechaInicio", db::dayStart(offer.FechaInicio)},
                                                 {"FechaFinal", db::dayStart(offer.FechaFinal)},
                                                 {"Descuento", offer.Descuento},
                                                 {"Cantidad", offer.Cantidad},
                                                 {"Prioridad", offer.Prioridad}});
        for (const OfferProduct& p : offer.products)
            db_.insert(QStringLiteral("tbl_app_kardexofertas"),
                       {{"Saldo", id}, {"Producto", p.Producto}, {"Cantidad", p.Cantidad}});
        return id;
    });
}

void OfferStore::remove(qint64 id) {
    db_.transaction([&] {
        db_.exec(QStringLiteral("DELETE FROM tbl_app_kardexofertas WHERE Saldo = :saldo"), {{"saldo", id}});
        db_.exec(QStringLiteral("DELETE FROM tbl_app_SaldosOfertas WHERE Id = :saldo"), {{"saldo", id}});
    });
}

}  // namespace morva::sales
