/*
 * Builds and runs the one query behind the customer search dialog. The first filled field of the
 * filter, in the order of the else-if chain, picks the condition, and the rows come back sorted by
 * name. Typed texts travel as bound parameters, so only fixed text and the dialect's output enter
 * the SQL.
 */
#include "pos/sales/search/CustomerSearch.h"

#include <QSqlQuery>

#include "pos/sales/cart/ProductCatalog.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

// Turns a typed text into a match anywhere in the column: "ana" becomes "%ana%", which finds
// "Mariana".
QString contained(const QString& text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

}  // namespace

QList<FoundCustomer> searchCustomers(db::Database& db, const CustomerFilter& f) {
    const db::Dialect& sql = db.dialect();
    QString from = QStringLiteral("tbl_app_clientes C");
    // Keeps the WHERE clause valid when no field chooses a search, and then lists the whole table.
    // A number without a street also ends up here if the other fields are empty.
    QString where = QStringLiteral("1 = 1");
    QVariantMap params;
    // Searches the name and the business name with the same pattern. The OR has no parentheses
    // because it is the entire condition; adding another AND to the query would require them.
    if (!f.nombre.isEmpty()) {
        where = sql.likeCi(QStringLiteral("C.Nombre"), QStringLiteral(":texto")) + QStringLiteral(" OR ") +
                sql.likeCi(QStringLiteral("C.RazonSocial"), QStringLiteral(":texto2"));
        params.insert(QStringLiteral("texto"), contained(f.nombre));
        params.insert(QStringLiteral("texto2"), contained(f.nombre));
    } else if (!f.rfc.isEmpty()) {
        where = sql.likeCi(QStringLiteral("C.RFC"), QStringLiteral(":texto"));
        params.insert(QStringLiteral("texto"), contained(f.rfc));
    } else if (!f.calle.isEmpty()) {
        where = sql.likeCi(QStringLiteral("C.Direccion"), QStringLiteral(":texto"));
        params.insert(QStringLiteral("texto"), contained(f.calle));
        if (!f.numero.isEmpty()) {
            where += QStringLiteral(" AND ") + sql.likeCi(QStringLiteral("C.Numeroext"), QStringLiteral(":numero"));
            params.insert(QStringLiteral("numero"), contained(f.numero));
        }
    } else if (!f.correo.isEmpty()) {
        where = sql.likeCi(QStringLiteral("C.Correo"), QStringLiteral(":texto"));
        params.insert(QStringLiteral("texto"), contained(f.correo));
    } else if (!f.id.isEmpty()) {
        // A result of 0 is taken as no usable id, and the search returns no rows without querying.
        const qint64 id = idOfCode(f.id);
        if (id == 0) return {};
        where = QStringLiteral("C.Id = :id");
        params.insert(QStringLiteral("id"), id);
    } else if (!f.extras.isEmpty()) {
        // The inner join leaves out customers without extra data, so it is added only for this
        // search.
        from += QStringLiteral(" INNER JOIN tbl_app_clientesDatosExtras D ON D.Cliente = C.Id");
        where = sql.likeCi(QStringLiteral("D.Dato"), QStringLiteral(":texto"));
        params.insert(QStringLiteral("texto"), contained(f.extras));
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT C.Id, C.Nombre, C.Direccion, C.Numeroext, C.Numeroint, C.Colonia, "
                                         "C.RFC, C.RazonSocial, C.Correo FROM ") +
                              from + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY C.Nombre"),
                          params);
    QList<FoundCustomer> rows;
    // The indexes follow the SELECT list above, so a column added or moved there has to move here
    // too. NULL text columns arrive as empty strings.
    while (q.next()) {
        FoundCustomer c;
        c.Id = q.value(0).toLongLong();
        c.Nombre = q.value(1).toString();
        c.Direccion = q.value(2).toString();
        c.Numeroext = q.value(3).toString();
        c.Numeroint = q.value(4).toString();
        c.Colonia = q.value(5).toString();
        c.RFC = q.value(6).toString();
        c.RazonSocial = q.value(7).toString();
        c.Correo = q.value(8).toString();
        rows.append(c);
    }
    return rows;
}

}  // namespace morva::sales
