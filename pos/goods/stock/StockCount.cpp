/*
 * Holds the lines of a physical count in memory and checks them as they are entered; the database
 * is read for products but not written. Lines come from single entries, from a text file or from
 * filling in the products of chosen families. Entries and file rows pass through add(), which
 * keeps one line per product and refuses figures too large to store. A line keeps the stock read
 * when it was made, and differences and totals are worked out from that copy.
 */
#include "pos/goods/stock/StockCount.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/domain/ProductKinds.h"
#include "pos/goods/ProductLookup.h"
#include "pos/goods/stock/StockTexts.h"
#include "schema/Database.h"

namespace morva::goods {

namespace texts = stock_texts;

// The condition is pasted into the statement, so it must be fixed SQL with its values in params.
// The store is bound even for the main store, because the statement names it either way.
QList<CountedProduct> StockCount::products(const QString& where, const QVariantMap& params) const {
    QVariantMap bound = params;
    bound.insert(QStringLiteral("almacen"), almacen_);
    QSqlQuery q = db_->exec(
        QStringLiteral("select P.Id, P.CodigoDeBarras, P.CodigoProveedor, P.Nombre, P.Costo, P.TipoProducto, "
                       "P.Existencia, (select SUM(E.Existencia) from tbl_app_existencias E "
                       "where E.Producto = P.Id and E.Almacen = :almacen) from tbl_app_productos P where ") +
            where + QStringLiteral(" order by P.Id"),
        bound);
    QList<CountedProduct> found;
    while (q.next()) {
        CountedProduct p;
        p.Id = q.value(0).toLongLong();
        p.CodigoDeBarras = q.value(1).toString();
        p.CodigoProveedor = q.value(2).toString();
        p.Nombre = q.value(3).toString();
        p.Costo = q.value(4).toDouble();
        p.compuesto = q.value(5).toInt() == domain::product_kind::kKit;
        // The main store's stock is the product's own column; a warehouse uses the sum of its
        // stock rows, which is null and reads as 0 when it has none.
        p.Existencia = almacen_ > 0 ? q.value(7).toDouble() : q.value(6).toDouble();
        found << p;
    }
    return found;
}

std::optional<CountedProduct> StockCount::byId(qint64 id) const {
    const QList<CountedProduct> found = products(QStringLiteral("P.Id = :id"), {{QStringLiteral("id"), id}});
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

// The lookup yields just an id; byId() then reads the product with the stock of this count's
// store.
std::optional<CountedProduct> StockCount::find(const QString& code) const {
    const std::optional<qint64> id = ProductLookup(*db_).find(
        code, ProductLookup::Barcode | ProductLookup::SupplierCode | ProductLookup::ExtraBarcodes);
    if (!id) return std::nullopt;
    return byId(*id);
}

int StockCount::lineOf(qint64 producto) const {
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].product.Id == producto) return i;
    return -1;
}

StockCount::Added StockCount::add(const CountedProduct& product, double cantidad, bool repeatsAllowed) {
    if (!storable(cantidad, Sign::ZeroOrMore)) return Added::Refused;
    const int at = lineOf(product.Id);
    if (at >= 0 && !repeatsAllowed) return Added::Repeated;
    // Works on a copy, so a refusal leaves the list as it was. A repeat keeps the product data and
    // stock of the first entry: with stock 10, counts of 4 and then 3 give 7 and a difference of
    // -3.
    CountLine line = at < 0 ? CountLine{product, 0, QString()} : lines_[at];
    line.Cantidad += cantidad;
    // What the count stores of the line (its difference and value, the
    // count's total) stays within the limit as well.
    const double others = total() - (at < 0 ? 0 : lines_[at].total());
    // The line's old value was taken out of the total first, or it would count twice. At cost 2
    // the line above goes from -12 to -6, so a total of -12 becomes -6.
    if (!storable(line.Cantidad, Sign::ZeroOrMore) ||
        !allStorable({line.diferencia(), line.total(), others + line.total()}))
        return Added::Refused;
    if (at < 0) {
        lines_ << line;
        return Added::New;
    }
    lines_[at] = line;
    return Added::Accumulated;
}

