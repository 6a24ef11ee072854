/*
 * Reads credit rows for the on-screen lists, the open balances and the account statement, and
 * writes nothing. A list query joins a condition for the kind of list, an optional customer filter
 * and a fixed order; customer 0 means everybody, in the lists and in the balance. The queries run
 * on whichever connection database() picks, so they see the work of a payment made on that same
 * connection. Lateness is judged against the application clock.
 */
#include <QSqlQuery>

#include "pos/aftersales/credit/CreditService.h"
#include "pos/core/AppContext.h"
#include "pos/domain/CreditRows.h"
#include "pos/domain/CustomerRows.h"
#include "schema/Clock.h"
#include "schema/SqlTime.h"

// The credit lists, balances and the account statement.
namespace morva::aftersales {

namespace {

// Overdue and current meet exactly at :now, and a row due at that very instant is current. A null
// due date satisfies neither comparison, so such a row, while unpaid, shows in the open list
// alone.
QString listCondition(CreditList list, const db::Dialect& sql) {
    switch (list) {
    case CreditList::Open:
        return QStringLiteral("c.Pagado = ") + sql.boolean(false);
    case CreditList::Overdue:
        return QStringLiteral("c.Pagado = ") + sql.boolean(false) + QStringLiteral(" AND c.FechaVencimiento < :now");
    case CreditList::Current:
        return QStringLiteral("c.Pagado = ") + sql.boolean(false) + QStringLiteral(" AND c.FechaVencimiento >= :now");
    case CreditList::Paid:
        break;
    }
    return QStringLiteral("c.Pagado = ") + sql.boolean(true);
}

}  // namespace

QList<CreditRow> CreditService::rows(CreditList list, int cliente) const {
    db::Database& db = database();
    QVariantMap params;
    QString where = listCondition(list, db.dialect());
    if (where.contains(QLatin1String(":now")))
        params.insert(QStringLiteral("now"), db::sqlDateTime(ctx_.clock().now()));
    if (cliente != 0) {
        where += QStringLiteral(" AND c.Cliente = :cliente");
        params.insert(QStringLiteral("cliente"), cliente);
    }
    // The left joins keep a credit row in the list even when its note or its customer cannot be
    // found.
    QSqlQuery q = db.exec(QStringLiteral("SELECT c.Id, c.Cliente, c.Documento, c.Cantidad, c.Saldo, c.Fecha, "
                                         "c.FechaVencimiento, s.Factura, s.InfoExtra, cl.Nombre FROM tbl_app_credito c "
                                         "LEFT JOIN tbl_app_saldos s ON s.Id = c.Documento "
                                         "LEFT JOIN tbl_app_clientes cl ON cl.Id = c.Cliente WHERE ") +
                              where + QStringLiteral(" ORDER BY c.FechaVencimiento, c.Id"),
                          params);
    QList<CreditRow> out;
    // Columns are read by position into the fields of CreditRow in declaration order, so the
    // select list and the struct must change together.
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble(),
                    q.value(4).toDouble(), db::dateTimeOf(q.value(5)), db::dateTimeOf(q.value(6)),
                    q.value(7).toString(), q.value(8).toString(), q.value(9).toString()});
    return out;
}

double CreditService::adeudo(int cliente) const {
    const domain::CreditRows credit(database());
    return cliente == 0 ? credit.owed() : credit.owedBy(cliente);
}

// Looks at the date alone, not at whether the row is paid, so callers leave paid rows out
// themselves.
bool CreditService::overdue(const CreditRow& row) const {
    return row.FechaVencimiento.isValid() && row.FechaVencimiento < ctx_.clock().now();
}

std::optional<std::pair<QString, QString>> CreditService::customer(int cliente) const {
    const std::optional<domain::Customer> c = domain::CustomerRows(database()).find(cliente);
    if (!c) return std::nullopt;
    return std::make_pair(c->Nombre, c->Direccion);
}

QString CreditService::customerName(int cliente) const {
    return domain::CustomerRows(database()).name(cliente).toString();
}

int CreditService::rowsOfNote(int documento) const { return domain::CreditRows(database()).rowsOfNote(documento); }

report::ReportData CreditService::statement(int cliente) const {
    db::Database& db = database();
    report::ReportData data;
    customerData(data, cliente);
    const QVariantMap c{{QStringLiteral("cliente"), cliente}};
    // The join to the product lines repeats each credit row once per line: two instalments of a
    // note with three products give six rows, and c.Saldo must not be summed over them. The order
    // by c.Id and then k.Id keeps the lines of one credit row together.
    QSqlQuery rows = db.exec(
        QStringLiteral("SELECT c.Id, c.Cliente, c.Cantidad, c.Documento, c.Fecha, c.Pagado, c.FechaVencimiento, "
                       "c.Saldo, c.Status, k.Cantidad AS cant, k.Codigo AS productoid, k.Nombre AS prodnom, "
                       "p.Nombre AS nombre, s.InfoExtra AS Infoex, s.Factura FROM tbl_app_credito c "
                       "LEFT JOIN tbl_app_kardex k ON k.Saldo = c.Documento "
                       "LEFT JOIN tbl_app_productos p ON p.Id = k.Codigo "
                       "LEFT JOIN tbl_app_saldos s ON s.Id = c.Documento "
                       "WHERE c.Cliente = :cliente AND c.Pagado = ") +
            db.dialect().boolean(false) + QStringLiteral(" ORDER BY c.Fecha, c.Id, k.Id"),
        c);
    data.setDataSet(QStringLiteral("FDEstadoDeCuenta"), report::DataSet::fromQuery(rows));
    return data;
}

}  // namespace morva::aftersales
