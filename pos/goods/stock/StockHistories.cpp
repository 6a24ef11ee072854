/*
 * Supplies the queries behind the history windows as pairs of functions, one for the documents and
 * one for the lines of a chosen document. Nothing is read when a pair is made; the SQL runs when
 * its function is called, so calling again reads fresh data.
 */
#include "pos/goods/stock/StockHistories.h"

#include "schema/Database.h"

namespace morva::goods {
namespace {

StockHistory history(db::Database& db, const QString& documents, const QString& lines) {
    // The database is held by reference and must outlive the returned functions. The SQL texts are
    // copied, as the caller's strings are temporaries.
    return {[&db, documents] { return db.exec(documents); },
            [&db, lines](qint64 saldo) {
                return db.exec(lines, {{QStringLiteral("saldo"), saldo}});
            }};
}

}  // namespace

// Sorted by date first, with the id deciding between transfers of the same moment; the other two
// histories sort by id alone.
StockHistory warehouseTransfers(db::Database& db) {
    return history(db,
                   QStringLiteral("select Id, AlmacenOrigenNom, AlmacenDestinoNom, Fecha "
                                  "from tbl_app_saldostraspasosalmacenes order by Fecha desc, Id desc"),
                   QStringLiteral("select Cantidad, Producto, Codigo from tbl_app_kardextraspasosalmacenes "
                                  "where Saldo = :saldo order by id"));
}

// One statement for both engines: the name is shown whole.
StockHistory branchTransfers(db::Database& db) {
    // The codes come from the product as it is now, and the left join keeps lines whose product
    // was deleted, with empty codes.
    return history(db, QStringLiteral("select Id, Fecha, Total from tbl_app_saldostraspasos order by Id desc"),
                   QStringLiteral("select A.Codigo, A.Nombre, A.Cantidad, A.Precio, A.Subtotal, "
                                  "B.CodigoDeBarras, B.CodigoProveedor from tbl_app_kardextraspasos A "
                                  "left join tbl_app_productos B on A.Codigo = B.Id where A.Saldo = :saldo "
                                  "order by A.Id"));
}

// The codes are those stored with the line, so a product's later change of barcode does not alter
// an old count.
StockHistory stockCounts(db::Database& db) {
    return history(db, QStringLiteral("select Id, Fecha, Total from tbl_app_saldosinventariofisico order by Id desc"),
                   QStringLiteral("select A.Codigo, A.CBarras, A.CProveedor, A.Nombre, A.Cantidad, A.Existencia, "
                                  "A.Diferencia, A.Costo, A.Total from tbl_app_kardexinventariofisico A "
                                  "left join tbl_app_productos B on A.Codigo = B.Id where A.Saldo = :saldo "
                                  "order by A.Id"));
}

}  // namespace morva::goods
