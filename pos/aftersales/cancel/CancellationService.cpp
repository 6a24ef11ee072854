/*
 * Reads the lists of sales, remissions and withdrawals, builds and prints the cancellation
 * tickets, and cancels remissions and withdrawals. Sales and remissions share one header query and
 * one line query, told apart by table names and conditions. A ticket goes from Ids to a ReportData
 * with the sets Fdata and FdatosCancelaciones, and then through printTicket to the printer given
 * at construction. Both cancellations ask first and return true only when the work went through,
 * which tells the screen to read its list again.
 */
#include "pos/aftersales/cancel/CancellationService.h"

#include <QSqlQuery>
#include <QStringList>

#include "pos/aftersales/TicketLines.h"
#include "pos/aftersales/cancel/CancellationTexts.h"
#include "pos/aftersales/cancel/StoredSale.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SettingsStore.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/RowCopy.h"
#include "schema/SqlTime.h"

// Lists, tickets, remission and withdrawal cancellations.
namespace morva::aftersales {

namespace t = cancel_text;

namespace {

// The rows of a header list: one number, or those since a date.
QString whereOf(const ListFilter& filter, const core::Clock& clock, QVariantMap& params) {
    // A number wins over a period when both are set; with neither, no condition is added.
    if (filter.id) {
        params.insert(QStringLiteral("id"), *filter.id);
        return QStringLiteral(" AND S.Id = :id");
    }
    if (filter.days) {
        // Counted back from the present moment, not from midnight: one day asked for at 15:00
        // starts at 15:00 yesterday.
        params.insert(QStringLiteral("desde"), db::sqlDateTime(clock.now().addDays(-*filter.days)));
        return QStringLiteral(" AND S.Fecha >= :desde");
    }
    return {};
}

// Newest first. A period is read through its date index and then sorted:
// ordered by the bare Id, SQLite walks every document ever made backwards
// rather than sort the period's few rows ("+" keeps the Id's order from
// being taken from the table).
QString orderOf(const ListFilter& filter) {
    // The test follows whereOf: when a number is given the period is not in the condition, so the
    // plain order is used.
    return filter.days && !filter.id ? QStringLiteral(" ORDER BY +S.Id DESC") : QStringLiteral(" ORDER BY S.Id DESC");
}

// `table`, `condition` and `apartado` enter the SQL as text and come from this class's own calls,
// while the filter's values are bound. The names are read by subqueries, so a document whose user
// or seller is missing still appears, with an empty name.
QList<DocumentRow> headers(db::Database& db, const QString& table, const QString& condition, const QString& apartado,
                           const ListFilter& filter, const core::Clock& clock) {
    QVariantMap params;
    const QString where = whereOf(filter, clock, params);
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT S.Id, S.Fecha, S.Total, (SELECT Nombre FROM Tbl_App_Usuarios U WHERE U.Id = S.Usuario), "
                       "(SELECT Nombre FROM Tbl_App_Vendedores V WHERE V.Id = S.Vendedor), %1 FROM %2 S WHERE %3%4%5")
            .arg(apartado, table, condition, where, orderOf(filter)),
        params);
    QList<DocumentRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), db::dateTimeOf(q.value(1)), q.value(2).toDouble(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toBool()});
    return rows;
}

QList<DocumentLine> lines(db::Database& db, const QString& table, qint64 saldo) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT Id, Codigo, Nombre, Cantidad, Precio, Subtotal FROM %1 "
                                         "WHERE Saldo = :s ORDER BY Id")
                              .arg(table),
                          {{QStringLiteral("s"), saldo}});
    QList<DocumentLine> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toDouble(),
                     q.value(4).toDouble(), q.value(5).toDouble()});
    return rows;
}

}  // namespace

CancellationService::CancellationService(core::AppContext& ctx, devices::Printer printer)
    : ctx_(ctx), printer_(std::move(printer)) {}

QList<DocumentRow> CancellationService::sales(const ListFilter& filter) const {
    return headers(ctx_.cnn(), QStringLiteral("tbl_app_saldos"), QStringLiteral("S.Tipo = 'Venta'"),
                   QStringLiteral("S.Apartado"), filter, ctx_.clock());
}

