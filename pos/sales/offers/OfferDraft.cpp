/*
 * Holds the products of an offer not yet stored and turns the screen's text into the numbers
 * OfferStore takes. A product enters through lookup, which add uses to replace the typed code by
 * the product's id and name. Quantities stay text until save converts the whole offer, stores it
 * and empties the draft.
 */
#include "pos/sales/offers/OfferDraft.h"

#include <QSqlQuery>

#include "pos/sales/cart/ProductCatalog.h"
#include "schema/Database.h"

namespace morva::sales {

std::optional<std::pair<qint64, QString>> OfferDraft::lookup(const QString& code) {
    // Empty text finds nothing; otherwise it could match a product whose barcode is stored empty.
    if (code.isEmpty()) return std::nullopt;
    const db::BoundCondition barcode = db_.dialect().equalsCi(QStringLiteral("CodigoDeBarras"),
                                                              QStringLiteral("barras"), code);
    const db::BoundCondition supplierCode = db_.dialect().equalsCi(QStringLiteral("CodigoProveedor"),
                                                                   QStringLiteral("codigoprov"), code);
    // The three conditions share one map, so their parameter names must differ: numero, barras and
    // codigoprov.
    QVariantMap params{{QStringLiteral("numero"), idOfCode(code)}};
    params.insert(barcode.params);
    params.insert(supplierCode.params);
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Id, Nombre FROM tbl_app_productos WHERE Id = :numero OR ") +
                               barcode.sql + QStringLiteral(" OR ") + supplierCode.sql,
                           params);
    if (!q.next()) return std::nullopt;
    return std::make_pair(q.value(0).toLongLong(), q.value(1).toString());
}

bool OfferDraft::add(const QString& code, const QString& cantidad) {
    const auto product = lookup(code);
    if (!product) return false;
    // The id found is kept, not the code typed. Adding the same product twice gives two rows.
    rows_.append({product->first, product->second, cantidad});
    return true;
}

qint64 OfferDraft::save(const QDate& inicio, const QDate& final, const QString& descuento,
                        const QString& cantidadGeneral, const QString& prioridad) {
    NewOffer offer;
    offer.FechaInicio = inicio;
    offer.FechaFinal = final;
    offer.Descuento = descuento.toDouble();
    offer.Cantidad = cantidadGeneral.trimmed().toDouble();  // blank or not a number: 0
    // Text that is not a whole number, such as "1.5", gives 0.
    offer.Prioridad = prioridad.toInt();
    for (const OfferDraftRow& row : rows_) offer.products.append({row.Codigo, row.Cantidad.toDouble()});
    const qint64 id = OfferStore(db_).save(offer);
    // Emptied only after the store has returned, so an exception from it leaves the rows for
    // another try.
    rows_.clear();
    return id;
}

}  // namespace morva::sales