// Builds one placeholder per family, so two families give ":f0, :f1". A line added with count 0
// shows its whole stock as missing: stock 5 gives a difference of -5.
void StockCount::addMissing(const QList<qint64>& familias) {
    QStringList names;
    QVariantMap params;
    for (int i = 0; i < familias.size(); ++i) {
        names << QStringLiteral(":f%1").arg(i);
        params.insert(QStringLiteral("f%1").arg(i), familias[i]);
    }
    params.insert(QStringLiteral("kit"), domain::product_kind::kKit);
    QSet<qint64> listed;
    for (const CountLine& line : lines_) listed.insert(line.product.Id);
    const QList<CountedProduct> found = products(QStringLiteral("P.Familia in (") + names.join(QStringLiteral(", ")) +
                                                     QStringLiteral(") and P.TipoProducto <> :kit"),
                                                 params);
    for (const CountedProduct& p : found)
        if (!listed.contains(p.Id)) lines_ << CountLine{p, 0, QString()};
}

QStringList StockCount::importText(const QString& text, bool repeatsAllowed) {
    QStringList rows = text.split(QLatin1Char('\n'));
    // Just one blank row is dropped; a further one fails below for having no tab.
    if (!rows.isEmpty() && rows.last().trimmed().isEmpty()) rows.removeLast();  // the file's last line end
    QList<std::pair<QString, double>> read;                                     // code, count
    for (int n = 0; n < rows.size(); ++n) {
        const QString row = rows[n].endsWith(QLatin1Char('\r')) ? rows[n].chopped(1) : rows[n];
        const int tab = row.indexOf(QLatin1Char('\t'));
        const QString code = tab < 0 ? QString() : row.left(tab).trimmed();
        // A missing tab and an empty code end the same way. Rows are numbered from 1 for the user.
        if (code.isEmpty()) return {texts::kEstructuraArchivo.arg(n + 1)};
        double cantidad = 0;
        // Takes the text up to the next tab, so "750<TAB>3<TAB>x" reads 3.
        if (!parseNumber(row.mid(tab + 1).section(QLatin1Char('\t'), 0, 0).trimmed().toStdString(), cantidad) ||
            !storable(cantidad, Sign::ZeroOrMore))
            return {texts::kCantidadArchivo.arg(n + 1)};
        read.append({code, cantidad});
    }
    QStringList messages;
    // The first pass skipped no row, so n still matches the row of the file. Unknown products and
    // kits are reported and passed over, and the reading goes on.
    for (int n = 0; n < read.size(); ++n) {
        const auto& [code, cantidad] = read[n];
        const std::optional<CountedProduct> product = find(code);
        if (!product) {
            messages << texts::kNoExisteProductoArchivo + code;
            continue;
        }
        if (product->compuesto) {
            messages << texts::kCompuestoArchivo.arg(code);
            continue;
        }
        const Added added = add(*product, cantidad, repeatsAllowed);
        if (added == Added::Repeated) {
            messages << texts::kCodigoRepetidoArchivo;
            break;
        }
        if (added == Added::Refused) {  // repeats added up past what a stock holds
            messages << texts::kCantidadArchivo.arg(n + 1);
            break;
        }
    }
    return messages;
}

// Differences keep their sign, so a shortage of -6 and a surplus of 10 give 4.
double StockCount::total() const {
    double sum = 0;
    for (const CountLine& line : lines_) sum += line.total();
    return sum;
}

// A reason of blanks counts as missing. Lines without a difference need none, so an empty count
// passes.
bool StockCount::reasonsComplete() const {
    for (const CountLine& line : lines_)
        if (line.diferencia() != 0 && line.Motivo.trimmed().isEmpty()) return false;
    return true;
}

}  // namespace morva::goods
