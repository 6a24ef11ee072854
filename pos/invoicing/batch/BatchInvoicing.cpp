/*
 * Finds notes not yet invoiced, those with Factura = '0', within whole days, and returns them as
 * per-customer totals or as groups of note ids ready to invoice. Both queries bind the dates from
 * range(), so a summary and the later invoices follow the same limits. Nothing is cached: each
 * call reads the table again.
 */
#include "pos/invoicing/batch/BatchInvoicing.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "schema/Database.h"

namespace morva::invoicing {

// The times are literal text in the format. With both dates on 5 March, the range runs from
// 00:00:00 to 23:59:59 of that day; ending at midnight would lose the last day's notes.
QVariantMap BatchNotes::range() const {
    return {{"fecha1", from_.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))},
            {"fecha2", to_.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))}};
}

// The condition is joined into the SQL as it stands, so values belong in params. The LEFT JOIN
// keeps notes whose customer row is gone, with an empty name.
std::vector<BatchCustomer> BatchNotes::summaries(const QString& condition, const QVariantMap& params) {
    QVariantMap bound = range();
    bound.insert(params);
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT A.Cliente, MAX(B.Nombre), COUNT(*), SUM(A.Total) FROM tbl_app_saldos A "
                       "LEFT JOIN tbl_app_clientes B ON A.Cliente = B.Id WHERE A.Factura = '0' AND "
                       "A.Fecha >= :fecha1 AND A.Fecha <= :fecha2 AND ") +
            condition + QStringLiteral(" GROUP BY A.Cliente ORDER BY A.Cliente"),
        bound);
    std::vector<BatchCustomer> list;
    while (q.next())
        list.push_back(
            {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong(), q.value(3).toDouble()});
    return list;
}

std::optional<BatchCustomer> BatchNotes::customer(qint64 cliente) {
    const auto list = summaries(QStringLiteral("A.Cliente = :cliente"), {{"cliente", cliente}});
    // GROUP BY yields no row at all when nothing matches, not a row with zero notes.
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::vector<BatchCustomer> BatchNotes::allCustomers() { return summaries(QStringLiteral("A.Cliente > 0"), {}); }

std::vector<BatchInvoice> BatchNotes::invoices(const std::vector<qint64>& customers) {
    std::vector<BatchInvoice> list;
    // An empty IN () would not be valid SQL.
    if (customers.empty()) return list;
    QVariantMap bound = range();
    QStringList names;
    for (std::size_t i = 0; i < customers.size(); ++i) {
        names << QStringLiteral(":c%1").arg(i);
        bound.insert(QStringLiteral("c%1").arg(i), customers[i]);
    }
    QSqlQuery q = db_.exec(QStringLiteral("SELECT Cliente, Id FROM tbl_app_saldos WHERE Fecha >= :fecha1 AND Fecha <= "
                                          ":fecha2 AND Factura = '0' AND Cliente IN (") +
                               names.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY Cliente, Id"),
                           bound);
    while (q.next()) {
        const qint64 cliente = q.value(0).toLongLong();
        // Comparing with the last group alone works because the rows come sorted by customer. A
        // customer with 12000 notes gets groups of 5000, 5000 and 2000.
        if (list.empty() || list.back().cliente != cliente || list.back().notes.size() == kMaxNotes)
            list.push_back({cliente, {}});
        list.back().notes.push_back(q.value(1).toLongLong());
    }
    return list;
}

}  // namespace morva::invoicing
