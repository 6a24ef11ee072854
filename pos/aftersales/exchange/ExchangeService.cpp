/*
 * Looks up products for an exchange, stores the finished exchange and prints its papers. The
 * exchange method asks for confirmation, runs store in one transaction and prints after the
 * commit, so a printing problem cannot undo stored data. In store, the exchange header comes first
 * because its id links the goods lines; stock moves, a sales note carrying the money and, when
 * due, a voucher number follow. The ticket method reads the stored lines back, so printing depends
 * on what was saved and not on the cart.
 */
#include "pos/aftersales/exchange/ExchangeService.h"

#include <QSqlQuery>

#include "common/PlainText.h"
#include "pos/aftersales/TicketLines.h"
#include "pos/aftersales/exchange/ExchangeTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SettingsStore.h"
#include "pos/domain/ProductRows.h"
#include "pos/domain/StockChange.h"
#include "pos/domain/WebActionQueue.h"
#include "reporting/ReportError.h"
#include "schema/Clock.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

namespace t = exchange_text;

namespace {

const QString kCambioMini = QStringLiteral("CambioMini");
const QString kCambioLaser = QStringLiteral("CambioLaser");

}  // namespace

ExchangeService::ExchangeService(core::AppContext& ctx, devices::Printer printer)
    : ctx_(ctx), printer_(std::move(printer)) {}

// Finds a product by id or by barcode and returns nothing when neither matches. Just the first row
// is read, so the sort order decides which match wins.
std::optional<ExchangeProduct> ExchangeService::BuscaProducto(const QString& typed) const {
    db::Database& db = ctx_.cnn();
    // Text that is not a number searches with id 0, which leaves the barcode condition to find the
    // product.
    const qint64 id = text::IsStrANumber(typed.toStdString()) ? typed.toLongLong() : 0;
    // The typed code is a code, never a pattern; the Id match comes first.
    const db::Dialect& sql = db.dialect();
    const db::BoundCondition barcode = sql.equalsCi(QStringLiteral("CodigoDeBarras"), QStringLiteral("codigo"), typed);
    // The id is bound under two names because WHERE and ORDER BY each have their own placeholder.
    QVariantMap params{{QStringLiteral("id"), id}, {QStringLiteral("id2"), id}};
    params.insert(barcode.params);
    // An id match sorts as 0 and a barcode match as 1. If 750 is typed, the product with Id 750
    // comes before another whose barcode is 750; further ties go to the lowest Id.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Id, Nombre, CodigoDeBarras, Existencia, Precio1, Grabable "
                       "FROM tbl_app_productos WHERE Id = :id OR %1 ORDER BY %2, Id")
            .arg(barcode.sql, sql.iif(QStringLiteral("Id = :id2"), QStringLiteral("0"), QStringLiteral("1"))),
        params);
    if (!q.next()) return std::nullopt;
    // A taxed product gets VAT added: with Precio1 at 100 and ConfIVA at 16 the price is 100 *
    // 1.16 = 116. An untaxed one stays at 100.
    const double precio1 = q.value(4).toDouble();
    return ExchangeProduct{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                           q.value(5).toBool() ? precio1 * (1 + ctx_.conf().ConfIVA / 100) : precio1};
}

