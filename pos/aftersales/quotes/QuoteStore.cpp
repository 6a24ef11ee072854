/*
 * Keeps each quotation as a header in tbl_app_saldoscotizaciones and its lines in
 * tbl_app_kardexcotizaciones, where Saldo holds the header's id. `save` turns the sales grid's
 * rows into records and `load` turns them back into rows of the same layout, so both depend on the
 * same cell positions. Saving and deleting change both tables inside one transaction, so a header
 * and its lines come and go together.
 */
#include "pos/aftersales/quotes/QuoteStore.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/aftersales/quotes/QuoteCells.h"
#include "pos/aftersales/quotes/QuoteTexts.h"
#include "schema/Database.h"
#include "schema/KeyLock.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

namespace {

// `save` writes this for "00" and `load` turns it back, so stored quotations depend on the value
// staying the same.
constexpr int kWithoutProduct = -1;  // a line typed without catalogue product ("00")

QString plain(double value) { return QString::fromStdString(plainText(value)); }

}  // namespace

// With `days` at 0 or less no date limit is added; otherwise it counts back from the present time
// of day, not from midnight. An entry reads id, name, date and customer, as in "12 - Mesa - "
// followed by the date and the customer's name. The left join keeps quotations without customer,
// whose text ends after the date.
QList<QuoteListEntry> QuoteStore::list(int days, const QDateTime& now) const {
    QVariantMap params;
    QString where;
    if (days > 0) {
        where = QStringLiteral(" WHERE B.Fecha >= :since");
        params.insert(QStringLiteral("since"), db::sqlDateTime(now.addDays(-days)));
    }
    QSqlQuery q = db_.exec(QStringLiteral("SELECT B.Id, B.Nombre, B.Fecha, C.Nombre FROM tbl_app_saldoscotizaciones B "
                                          "LEFT JOIN tbl_app_clientes C ON C.Id = B.Cliente") +
                               where + QStringLiteral(" ORDER BY B.Fecha DESC, B.Id DESC"),
                           params);
    QList<QuoteListEntry> entries;
    while (q.next()) {
        const QString fecha = db::dateTimeOf(q.value(2)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        entries.append({q.value(0).toInt(), q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString() +
                                                QStringLiteral(" - ") + fecha + QLatin1Char(' ') +
                                                q.value(3).toString()});
    }
    return entries;
}

// Serves the question put to the user before saving. `save` does not ask again: it replaces
// whatever has the name.
bool QuoteStore::exists(const QString& nombre) const {
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_app_saldoscotizaciones WHERE Nombre = :n"),
                      {{QStringLiteral("n"), nombre}})
               .toInt() > 0;
}

// Returns the id of the new header. All amounts are checked before the transaction opens, so a
// refused quotation leaves the earlier one of that name untouched.
int QuoteStore::save(const QuoteHeader& header, const QList<QStringList>& lines, const QDateTime& now) {
    for (const QStringList& line : lines) {
        const double cantidad = cellNumber(line.value(cell::kCantidad));
        const double precio = cellNumber(line.value(cell::kPrecioBase));
        // The product is checked as well because it is stored as Subtotal: quantity and price may
        // each fit while their product does not.
        if (!allStorable({cantidad, precio, cantidad * precio, cellNumber(line.value(cell::kDescuento))}))
            throw db::OutOfRange(quote_text::kFueraDeLimite);
    }
    if (!allStorable({header.Total, header.Efectivo})) throw db::OutOfRange(quote_text::kFueraDeLimite);
    const QString fecha = db::sqlDateTime(now);
    // Deleting the old quotation and inserting the new one belong to one transaction, so a failed
    // insert does not cost the user the earlier version.
    return db_.transaction([&] {
        // One quotation per name, even when two tills save one at once.
        db::lockKey(db_, QStringLiteral("tbl_app_saldoscotizaciones ") + header.Nombre.toCaseFolded());
        const QVariantMap byName{{QStringLiteral("n"), header.Nombre}};
        // Lines go first because they are found through their header. With the header already
        // deleted the subquery would match nothing and the old lines would stay behind.
        db_.exec(QStringLiteral("DELETE FROM tbl_app_kardexcotizaciones WHERE Saldo IN "
                                "(SELECT Id FROM tbl_app_saldoscotizaciones WHERE Nombre = :n)"),
                 byName);
        db_.exec(QStringLiteral("DELETE FROM tbl_app_saldoscotizaciones WHERE Nombre = :n"), byName);
        // A replaced quotation is a new row and not an update, so callers must go on with the id
        // returned here and not the earlier one.
        const int id = static_cast<int>(db_.insertReturningId(QStringLiteral("tbl_app_saldoscotizaciones"),
                                                              {{QStringLiteral("Nombre"), header.Nombre},
                                                               {QStringLiteral("Fecha"), fecha},
                                                               {QStringLiteral("Cliente"), header.Cliente},
                                                               {QStringLiteral("Vendedor"), header.Vendedor},
                                                               {QStringLiteral("Total"), r4(header.Total)},
                                                               {QStringLiteral("Efectivo"), header.Efectivo},
                                                               {QStringLiteral("Credito"), false},
                                                               {QStringLiteral("Tipo"), QStringLiteral("Activa")}}));
        // Supplier and cost are copied into each line, so the saved quotation keeps the values of
        // the moment even if the product changes later.
        db::Database::Prepared product(db_,
                                       QStringLiteral("SELECT Proveedor, Costo FROM tbl_app_productos WHERE Id = :id"));
        for (const QStringList& line : lines) {
            const QString code = line.value(cell::kId);
            // "00" must be caught before the conversion, since toInt would turn it into 0 and
            // `load` would no longer recognise the line.
            const int codigo = code == QLatin1String("00") ? kWithoutProduct : code.toInt();
            QSqlQuery& p = product.exec({{QStringLiteral("id"), codigo}});
            const bool found = p.next();
            const double cantidad = cellNumber(line.value(cell::kCantidad));
            // Subtotal below uses this rounded price and not the cell's own, so the stored price
            // times the quantity matches the stored Subtotal.
            const double precio = r4(cellNumber(line.value(cell::kPrecioBase)));
            db_.insert(QStringLiteral("tbl_app_kardexcotizaciones"),
                       {{QStringLiteral("Saldo"), id},
                        {QStringLiteral("Codigo"), codigo},
                        {QStringLiteral("Cantidad"), cantidad},
                        {QStringLiteral("Precio"), precio},
                        {QStringLiteral("Nombre"), line.value(cell::kProducto)},
                        {QStringLiteral("Fecha"), fecha},
                        {QStringLiteral("Proveedor"), found ? p.value(0).toInt() : 0},
                        {QStringLiteral("Costo"), found ? p.value(1).toDouble() : 0.0},
                        {QStringLiteral("Subtotal"), precio * cantidad},
                        {QStringLiteral("Descuento"), cellNumber(line.value(cell::kDescuento))},
                        {QStringLiteral("Corte"), false}});
        }
        return id;
    });
}