QList<DocumentLine> CancellationService::saleLines(qint64 venta) const {
    return lines(ctx_.cnn(), QStringLiteral("tbl_app_kardex"), venta);
}

QList<DocumentRow> CancellationService::remissions(const ListFilter& filter) const {
    // Only active remissions are listed. A constant false takes the place of the layaway column,
    // so the shared query fits and no remission is coloured as a layaway.
    return headers(ctx_.cnn(), QStringLiteral("tbl_app_saldosremisiones"),
                   QStringLiteral("S.Activa = ") + ctx_.cnn().dialect().boolean(true),
                   ctx_.cnn().dialect().boolean(false), filter, ctx_.clock());
}

QList<DocumentLine> CancellationService::remissionLines(qint64 remision) const {
    return lines(ctx_.cnn(), QStringLiteral("tbl_app_kardexremisiones"), remision);
}

QList<WithdrawalRow> CancellationService::withdrawals() const {
    // The Id settles the order of withdrawals with the same date, the higher one first.
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral(
        "SELECT R.Id, R.Fecha, R.Cantidad, R.Responsable, (SELECT Nombre FROM Tbl_App_Usuarios U WHERE U.Id = "
        "R.Usuario), "
        "(SELECT Categoria FROM Tbl_App_CategoriasFinanzas C WHERE C.Id = R.Motivo) FROM tbl_app_KardexRetiros R "
        "ORDER BY R.Fecha DESC, R.Id DESC"));
    QList<WithdrawalRow> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), db::dateTimeOf(q.value(1)), q.value(2).toDouble(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString()});
    return rows;
}

// Judges by the answer with the lowest Id; later answers to the same movement do not count. No
// answer, or any code but "000", means not approved.
bool CancellationService::approvedTopUp(db::Database& db, qint64 movimiento) const {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT ResponseCode FROM Tbl_Rec_Respuestas WHERE Movimiento = :m ORDER BY Id"),
        {{QStringLiteral("m"), movimiento}});
    return q.next() && q.value(0).toString() == QLatin1String("000");
}

// Reads the tables of cancelled sales, so a sale has lines here only once it has been copied
// there. Sale 1234 gets the barcode "R1234".
report::ReportData CancellationService::cancellationTicket(qint64 venta) const {
    db::Database& db = ctx_.cnn();
    report::ReportData data;
    data.setDataSet(
        QStringLiteral("Fdata"),
        ticketLines(db, QStringLiteral("tbl_app_kardexcanceladas"), QStringLiteral("tbl_app_saldoscanceladas"),
                    QStringLiteral("S.SaldoAnterior AS SaldoAnt, S.SaldoActual, S.Motivo AS MotivoCan"),
                    QStringLiteral("A.Saldo = :id"), {{QStringLiteral("id"), venta}},
                    QStringLiteral("R%1").arg(venta)));
    data.setDataSet(QStringLiteral("FdatosCancelaciones"), core::companyData(db));
    return data;
}

// `reentries` must not be empty, or the condition becomes "IN ()", which standard SQL does not
// accept; printReturns stops before that.
report::ReportData CancellationService::returnsVoucher(const QList<qint64>& reentries) const {
    db::Database& db = ctx_.cnn();
    QVariantMap params;
    QStringList marks;
    for (qint64 id : reentries) {
        // The name is taken before the mark is added, so numbering starts at 0: Ids 15 and 22 give
        // "IN (:r0,:r1)" with r0 = 15 and r1 = 22.
        const QString name = QStringLiteral("r%1").arg(marks.size());
        marks << QLatin1Char(':') + name;
        params.insert(name, id);
    }
    report::ReportData data;
    // The header comes from the stored sales, not the cancelled ones. MotivoCan is an empty text
    // so that the voucher has the same fields as the cancellation ticket and can use its
    // templates.
    data.setDataSet(
        QStringLiteral("Fdata"),
        ticketLines(db, QStringLiteral("tbl_app_kardexdevolucionesInv"), QStringLiteral("tbl_app_saldos"),
                    QStringLiteral("S.SaldoAnterior AS SaldoAnt, S.SaldoActual, '' AS MotivoCan"),
                    QStringLiteral("A.Id IN (%1)").arg(marks.join(QLatin1Char(','))), params, QStringLiteral("R")));
    data.setDataSet(QStringLiteral("FdatosCancelaciones"), core::companyData(db));
    return data;
}