// Must run inside a transaction, as exchange does. It writes to several tables and takes numbers
// from counters, and a failure halfway would otherwise leave stock moved without its note.
StoredExchange ExchangeService::store(const ExchangeCart& cart) {
    db::Database& db = ctx_.cnn();
    const double dif = cart.Dif();
    // One time is taken for the whole exchange, so the header, the goods lines and the note carry
    // the same date.
    const QString ahora = db::sqlDateTime(ctx_.clock().now());
    StoredExchange stored;
    stored.cambio = db.insertReturningId(QStringLiteral("tbl_app_saldoscambios"),
                                         {{QStringLiteral("Total"), dif},
                                          {QStringLiteral("Fecha"), ahora},
                                          {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                                          {QStringLiteral("Credito"), false},
                                          {QStringLiteral("Corte"), false}});
    // The goods move in the general stock only.
    domain::StockChange stock(db, domain::StockRows::AsSold, {});
    // Moves one side's goods and logs each row. The sign applies to the quantity and not to the
    // subtotal: two pieces at 50 going out are logged as -2 with a subtotal of 100. Total repeats
    // the difference of the whole exchange on each row, so adding it up over the rows would count
    // it several times.
    auto moveLines = [&](const QList<ExchangeRow>& rows, double sign, const QString& tipo) {
        for (const ExchangeRow& row : rows) {
            const qint64 id = row.product.Id;
            // The stock changes before the log row is written, so the ExAct value read below
            // already includes this movement.
            stock.ModExistencias(id, 0, sign * row.cantidad);
            // Name and cost are read at the moment of storing, as the cart holds no cost and its
            // name may have aged. If the product has disappeared, the cart's name is used and the
            // cost is null.
            QSqlQuery p = db.exec(QStringLiteral("SELECT Nombre, Costo FROM tbl_app_productos WHERE Id = :id"),
                                  {{QStringLiteral("id"), id}});
            const bool found = p.next();
            const QString nombre = found ? p.value(0).toString() : row.product.Nombre;
            const QVariant costo = found ? p.value(1) : QVariant();
            // Releases the query's result before the next statements use the same connection.
            p.finish();
            db.insert(QStringLiteral("tbl_app_kardexcambios"),
                      {{QStringLiteral("Codigo"), id},
                       {QStringLiteral("Nombre"), nombre},
                       {QStringLiteral("Precio"), row.precio},
                       {QStringLiteral("Cantidad"), sign * row.cantidad},
                       {QStringLiteral("Subtotal"), row.total()},
                       {QStringLiteral("Total"), dif},
                       {QStringLiteral("Fecha"), ahora},
                       {QStringLiteral("Saldo"), stored.cambio},
                       {QStringLiteral("Costo"), costo},
                       {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                       {QStringLiteral("Tipo"), tipo},
                       {QStringLiteral("ExAct"), domain::ProductRows(db).totalStock(id)},
                       {QStringLiteral("Corte"), false}});
        }
    };
    // Returned goods are booked first. A product found on both sides is therefore raised before it
    // is lowered, and its ExAct values follow that order.
    moveLines(cart.rows(ExchangeCart::Side::Back), 1, QStringLiteral("Entrada"));
    moveLines(cart.rows(ExchangeCart::Side::Out), -1, QStringLiteral("Salida"));

    stored.nota = db::takeNext(db, QStringLiteral("Notas"));
    // The note sees the money from the store's side, so the sign turns: 150 back against 200 out
    // gives dif -50 and a note of 50 in cash. When the store owes the customer, the note is
    // negative.
    db.insert(QStringLiteral("tbl_app_saldos"), {{QStringLiteral("Id"), stored.nota},
                                                 {QStringLiteral("Total"), -dif},
                                                 {QStringLiteral("Efectivo"), -dif},
                                                 {QStringLiteral("EfectivoPagado"), -dif},
                                                 {QStringLiteral("Cambio"), 0},
                                                 {QStringLiteral("Fecha"), ahora},
                                                 {QStringLiteral("Tipo"), QStringLiteral("Venta")},
                                                 {QStringLiteral("Descuento"), 0},
                                                 {QStringLiteral("Tarjeta"), 0},
                                                 {QStringLiteral("Cheque"), 0},
                                                 {QStringLiteral("Dolares"), 0},
                                                 {QStringLiteral("TipoDeCambio"), ctx_.conf().ConfTipoCambio},
                                                 {QStringLiteral("Factura"), QStringLiteral("0")},
                                                 {QStringLiteral("Credito"), false},
                                                 {QStringLiteral("Corte"), false},
                                                 {QStringLiteral("Apartado"), false},
                                                 {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()}});
    domain::queueWebAction(db, ctx_.conf().ConfNubeVentas, int(stored.nota), QStringLiteral("N"));
    // The note carries the money; its product lines only name the goods.
    auto noteLine = [&](qint64 codigo, const QString& nombre, double cantidad, double importe) {
        db.insert(QStringLiteral("tbl_app_kardex"), {{QStringLiteral("Codigo"), codigo},
                                                     {QStringLiteral("Nombre"), nombre},
                                                     {QStringLiteral("Cantidad"), cantidad},
                                                     {QStringLiteral("Precio"), importe},
                                                     {QStringLiteral("Subtotal"), importe},
                                                     {QStringLiteral("Total"), importe},
                                                     {QStringLiteral("Fecha"), ahora},
                                                     {QStringLiteral("Tipo"), QStringLiteral("Venta")},
                                                     {QStringLiteral("Saldo"), stored.nota},
                                                     {QStringLiteral("Costo"), 0},
                                                     {QStringLiteral("Proveedor"), 0},
                                                     {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
                                                     {QStringLiteral("Corte"), false}});
    };
    noteLine(888888, QStringLiteral("Cambios de Mercancía"), 1, dif);
    // Rows with code 0 and no amount act as headings, and each is inserted just before the goods
    // it introduces. The goods rows have quantity 0 too, since their stock was already moved
    // above.
    noteLine(0, QStringLiteral("Productos a Cambiar"), 0, 0);
    for (const ExchangeRow& row : cart.rows(ExchangeCart::Side::Back))
        noteLine(row.product.Id, row.product.Nombre, 0, 0);
    noteLine(0, QStringLiteral("Productos que se llevo el cliente"), 0, 0);
    for (const ExchangeRow& row : cart.rows(ExchangeCart::Side::Out))
        noteLine(row.product.Id, row.product.Nombre, 0, 0);

    // A voucher number is taken when the setting is on and the store owes money; an even exchange,
    // or one where the customer pays, takes none. Taking it inside the transaction ties the number
    // to the stored exchange.
    if (core::isOne(ctx_.conf().ConfValeCambio) && dif > 0) stored.vale = db::raiseAndTake(db, QStringLiteral("Vales"));
    return stored;
}

// Returns nothing when the user declines or the database refuses, after showing the reason in the
// second case. The caller relies on this to keep its cart.
std::optional<StoredExchange> ExchangeService::exchange(const ExchangeCart& cart) {
    if (!ctx_.messages().confirm(t::kConfirmaCambio)) return std::nullopt;
    StoredExchange stored;
    try {
        // The lambda's result leaves the transaction as the stored ids, which the printing below
        // needs.
        stored = ctx_.cnn().transaction([&] { return store(cart); });
    } catch (const db::OutOfRange& refused) {
        ctx_.messages().show(refused.message(), core::MessageKind::Warning);
        return std::nullopt;
    } catch (const db::DbError& e) {
        ctx_.messages().show(t::kErrorGuardar.arg(e.message()), core::MessageKind::Error);
        return std::nullopt;
    }
    // Printing waits until the data is committed, because ticket reads the goods lines back from
    // the tables by this id.
    printTicket(stored.cambio);
    if (stored.vale) printVoucher(stored.cambio, *stored.vale);
    return stored;
}

// Builds the data that the ticket, the voucher and the template editor share: the goods lines of
// one exchange and the company's details. Exchange 12 is labelled R12. The exchange log has no
// balances, so the price fills both balance fields.
report::ReportData ExchangeService::ticket(qint64 cambio) const {
    db::Database& db = ctx_.cnn();
    report::ReportData data;
    data.setDataSet(
        QStringLiteral("Fdata"),
        ticketLines(db, QStringLiteral("tbl_app_kardexcambios"), QStringLiteral("tbl_app_saldoscambios"),
                    QStringLiteral("A.Precio AS SaldoAnt, A.Precio AS SaldoActual"), QStringLiteral("A.Saldo = :id"),
                    {{QStringLiteral("id"), cambio}}, QStringLiteral("R%1").arg(cambio)));
    data.setDataSet(QStringLiteral("FdatosCancelaciones"), core::companyData(db));
    return data;
}

void ExchangeService::printTicket(qint64 cambio) {
    // The namespace is needed: inside the class, the plain name finds this member and hides the
    // free function.
    aftersales::printTicket(ctx_, printer_, {kCambioMini, kCambioLaser}, ticket(cambio));
}

// Maps the sales print mode to a template name. An empty result means that the mode has no
// exchange template, and the template editor is then not opened.
QString ExchangeService::ticketTemplate() const {
    switch (ctx_.conf().ConfImpVenta) {
    case 1:
        return kCambioMini;
    case 2:
        return kCambioLaser;
    default:
        return {};
    }
}

// The voucher is always previewed, whatever the print mode says.
void ExchangeService::printVoucher(qint64 cambio, qint64 vale) {
    // The voucher reuses the ticket's data and adds its own number as the variable Id, so its
    // layout can also show the goods.
    report::ReportData data = ticket(cambio);
    data.setVariable(QStringLiteral("Id"), vale);
    // The exchange is already committed at this point, so a layout error is reported and not
    // passed on; the caller still gets its stored result.
    try {
        printer_.sink.preview(devices::layoutTemplate(printer_.locator, QStringLiteral("ValeCambio"), data),
                              ctx_.conf().ConfNImpVenta);
    } catch (const report::ReportError& e) {
        ctx_.messages().show(QString::fromUtf8(e.what()), core::MessageKind::Error);
    }
}

// Newest exchanges come first, and those stored in the same second are ordered by the higher Id.
QList<ExchangeHeader> ExchangeService::history() const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT Id, Fecha, Total FROM Tbl_App_SaldosCambios ORDER BY Fecha DESC, Id DESC"));
    QList<ExchangeHeader> rows;
    while (q.next()) rows.append({q.value(0).toLongLong(), db::dateTimeOf(q.value(1)), q.value(2).toDouble()});
    return rows;
}

// Quantities come back with the sign that store gave them, positive for returned goods and
// negative for goods taken. An unknown id gives an empty list.
QList<ExchangeLine> ExchangeService::historyLines(qint64 cambio) const {
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral("SELECT Codigo, Nombre, Cantidad, Precio FROM Tbl_App_KardexCambios "
                                                 "WHERE Saldo = :s ORDER BY Id"),
                                  {{QStringLiteral("s"), cambio}});
    QList<ExchangeLine> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()});
    return rows;
}

}  // namespace morva::aftersales
