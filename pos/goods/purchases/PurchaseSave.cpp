/*
 * Stores a captured purchase in two phases: everything that asks the user something runs first,
 * then one transaction writes it all. The checks, the freight question and the batches come before
 * the transaction, so no dialog waits inside it. Within it a key lock and a second duplicate check
 * come before the writing, which inserts the header early because lines, cost history and payable
 * carry its Id. The product cache is shared by the price question and the batch step and is
 * emptied at the start of each save, while the per-line statements are prepared once and reused
 * for the whole grid.
 */
#include "pos/goods/purchases/PurchaseSave.h"

#include "common/Decimal.h"
#include "common/PlainText.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SessionRoutines.h"
#include "pos/domain/ProductKinds.h"
#include "pos/domain/ProductRows.h"
#include "pos/domain/StockChange.h"
#include "pos/goods/MovementLog.h"
#include "pos/goods/purchases/PurchaseTexts.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/KeyLock.h"
#include "schema/OutOfRange.h"
#include "schema/SqlTime.h"

namespace morva::goods {

namespace col = purchase_col;
namespace texts = purchase_texts;

namespace {

// Text that moneyValue cannot read counts as 0 here and raises no error, so bad cells have to be
// stopped by the checks before the writing starts.
double valueOf(const QString& text) { return moneyValue(text).value_or(0); }

// A document of the supplier stored meanwhile at another station.
struct Duplicate {};

// The payable keeps the document in an integer column.
bool fitsPayable(const QString& documento) {
    // Both tests must pass: the text has to count as a number and its value has to fit an int, so
    // 3000000000 is refused. The writing later converts the same trimmed text with toInt and does
    // not look at the result, so this check has to come first.
    if (!text::IsStrANumber(documento.trimmed().toStdString())) return false;
    bool ok = false;
    documento.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

// The statements run once per line, prepared once per save.
struct PurchaseSave::Statements {
    explicit Statements(db::Database& db)
        : before(db, QStringLiteral("select Costo, Precio1, Precio2, Precio3, Precio4, Precio5, Grabable, IEPS, "
                                    "TipoProducto from tbl_app_productos where Id = :id")),
          update(db, QStringLiteral("update tbl_app_productos set Precio1 = :p1, Precio2 = :p2, Precio3 = :p3, "
                                    "Precio4 = :p4, Precio5 = :p5, Costo = :costo where Id = :id")),
          products(db),
          line(db, QStringLiteral("insert into tbl_app_kardexcompras (Codigo, Nombre, Precio, Cantidad, Subtotal, "
                                  "Total, Fecha, Tipo, Saldo, ExAct, Usuario, CostoFactura, Corte) values (:codigo, "
                                  ":nombre, :precio, :cantidad, :subtotal, :total, :fecha, 'Compra', :saldo, :exact, "
                                  ":usuario, :costofactura, ") +
                       db.dialect().boolean(false) + QLatin1Char(')')),
          stock(db, domain::StockRows::OwnRow, {}) {}

    // Its columns are read by position in updateProduct: 0 is Costo, 1 to 5 are the prices, 6
    // Grabable, 7 IEPS and 8 TipoProducto. Changing the select means changing those indexes too.
    db::Database::Prepared before;
    db::Database::Prepared update;
    domain::ProductRows products;
    db::Database::Prepared line;
    domain::StockChange stock;  // the purchase's own rows, by the rules of every screen but the sale's
};

bool PurchaseSave::isDuplicate(const PurchaseChoices& choices) const {
    // Without a supplier nothing can be looked up, so the answer is no; checked stops a missing
    // supplier further on.
    if (!choices.proveedor) return false;
    const db::BoundCondition document = ctx_.cnn().dialect().equalsCi(QStringLiteral("Documento"),
                                                                      QStringLiteral("documento"), choices.documento);
    // The condition brings its own bound values, and the supplier is added to them, so both halves
    // of the where clause are bound in one call.
    QVariantMap params = document.params;
    params.insert(QStringLiteral("proveedor"), *choices.proveedor);
    return !ctx_.cnn()
                .scalar(QStringLiteral("select Id from tbl_app_saldoscompras where Proveedor = :proveedor and ") +
                            document.sql,
                        params)
                .isNull();
}

// Runs the checks in a fixed order and shows the message of the one that fails. When it returns
// true, the supplier is set, the document is not blank, a chosen warehouse has its Id and a credit
// document fits the payable; save and write dereference the supplier relying on this.
bool PurchaseSave::checked(const PurchaseChoices& choices) {
    core::MessageService& messages = ctx_.messages();
    if (choices.enAlmacen && !choices.almacen) {
        messages.show(texts::kSeleccionaAlmacen);
        return false;
    }
    if (isDuplicate(choices)) {
        messages.show(texts::kCompraExiste);
        return false;
    }
    // The boxes first: a freight past the limit takes every real cost with it.
    if (!capture_.storableBoxes()) {
        messages.show(texts::kTotalNoValido);
        return false;
    }
    for (int i = 0; i < capture_.lines.size(); ++i)
        if (!PurchaseCapture::storableLine(capture_.lines[i])) {
            messages.show(texts::kLineaNoValida.arg(i + 1));
            return false;
        }
    if (!capture_.storableTotals()) {
        messages.show(texts::kTotalNoValido);
        return false;
    }
    const bool yes = messages.confirm(texts::kGuardarCompra);
    const bool sinDocumento = choices.documento.trimmed().isEmpty();
    // A missing supplier or document is reported after the question, even when the answer was no,
    // and both messages appear when both are missing.
    if (!yes || !choices.proveedor || sinDocumento) {
        if (!choices.proveedor) messages.show(texts::kSeleccionaProveedor);
        if (sinDocumento) messages.show(texts::kTecleaDocumento);
        return false;
    }
    if (choices.credito && !fitsPayable(choices.documento)) {
        messages.show(texts::kDocumentoCredito);
        return false;
    }
    return pricesAccepted();
}

// Looks the product up once per save and also remembers that it does not exist, as an empty
// optional. The pointer leads into products_, so use it before the next call, which may insert and
// move the entries.
const PurchaseProduct* PurchaseSave::lineProduct(const QStringList& line) {
    const qint64 id = line[col::kCodigo].toLongLong();
    auto it = products_.constFind(id);
    if (it == products_.constEnd()) it = products_.insert(id, capture_.product(id));
    return it->has_value() ? &**it : nullptr;
}

// Gathers the lines priced below the suggestion into a single question, listing each as code, dash
// and name. Products of kind kInput are left out, while a line whose product is not found still
// counts. With no such line there is no question and the save goes on.
bool PurchaseSave::pricesAccepted() {
    int count = 0;
    QString list;
    for (const QStringList& line : capture_.lines) {
        if (!PurchaseCapture::belowSuggestion(line)) continue;
        const PurchaseProduct* p = lineProduct(line);
        if (p && p->tipoProducto == domain::product_kind::kInput) continue;
        ++count;
        list += line[col::kCodigo] + QLatin1Char('-') + line[col::kProducto] + QStringLiteral(", ");
    }
    return count == 0 || ctx_.messages().confirm(texts::kPreciosInferiores.arg(count).arg(list));
}

// Goes through the grid in order and asks only for products with caducidad set. One refusal gives
// up the whole list, which save takes as a cancelled purchase.
std::optional<QList<PurchaseSave::ProductBatches>> PurchaseSave::askBatches() {
    QList<ProductBatches> all;
    for (const QStringList& line : capture_.lines) {
        const PurchaseProduct* p = lineProduct(line);
        if (!p || !p->caducidad) continue;
        std::optional<QList<PurchaseBatch>> batches = batches_.batchesFor(*p);
        if (!batches) return std::nullopt;
        all << ProductBatches{p->id, *batches};
    }
    return all;
}

std::optional<qint64> PurchaseSave::save(const PurchaseChoices& choices) {
    // Products may have changed since the last attempt, not least through a save that updated
    // them, so nothing cached then is reused.
    products_.clear();
    if (!checked(choices)) return std::nullopt;
    // The freight joins the total only after a yes. With Total 100, Iva 16, IEPS 0 and Flete 50
    // the total is 166 after a yes and 116 otherwise; the header's Flete column gets the freight
    // in both cases.
    double total = capture_.Total + capture_.Iva + capture_.IEPS;
    if (capture_.boxes.Flete != QLatin1String("0") && ctx_.messages().confirm(texts::kIncluirFlete))
        total += moneyValue(capture_.boxes.Flete).value_or(0);
    const std::optional<QList<ProductBatches>> batches = askBatches();
    if (!batches) return std::nullopt;
    try {
        return ctx_.cnn().transaction([&] {
            // The same document of a supplier saved at two stations at once: the second finds the first.
            db::lockKey(ctx_.cnn(), QStringLiteral("tbl_app_saldoscompras %1 %2")
                                        .arg(*choices.proveedor)
                                        .arg(choices.documento.toCaseFolded()));
            // The check is repeated under the lock because the questions may have taken a while
            // and another station can have stored the document since. The lambda returns an Id, so
            // a duplicate leaves it as an exception, caught outside the transaction.
            if (isDuplicate(choices)) throw Duplicate{};
            return write(choices, total, *batches);
        });
    } catch (const Duplicate&) {
        ctx_.messages().show(texts::kCompraExiste);
        return std::nullopt;
    } catch (const db::OutOfRange& refused) {
        ctx_.messages().show(refused.message(), core::MessageKind::Warning);
        return std::nullopt;
    } catch (const db::DbError& error) {
        ctx_.messages().show(texts::kErrorGuardar.arg(error.message()), core::MessageKind::Error);
        return std::nullopt;
    }
}

// Must run inside the transaction and after checked has passed. The total comes in ready, with or
// without the freight, and goes unchanged to the header, the lines and the payable, and negated to
// the expense.
qint64 PurchaseSave::write(const PurchaseChoices& choices, double total, const QList<ProductBatches>& batches) {
    db::Database& db = ctx_.cnn();
    const PurchaseBoxes& boxes = capture_.boxes;
    const int proveedor = *choices.proveedor;
    const int almacen = choices.almacenId();
    const QString fecha = db::sqlDateTime(choices.fecha);
    // These rows hold no purchase Id, so they can go in before the header exists.
    for (const ProductBatches& product : batches)
        for (const PurchaseBatch& batch : product.batches)
            db.insert(QStringLiteral("tbl_app_caducidades"),
                      {{QStringLiteral("Producto"), product.producto},
                       {QStringLiteral("Lote"), batch.lote},
                       {QStringLiteral("Caducidad"), db::sqlDateTime(batch.caducidad.startOfDay())}});

    // IVA is the configured rate, and only when the costs include taxes, otherwise 0; IVATot is
    // the tax amount. The returned Id links the lines, the cost history and the payable to this
    // header.
    const qint64 compra = db.insertReturningId(
        QStringLiteral("tbl_app_saldoscompras"),
        {{QStringLiteral("Total"), r4(total)},
         {QStringLiteral("Fecha"), fecha},
         {QStringLiteral("Tipo"), QStringLiteral("Compra")},
         {QStringLiteral("Proveedor"), proveedor},
         {QStringLiteral("Documento"), choices.documento},
         {QStringLiteral("TipoPago"), choices.credito ? QStringLiteral("Crédito") : QStringLiteral("Contado")},
         {QStringLiteral("Almacen"), almacen},
         {QStringLiteral("Usuario"), ctx_.session().ConfUsuario()},
         {QStringLiteral("Flete"), r4(valueOf(boxes.Flete))},
         {QStringLiteral("OtrosGastos"), r4(valueOf(boxes.OtrosGastos))},
         {QStringLiteral("Descuento"), valueOf(boxes.Descuento)},
         {QStringLiteral("IVA"), boxes.costosConImpuestos ? ctx_.conf().ConfIVA : 0.0},
         {QStringLiteral("IVATot"), capture_.Iva},
         {QStringLiteral("Subtotal"), capture_.Total},
         {QStringLiteral("IEPS"), r4(capture_.IEPS)}});

    Statements sql(db);
    for (const QStringList& cells : capture_.lines) {
        const qint64 producto = cells[col::kCodigo].toLongLong();
        const double cantidad = valueOf(cells[col::kCantidad]);
        const double precio = r4(valueOf(cells[col::kCostoReal]));
        // A product that no longer exists gives nullopt: its stock is not touched, but the
        // purchase line below is still written.
        if (const std::optional<int> kind = updateProduct(sql, cells, compra, proveedor))
            sql.stock.ModExistencias(domain::StockItem{true, true, *kind}, producto, almacen, cantidad);
        // Read after the stock change, so ExAct is the stock with this line already counted.
        const double exAct = sql.products.totalStock(producto);
        // Precio is the real cost, with the invoice cost kept apart in CostoFactura, and Subtotal
        // is quantity by real cost: 3 at 12.5 gives 37.5. Total is that of the whole purchase,
        // repeated on every line, so it must not be summed over them. Fecha is the moment of
        // saving, not the date chosen on the screen.
        sql.line.exec({{QStringLiteral("codigo"), producto},
                       {QStringLiteral("nombre"), cells[col::kProducto].left(50)},
                       {QStringLiteral("precio"), precio},
                       {QStringLiteral("cantidad"), cantidad},
                       {QStringLiteral("subtotal"), r4(cantidad * precio)},
                       {QStringLiteral("total"), r4(total)},
                       {QStringLiteral("fecha"), db::sqlDateTime(ctx_.clock().now())},
                       {QStringLiteral("saldo"), compra},
                       {QStringLiteral("exact"), exAct},
                       {QStringLiteral("usuario"), ctx_.session().ConfUsuario()},
                       {QStringLiteral("costofactura"), r4(valueOf(cells[col::kCostoFactura]))}});
    }

    QSqlQuery supplier = db.exec(QStringLiteral("select Nombre, Dias_Credito from tbl_app_proveedores where Id = :id"),
                                 {{QStringLiteral("id"), proveedor}});
    // A supplier that is not found does not stop the save: the name stays empty and the credit
    // days are 0, so the payable falls due on the purchase date itself.
    const bool found = supplier.next();
    const QString nombre = found ? supplier.value(0).toString() : QString();
    const int dias = found ? supplier.value(1).toInt() : 0;
    // Credit creates a payable still owing the full total, due after the supplier's days: 30 days
    // add 2,592,000 seconds. Any other purchase becomes an expense, with its amounts negated, so a
    // total of 116 is stored as -116.
    if (choices.credito) {
        db.insert(
            QStringLiteral("tblctrl_cuentasxpagar"),
            {{QStringLiteral("Proveedor"), proveedor},
             {QStringLiteral("Cantidad"), r4(total)},
             {QStringLiteral("Documento"), choices.documento.trimmed().toInt()},
             {QStringLiteral("Fecha"), fecha},
             {QStringLiteral("Pagado"), false},
             {QStringLiteral("FechaVencimiento"), db::sqlDateTime(choices.fecha.addSecs(qint64(dias) * 24 * 3600))},
             {QStringLiteral("Saldo"), r4(total)},
             {QStringLiteral("Status"), QStringLiteral("Nota sin pago")},
             {QStringLiteral("Compra"), compra}});
        core::SessionRoutines(ctx_).SaveCuentasXPagarXCobrar();
    } else {
        db.insert(
            QStringLiteral("tbl_app_movimientosfinanzas"),
            {{QStringLiteral("Titulo"), QStringLiteral("Compra de Mercancía")},
             {QStringLiteral("Categoria"), choices.categoria ? QVariant(*choices.categoria) : QVariant()},
             {QStringLiteral("Tipo"), 1},
             {QStringLiteral("Cantidad"), -r4(total)},
             {QStringLiteral("Descripcion"), (nombre + QStringLiteral(" - Documento: ") + choices.documento).left(250)},
             {QStringLiteral("Fecha"), fecha},
             {QStringLiteral("IVA"), -r4(capture_.Iva)},
             {QStringLiteral("SubTotal"), -r4(capture_.Total)}});
    }
    return compra;
}

std::optional<int> PurchaseSave::updateProduct(Statements& sql, const QStringList& line, qint64 compra, int proveedor) {
    db::Database& db = ctx_.cnn();
    const qint64 producto = line[col::kCodigo].toLongLong();
    // Read again for every line, so when a product appears twice the second line is compared with
    // what the first one stored, and the last line's cost and prices remain.
    QSqlQuery& read = sql.before.exec({{QStringLiteral("id"), producto}});
    if (!read.next()) return std::nullopt;
    double previous[6];
    for (int i = 0; i < 6; ++i) previous[i] = r4(read.value(i).toDouble());
    const double v = read.value(6).toBool() ? ctx_.conf().ConfIVA / 100 : 0;
    const double e = read.value(7).toDouble() / 100;
    const int kind = read.value(8).toInt();
    // All the columns needed have been copied by now; finishing releases the result before the
    // same row is updated.
    read.finish();
    double precios[5];
    const int columns[5] = {col::kPrecio1, col::kPrecio2, col::kPrecio2 + 1, col::kPrecio2 + 2, col::kPrecio5};
    for (int level = 0; level < 5; ++level) {
        double price = valueOf(line[columns[level]]);
        // Takes both taxes out of a price that includes them: with 16 % IVA and 8 % IEPS, 125.28 /
        // 1.16 / 1.08 gives 100. A product that is not Grabable has v at 0, so only IEPS comes
        // out.
        if (capture_.boxes.preciosConImpuestos) price = price / (1 + v) / (1 + e);
        precios[level] = r4(price);
    }
    const double costo = r4(valueOf(line[col::kCostoReal]));
    sql.update.exec({{QStringLiteral("p1"), precios[0]},
                     {QStringLiteral("p2"), precios[1]},
                     {QStringLiteral("p3"), precios[2]},
                     {QStringLiteral("p4"), precios[3]},
                     {QStringLiteral("p5"), precios[4]},
                     {QStringLiteral("costo"), costo},
                     {QStringLiteral("id"), producto}});
    // Old and new values have both gone through r4, so the exact comparison does not see a change
    // where only the rounding differs. A changed cost goes into two histories: one with purchase
    // and supplier, and the general one with the module name.
    if (previous[0] != costo) {
        db.insert(QStringLiteral("tbl_app_HistorialCostos"),
                  {{QStringLiteral("Producto"), producto},
                   {QStringLiteral("Fecha"), db::sqlDateTime(ctx_.clock().now())},
                   {QStringLiteral("Costo"), costo},
                   {QStringLiteral("Compra"), compra},
                   {QStringLiteral("Proveedor"), proveedor}});
        writePriceHistory(ctx_, producto, QStringLiteral("Costo"), costo, purchase_texts::kModuloCompras);
    }
    // previous has the cost at index 0, so level 0 is compared with previous[1] and recorded as
    // "Precio 1". Unchanged prices leave no history row.
    for (int level = 0; level < 5; ++level)
        if (previous[1 + level] != precios[level])
            writePriceHistory(ctx_, producto, QStringLiteral("Precio %1").arg(level + 1), precios[level],
                              purchase_texts::kModuloCompras);
    return kind;
}

}  // namespace morva::goods