// Names the one template the editor opens: setting 1 takes the mini ticket, other values the laser
// one. print passes both names and leaves the choice to the print rule.
QString CancellationService::ticketTemplate() const {
    return ctx_.conf().ConfImpVenta == 1 ? QStringLiteral("CancelacionMini") : QStringLiteral("CancelacionLaser");
}

void CancellationService::print(const report::ReportData& data) {
    printTicket(ctx_, printer_, {QStringLiteral("CancelacionMini"), QStringLiteral("CancelacionLaser")}, data);
}

void CancellationService::showError(const std::exception& e) {
    ctx_.messages().show(t::kErrorGuardar.arg(QString::fromUtf8(e.what())), core::MessageKind::Error);
}

void CancellationService::printReturns(const QList<qint64>& reentries) {
    // A return that moved no stock has no re-entry row to print.
    QList<qint64> rows;
    for (qint64 id : reentries)
        if (id > 0) rows << id;
    if (rows.isEmpty()) return;
    print(returnsVoucher(rows));
}

// Moves the remission to the cancelled tables in one transaction, so that the copies and the
// deletions stand or fall together.
bool CancellationService::cancelRemission(qint64 remision) {
    if (!ctx_.messages().confirm(t::kCancelarRemision)) return false;
    db::Database& db = ctx_.cnn();
    const QVariantMap id{{QStringLiteral("id"), remision}};
    try {
        db.transaction([&] {
            // Held to the end: a second cancellation waits and then finds it gone.
            if (db.scalar(QStringLiteral("SELECT Id FROM tbl_app_saldosremisiones WHERE Id = :id") +
                              db.dialect().forUpdate(),
                          id)
                    .isNull())
                throw Refused{t::kYaNoExiste};
            // Both copies are made before anything is deleted, because they read the very rows the
            // deletions remove.
            db::copyRows(db, QStringLiteral("tbl_app_kardexremisiones"),
                         QStringLiteral("tbl_app_kardexRemisionesCanceladas"), QStringLiteral("Saldo = :id"), id);
            // The header's copy also records when the remission was cancelled and by which user;
            // the lines are copied without additions.
            db::copyRows(db, QStringLiteral("tbl_app_saldosremisiones"),
                         QStringLiteral("tbl_app_saldosRemisionescanceladas"), QStringLiteral("Id = :id"), id,
                         {{QStringLiteral("FechaCancelacion"), db::sqlDateTime(ctx_.clock().now())},
                          {QStringLiteral("UsuarioCancelacion"), ctx_.session().ConfUsuario()}});
            db.exec(QStringLiteral("DELETE FROM tbl_app_kardexremisiones WHERE Saldo = :id"), id);
            db.exec(QStringLiteral("DELETE FROM tbl_app_saldosremisiones WHERE Id = :id"), id);
        });
    } catch (const Refused& refused) {
        // Refused reports a remission already gone, not a store fault, so it is shown as a warning
        // without error details.
        ctx_.messages().show(refused.message, core::MessageKind::Warning);
        return false;
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    return true;
}

// The row is deleted without a copy, so a single statement does the whole work. An Id that is
// already gone matches nothing and still returns true, and the screen then reads the list again.
bool CancellationService::cancelWithdrawal(qint64 retiro) {
    if (!ctx_.messages().confirm(t::kCancelarRetiro)) return false;
    try {
        ctx_.cnn().exec(QStringLiteral("DELETE FROM tbl_app_KardexRetiros WHERE Id = :id"),
                        {{QStringLiteral("id"), retiro}});
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    return true;
}

}  // namespace morva::aftersales
