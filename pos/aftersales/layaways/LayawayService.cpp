/*
 * Supplies what the layaway screens display and the transaction wrapper that the operations run
 * in. The queries read without locking, so an operation reads again under lock whatever it decides
 * on. Messages for refusals and store errors are shown from one place here, which lets the
 * operations simply throw.
 */
#include "pos/aftersales/layaways/LayawayService.h"

#include <QSqlQuery>

#include "pos/aftersales/layaways/LayawayRows.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/domain/CustomerRows.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

// The layaway lists and what a selected layaway shows.
namespace morva::aftersales {

QList<LayawayRow> LayawayService::list(const LayawayFilter& filter) const {
    db::Database& db = ctx_.cnn();
    // Each name expression serves both as a column and as the search condition. As subqueries they
    // keep a layaway in the list when its customer or salesperson row is missing.
    const QString nomCliente = QStringLiteral("(SELECT C.Nombre FROM tbl_app_clientes C WHERE C.Id = A.Cliente)");
    const QString nomVendedor = QStringLiteral("(SELECT V.Nombre FROM tbl_app_vendedores V WHERE V.Id = A.Vendedor)");
    // The condition that is always true lets each filter below be added with AND, whichever of
    // them apply.
    QString sql = QStringLiteral(
                      "SELECT A.Id, %1, A.Abonado, A.Cambio, A.Total, A.Fecha, A.Factura, %2, A.Cliente "
                      "FROM tbl_app_SaldosApartados A WHERE 1 = 1")
                      .arg(nomCliente, nomVendedor);
    QVariantMap params;
    const QString text = filter.text.trimmed();
    if (!text.isEmpty()) {
        switch (filter.by) {
        case LayawayFilter::By::Number:
            sql += QStringLiteral(" AND A.Id = :id");
            // Text that is not a number becomes 0 here.
            params.insert(QStringLiteral("id"), text.toLongLong());
            break;
        case LayawayFilter::By::Customer:
            sql += QStringLiteral(" AND ") + db.dialect().likeCi(nomCliente, QStringLiteral(":nombre"));
            params.insert(QStringLiteral("nombre"), QLatin1Char('%') + text + QLatin1Char('%'));
            break;
        case LayawayFilter::By::Salesperson:
            sql += QStringLiteral(" AND ") + db.dialect().likeCi(nomVendedor, QStringLiteral(":nombre"));
            params.insert(QStringLiteral("nombre"), QLatin1Char('%') + text + QLatin1Char('%'));
            break;
        case LayawayFilter::By::None:
            break;
        }
    }
    if (!filter.todos) sql += QStringLiteral(" AND A.Cambio <> 0");
    sql += QStringLiteral(" ORDER BY A.Id");
    QSqlQuery q = db.exec(sql, params);
    QList<LayawayRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                     q.value(4).toDouble(), db::dateTimeOf(q.value(5)), q.value(6).toInt(), q.value(7).toString(),
                     q.value(8).toInt()});
    return rows;
}

// An unknown layaway and one without lines both give an empty list.
QList<LayawayLine> LayawayService::lines(int apartado) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT Id, Codigo, Nombre, Cantidad, Precio FROM tbl_app_kardexapartados "
                       "WHERE Saldo = :saldo ORDER BY Id"),
        {{QStringLiteral("saldo"), apartado}});
    QList<LayawayLine> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString().left(255),
                     q.value(3).toDouble(), q.value(4).toDouble()});
    return rows;
}

std::optional<LayawayCustomer> LayawayService::customer(int cliente) const {
    const std::optional<domain::Customer> c = domain::CustomerRows(ctx_.cnn()).find(cliente);
    if (!c) return std::nullopt;
    // A card code made only of spaces becomes empty, which matters because the tender checks test
    // wallet.isEmpty() without trimming.
    return LayawayCustomer{c->Id, c->Nombre, c->Monedero.trimmed()};
}

// No row gives nullopt, so a missing card can be told from one with a balance of 0. The figure is
// for display, since takeFromWallet() checks the balance again under lock.
std::optional<double> LayawayService::walletBalance(const QString& code) const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT Cantidad FROM tbl_app_Monedero WHERE CodigoMonedero = :CodMonedero"),
        {{QStringLiteral("CodMonedero"), code}});
    if (!q.next()) return std::nullopt;
    return q.value(0).toDouble();
}

void LayawayService::showError(const std::exception& e) {
    ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
}

// The work reports a problem by throwing, which carries it out of transaction() before the message
// is shown, so no dialog waits inside the transaction. Refusal is not a std::exception and needs
// its own handler. Exceptions other than these two types pass through to the caller.
bool LayawayService::committed(const std::function<void()>& work) {
    try {
        ctx_.cnn().transaction(work);
        return true;
    } catch (const layaway_rows::Refusal& r) {
        ctx_.messages().show(r.text);
    } catch (const db::DbError& e) {
        showError(e);
    }
    return false;
}

}  // namespace morva::aftersales
