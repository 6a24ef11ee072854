/*
 * Stores and deletes an offer as one header row plus one row per product, tied together by the
 * header's id in the column Saldo. Each operation runs in a single transaction, so an offer and
 * its products change together.
 */
#include "pos/sales/OfferStore.h"

#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::sales {

qint64 OfferStore::GuardarOferta(const OfertaNueva& oferta) {
    return db_.transaction([&] {
        // The header goes first because its generated id is needed by the product rows. Both dates
        // are reduced to the start of their day.
        const qint64 id = db_.insertReturningId(QStringLiteral("tbl_app_SaldosOfertas"),
                                                {{"FechaInicio", db::dayStart(oferta.FechaInicio)},
                                                 {"FechaFinal", db::dayStart(oferta.FechaFinal)},
                                                 {"Descuento", oferta.Descuento},
                                                 {"Cantidad", oferta.Cantidad},
                                                 {"Prioridad", oferta.Prioridad}});
        for (const OfertaProducto& p : oferta.productos)
            db_.insert(QStringLiteral("tbl_app_kardexofertas"),
                       {{"Saldo", id}, {"Producto", p.Producto}, {"Cantidad", p.Cantidad}});
        return id;
    });
}

void OfferStore::BorrarOferta(qint64 id) {
    db_.transaction([&] {
        // Product rows go before their header, so none is left pointing at a deleted offer.
        db_.exec(QStringLiteral("DELETE FROM tbl_app_kardexofertas WHERE Saldo = :saldo"), {{"saldo", id}});
        db_.exec(QStringLiteral("DELETE FROM tbl_app_SaldosOfertas WHERE Id = :saldo"), {{"saldo", id}});
    });
}

}  // namespace morva::sales