// Name, price, quantity and discount come from the saved line, while barcode and stock are the
// product's current ones. An unknown id gives no lines and customer 0.
LoadedQuote QuoteStore::load(int id, bool alphabetical) const {
    LoadedQuote quote;
    quote.Id = id;
    quote.Cliente = db_.scalar(QStringLiteral("SELECT Cliente FROM tbl_app_saldoscotizaciones WHERE Id = :id"),
                               {{QStringLiteral("id"), id}})
                        .toInt();
    // The left join keeps lines whose product is missing or was never in the catalogue.
    // Alphabetical order follows the catalogue name, not the one saved with the line, and falls
    // back on the order of saving for equal names.
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT k.Cantidad, k.Nombre, k.Codigo, p.CodigoDeBarras, p.Existencia, k.Precio, k.Descuento "
                       "FROM tbl_app_kardexcotizaciones k LEFT JOIN tbl_app_productos p ON p.Id = k.Codigo "
                       "WHERE k.Saldo = :id ORDER BY ") +
            (alphabetical ? QStringLiteral("p.Nombre, k.Id") : QStringLiteral("k.Id")),
        {{QStringLiteral("id"), id}});
    while (q.next()) {
        const int codigo = q.value(2).toInt();
        const QString code = codigo == kWithoutProduct ? QStringLiteral("00") : QString::number(codigo);
        // Twelve cells make a full grid row; positions not set here stay empty strings. The
        // highest index written is 10.
        QStringList cells(12);
        // The row is appended only at the end of the loop, so size plus one numbers the lines from
        // 1.
        cells[cell::kNumero] = QString::number(quote.cells.size() + 1);
        cells[cell::kCantidad] = plain(q.value(0).toDouble());
        cells[cell::kProducto] = q.value(1).toString();
        // Product 15 with barcode 750 gives "15/750"; a line without product gives "00/".
        cells[cell::kCodigo] = code + QLatin1Char('/') + q.value(3).toString();
        cells[cell::kExistencia] = plain(q.value(4).toDouble());
        cells[cell::kPrecioBase] = plain(q.value(5).toDouble());
        cells[cell::kId] = code;
        cells[cell::kDescuento] = plain(q.value(6).toDouble());
        quote.cells.append(cells);
    }
    return quote;
}

// Lines are matched by the id itself, so unlike in `save` the header can go first. An id that does
// not exist deletes nothing.
void QuoteStore::remove(int id) {
    const QVariantMap byId{{QStringLiteral("id"), id}};
    db_.transaction([&] {
        db_.exec(QStringLiteral("DELETE FROM tbl_app_saldoscotizaciones WHERE Id = :id"), byId);
        db_.exec(QStringLiteral("DELETE FROM tbl_app_kardexcotizaciones WHERE Saldo = :id"), byId);
    });
}

}  // namespace morva::aftersales
