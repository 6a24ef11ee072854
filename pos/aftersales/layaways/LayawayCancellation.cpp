/*
 * Takes goods out of a layaway, either all of them with the layaway itself or a single line. Both
 * methods ask the user first and then work inside a block given to committed(), where throwing
 * Refusal abandons the operation with a message. Stock goes back through returnLine only when
 * ConfExistenciaApartados is 0, since only then did the layaway take it out. The layaway's rows
 * are deleted or updated after that, because the return needs the data read from them.
 */
#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/aftersales/layaways/LayawayRows.h"
#include "pos/aftersales/layaways/LayawayService.h"
#include "pos/aftersales/layaways/LayawayTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/ProductKinds.h"
#include "pos/domain/ProductRows.h"
#include "pos/domain/StockChange.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/RowCopy.h"
#include "schema/SqlTime.h"

// Cancelling a layaway and removing one of its products.
namespace morva::aftersales {

namespace {

namespace t = layaway_text;
namespace kind = domain::product_kind;
using layaway_rows::Refusal;

// The values of a layaway line needed to return it, held in memory so they remain usable after the
// row is deleted.
struct ReturnedLine {
    qint64 Codigo = 0;
    double Cantidad = 0;
    double Precio = 0;
};

// Gives a line's goods back to the layaway's warehouse (a line at a negative
// price took goods in, so they go out again) and writes the re-entry row of
// a product that is not a kit, nor with `skipServices` a service.
void returnLine(db::Database& db, domain::StockChange& stock, const ReturnedLine& line, int almacen, int apartado,
                bool skipServices, int usuario, const QString& fecha) {
    const domain::StockItem item = stock.lookup(line.Codigo);
    // A product that is not found is skipped entirely: no stock change and no re-entry row.
    if (!item.found || (skipServices && item.kind == kind::kService)) return;
    // The sign follows the price: 2 pieces at 50 come back as +2, while 2 pieces at -50 go out as
    // -2.
    stock.ModExistencias(item, line.Codigo, almacen, line.Precio < 0 ? -line.Cantidad : line.Cantidad);
    // A kit has its stock change made above but gets no row of its own.
    if (item.kind == kind::kKit) return;
    domain::ProductRows products(db);
    // Written after the stock change, so ExAct is read once the goods are back. Cantidad keeps the
    // line's own quantity, without the sign flip used for the stock.
    db.insert(QStringLiteral("tbl_app_KardexApartadosCanceladosInv"),
              {{QStringLiteral("Codigo"), line.Codigo},
               {QStringLiteral("Nombre"), products.name(line.Codigo)},
               {QStringLiteral("Cantidad"), line.Cantidad},
               {QStringLiteral("Fecha"), fecha},
               {QStringLiteral("Tipo"), QStringLiteral("Cancelación")},
               {QStringLiteral("Usuario"), usuario},
               {QStringLiteral("ExAct"), products.totalStock(line.Codigo)},
               {QStringLiteral("Saldo"), apartado}});
}

}  // namespace

bool LayawayService::cancel(int apartado) {
    if (!ctx_.messages().confirm(t::kConfirmaCancelar)) return false;
    db::Database& db = ctx_.cnn();
    // Taken once, so the re-entry rows of one cancellation carry the same time.
    const QString fecha = db::sqlDateTime(ctx_.clock().now());
    const QVariantMap key{{QStringLiteral("id"), apartado}};
    if (!committed([&] {
            const layaway_rows::Header h = layaway_rows::readHeader(db, apartado);
            // Checked on the header read inside the block, after the user has answered, so a
            // layaway paid off in the meantime is still refused.
            if (h.paidOff()) throw Refusal{t::kYaLiquidado};
            // With ConfExistenciaApartados 1 the goods never left the stock.
            if (ctx_.conf().ConfExistenciaApartados == 0) {
                domain::StockChange stock(db, domain::StockRows::AsSold, {});
                QList<ReturnedLine> lines;
                QSqlQuery q = db.exec(
                    QStringLiteral("SELECT Codigo, Cantidad, Precio FROM tbl_app_kardexapartados WHERE Saldo = :id "
                                   "ORDER BY Id"),
                    key);
                while (q.next()) lines.append({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()});
                // Runs after the query has been read to its end, so stock is not written while
                // rows are still being fetched. Passing false for skipServices means services are
                // processed here too, unlike in removeProduct.
                for (const ReturnedLine& line : lines)
                    returnLine(db, stock, line, h.Almacen, apartado, false, ctx_.session().ConfUsuario(), fecha);
            }
            // The lines must be copied before the delete below, or nothing would be left to
            // archive.
            db::copyRows(db, QStringLiteral("tbl_app_kardexapartados"),
                         QStringLiteral("tbl_app_kardexApartadosCancelados"), QStringLiteral("Saldo = :id"), key);
            db.exec(QStringLiteral("DELETE FROM tbl_app_kardexapartados WHERE Saldo = :id"), key);
            db.exec(QStringLiteral("DELETE FROM tbl_app_saldosapartados WHERE Id = :id"), key);
        }))
        return false;
    return true;
}

bool LayawayService::removeProduct(int apartado, qint64 linea) {
    db::Database& db = ctx_.cnn();
    const QVariantMap key{{QStringLiteral("id"), apartado}};
    // An early check that spares the user a question about a layaway that cannot be changed. It is
    // repeated inside the block because the state may change while the question is open.
    if (db.scalar(QStringLiteral("SELECT Factura FROM tbl_app_saldosapartados WHERE Id = :id"), key).toInt() > 0) {
        ctx_.messages().show(t::kProductoDeCobrado);
        return false;
    }
    if (!ctx_.messages().confirm(t::kConfirmaEliminarProducto)) return false;
    const QString fecha = db::sqlDateTime(ctx_.clock().now());
    if (!committed([&] {
            const layaway_rows::Header h = layaway_rows::readHeader(db, apartado);
            if (h.Factura > 0) throw Refusal{t::kProductoDeCobrado};
            // Matching both the line and the layaway means a line Id from another layaway finds
            // nothing and is refused.
            QSqlQuery q = db.exec(QStringLiteral("SELECT Codigo, Cantidad, Precio FROM tbl_app_kardexapartados "
                                                 "WHERE Id = :linea AND Saldo = :id"),
                                  {{QStringLiteral("linea"), linea}, {QStringLiteral("id"), apartado}});
            if (!q.next()) throw Refusal{t::kApartadoNoExiste};
            const ReturnedLine line{q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()};
            // Adds up the other lines while this one still exists, hence the exclusion by Id. For
            // the last line the sum is NULL, which reads as 0, so it can go only if practically
            // nothing has been paid.
            const double total = r4(db.scalar(QStringLiteral("SELECT SUM(Subtotal) FROM tbl_app_kardexapartados "
                                                             "WHERE Saldo = :id AND Id <> :linea"),
                                              {{QStringLiteral("id"), apartado}, {QStringLiteral("linea"), linea}})
                                        .toDouble());
            // What was paid stays owed to the goods: a total below it would
            // have the pay-off charge again.
            if (total < h.Abonado - 0.00005) throw Refusal{t::kTotalBajoAbonado};
            if (ctx_.conf().ConfExistenciaApartados == 0) {
                domain::StockChange stock(db, domain::StockRows::AsSold, {});
                returnLine(db, stock, line, h.Almacen, apartado, true, ctx_.session().ConfUsuario(), fecha);
            }
            db.exec(QStringLiteral("DELETE FROM tbl_app_kardexapartados WHERE Id = :linea"),
                    {{QStringLiteral("linea"), linea}});
            // Cambio becomes paid minus total, negative while money is owed. With lines of 300 and
            // 200 and 120 paid, removing the 200 gives Total 300 and Cambio -180.
            db.exec(QStringLiteral("UPDATE tbl_app_saldosapartados SET Total = :total, Cambio = :cambio, "
                                   "Efectivo = Abonado WHERE Id = :id"),
                    {{QStringLiteral("total"), total},
                     {QStringLiteral("cambio"), r4(h.Abonado - total)},
                     {QStringLiteral("id"), apartado}});
            // Each line carries a copy of the layaway's total, so the remaining lines must be
            // updated along with the header.
            db.exec(QStringLiteral("UPDATE tbl_app_kardexapartados SET Total = :total WHERE Saldo = :id"),
                    {{QStringLiteral("total"), total}, {QStringLiteral("id"), apartado}});
        }))
        return false;
    return true;
}

}  // namespace morva::aftersales
