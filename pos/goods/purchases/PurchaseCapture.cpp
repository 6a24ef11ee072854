/*
 * Turns typed codes, quantities and costs into grid rows of text and works out the purchase's
 * totals from them. resolve or product gives the product, addLine appends its rows, and CalcTot
 * then reads rows and boxes back, rewriting the derived cells and the four totals. Adding or
 * deleting a line ends in CalcTot, while clear zeroes the totals itself. storableTotals judges the
 * totals as last computed, so CalcTot has to run before it whenever lines or boxes have changed.
 */
#include "pos/goods/purchases/PurchaseCapture.h"

#include "common/Decimal.h"
#include "pos/core/Settings.h"
#include "pos/domain/ProductKinds.h"
#include "pos/goods/ProductLookup.h"
#include "schema/Database.h"

namespace morva::goods {

namespace col = purchase_col;

namespace {

// product() reads these by position, 0 to 18, with the five prices at 10 to 14. A column added
// anywhere but at the end shifts the positions there.
const QString kProductColumns = QStringLiteral(
    "p.Id, p.Nombre, p.CodigoDeBarras, p.CodigoProveedor, p.TipoProducto, p.Grabable, p.IEPS, p.Ganancia, "
    "f.Porcentaje, p.Costo, p.Precio1, p.Precio2, p.Precio3, p.Precio4, p.Precio5, p.Existencia, "
    "p.UnidadesPaquete, p.BasculaCompras, p.Caducidad");

// Keeps unreadable text apart from a typed 0, which boxValue does not; the cost check in addLine
// relies on the difference.
std::optional<double> number(const QString& text) {
    double value = 0;
    if (!parseNumber(text.trimmed().toStdString(), value)) return std::nullopt;
    return value;
}

// A box that should hold a number: 0 when it is empty or does not.
double boxValue(const QString& text) { return number(text).value_or(0); }

QString plain(double value) { return QString::fromStdString(plainText(value)); }
QString fixed(double value, int decimals) { return QString::fromStdString(fixedText(value, decimals)); }

}  // namespace

// "$1,234.50" is read as 1234.5.
std::optional<double> moneyValue(const QString& text) {
    QString bare = text;
    bare.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
    return number(bare);
}

PurchaseCapture::PurchaseCapture(db::Database& db, core::Settings& conf) : db_(db), conf_(conf) {}

PurchaseCapture::~PurchaseCapture() = default;

// With soloCodigoProveedor the Id and the barcode are left out, so a supplier code equal to
// another product's Id does not bring up that product.
std::optional<PurchaseProduct> PurchaseCapture::resolve(const QString& code) {
    int where = ProductLookup::SupplierCode | ProductLookup::ExtraBarcodes | ProductLookup::ActiveOnly;
    if (boxes.soloCodigoProveedor) where |= ProductLookup::WithoutId;
    else where |= ProductLookup::Barcode;
    const std::optional<qint64> id = ProductLookup(db_).find(code, where);
    if (!id) return std::nullopt;
    return product(*id);
}

// The statement is prepared on first use and kept, because CalcTot runs it once per line on every
// recomputation. The left join keeps a product without a family, whose percentage then reads as 0.
std::optional<PurchaseProduct> PurchaseCapture::product(qint64 id) {
    if (!productQuery_)
        productQuery_ = std::make_unique<db::Database::Prepared>(
            db_, QStringLiteral("select ") + kProductColumns +
                     QStringLiteral(" from tbl_app_productos p left join tbl_app_familias f on p.Familia = f.Id "
                                    "where p.Id = :id"));
    QSqlQuery& q = productQuery_->exec({{QStringLiteral("id"), id}});
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    PurchaseProduct p;
    p.id = q.value(0).toLongLong();
    p.nombre = q.value(1).toString();
    p.codigoDeBarras = q.value(2).toString();
    p.codigoProveedor = q.value(3).toString();
    p.tipoProducto = q.value(4).toInt();
    p.grabable = q.value(5).toBool();
    p.ieps = q.value(6).toDouble();
    p.ganancia = q.value(7).toDouble();
    p.porcentajeFamilia = q.value(8).toDouble();
    p.costo = q.value(9).toDouble();
    for (int i = 0; i < 5; ++i) p.precios[i] = q.value(10 + i).toDouble();
    p.existencia = q.value(15).toDouble();
    p.unidadesPaquete = q.value(16).toDouble();
    p.basculaCompras = q.value(17).toBool();
    p.caducidad = q.value(18).toBool();
    q.finish();  // an open read would keep the embedded engine from writing after another connection
    return p;
}

// ConfIVA is a percentage: 16 gives 0.16.
double PurchaseCapture::ivaRate() const { return conf_.ConfIVA / 100.0; }

QString PurchaseCapture::money(double amount) const { return conf_.moneyText(amount); }

// Treats the stored cost as holding its taxes and divides them out when the box is ticked. With
// IVA 16 and IEPS 8, a cost of 125.28 gives 125.28 / 1.16 / 1.08 = 100, shown with four decimals.
QString PurchaseCapture::proposedCost(const PurchaseProduct& p, bool byEnter) const {
    const double v = boxes.costosConImpuestos && (p.grabable || !byEnter) ? ivaRate() : 0;
    const double e = boxes.costosConImpuestos && p.ieps > 0 ? p.ieps / 100 : 0;
    return fixed(p.costo / (1 + v) / (1 + e), 4);
}

// Takes IVA off without looking at grabable, as proposedCost does when byEnter is false. The
// result is for the whole package: a unit cost of 10 with 12 units gives 120, which addLine
// divides by the units again.
QString PurchaseCapture::packageCost(const PurchaseProduct& p) const {
    const double v = boxes.costosConImpuestos ? ivaRate() : 0;
    const double e = boxes.costosConImpuestos && p.ieps > 0 ? p.ieps / 100 : 0;
    return fixed(p.costo / (1 + v) / (1 + e) * p.unidadesPaquete, 4);
}

// Rates come from taxesOf, which for a kit's component is the kit itself. A price of 100 with IEPS
// 8 and IVA 16 shows as 100 * 1.08 * 1.16 = 125.28; without the box the price is shown as stored.
QString PurchaseCapture::priceCell(double price, const PurchaseProduct& taxesOf) const {
    if (!boxes.preciosConImpuestos) return plain(price);
    const double v = taxesOf.grabable ? ivaRate() : 0;
    return fixed(price * (1 + taxesOf.ieps / 100) * (1 + v), 2);
}

// Leaves quantity, invoice cost and total to addLine, and the real cost and suggested price to
// CalcTot. Prices 2 to 5 sit in cells 9 to 12, past the suggestion in cell 8, hence the separate
// formula for them.
QStringList PurchaseCapture::newLine(const PurchaseProduct& p, const PurchaseProduct& taxesOf) const {
    QStringList line;
    for (int i = 0; i < col::kCount; ++i) line << QString();
    line[col::kCodigo] = QString::number(p.id);
    line[col::kProducto] = p.nombre;
    line[col::kPrecio1] = priceCell(p.precios[0], taxesOf);
    for (int level = 1; level < 5; ++level) line[col::kPrecio2 + level - 1] = priceCell(p.precios[level], taxesOf);
    line[col::kCodigoDeBarras] = p.codigoDeBarras;
    line[col::kCodigoProveedor] = p.codigoProveedor;
    return line;
}

// Checks the texts first, appends the rows, recomputes, and takes the new rows out again if any
// result is too large to store.
PurchaseCapture::Added PurchaseCapture::addLine(const PurchaseProduct& p, const QString& cantidad, const QString& costo,
                                                bool paquetes) {
    const std::optional<double> q = number(cantidad);
    if (!q || *q == 0) return Added::QuantityZero;
    // For packages the quantity in units must fit as well. This also refuses a product with 0
    // units per package before the divisions by U below.
    if (!storable(*q, Sign::Positive) || (paquetes && !storable(*q * p.unidadesPaquete, Sign::Positive)))
        return Added::QuantityRefused;
    // An empty cost passes and counts as 0 further down.
    if (!costo.trimmed().isEmpty() && !(number(costo) && storable(*number(costo), Sign::ZeroOrMore)))
        return Added::CostRefused;
    for (QString* box : {&boxes.Flete, &boxes.OtrosGastos, &boxes.Descuento})
        if (box->isEmpty()) *box = QStringLiteral("0");
    // Marks where the new rows begin, for the check and the removal at the end.
    const qsizetype before = lines.size();
    const double U = p.unidadesPaquete;
    // A kit never becomes a row itself. Each component is costed at its own stored cost, not at
    // the typed one, and inactive components are included because product() does not filter them.
    if (p.tipoProducto == domain::product_kind::kKit) {
        QList<std::pair<qint64, double>> components;
        QSqlQuery rows = db_.exec(QStringLiteral("select Componente, Cantidad from tbl_app_componentes "
                                                 "where Producto = :id order by Id desc"),
                                  {{QStringLiteral("id"), p.id}});
        while (rows.next()) components.append({rows.value(0).toLongLong(), rows.value(1).toDouble()});
        for (const auto& [id, k] : components) {
            const std::optional<PurchaseProduct> component = product(id);
            // A component whose product no longer exists is passed over.
            if (!component) continue;
            const double kc = component->costo;
            QStringList line = newLine(*component, p);
            // Two packages of 12 with 3 of a component costing 24 give 72 units at 2 each, and a
            // total of 2 * 3 * 24 = 144.
            line[col::kCantidad] = plain(paquetes ? *q * k * U : *q * k);
            line[col::kCostoFactura] = money(paquetes ? kc / U : kc);
            line[col::kTotalFactura] = money(*q * k * kc);
            lines << line;
        }
    } else {
        const double c = boxValue(costo);
        QStringList line = newLine(p, p);
        // Two packages of 12 at 120 become 24 units at 10, total 240. Without packages the typed
        // text goes into the cell unchanged.
        line[col::kCantidad] = paquetes ? plain(*q * U) : cantidad;
        line[col::kCostoFactura] = money(paquetes ? c / U : c);
        line[col::kTotalFactura] = money(c * *q);
        lines << line;
    }
    CalcTot();
    // A quantity that the cost, the freight or the other lines take past
    // what a column holds is refused like a quantity with too many digits.
    bool storableLines = storableTotals();
    // Only possible after CalcTot, which fills the real cost that storableLine reads.
    for (qsizetype i = before; i < lines.size(); ++i) storableLines = storableLines && storableLine(lines[i]);
    if (!storableLines) {
        // The totals and the freight shares of the older lines already include the new rows, so
        // removing them needs a second computation.
        lines.erase(lines.begin() + before, lines.end());
        CalcTot();
        return Added::QuantityRefused;
    }
    return Added::Yes;
}

// An unreadable quantity or invoice cost refuses the line, while an empty or unreadable derived
// cell counts as 0.
bool PurchaseCapture::storableLine(const QStringList& line) {
    const std::optional<double> cantidad = number(line[col::kCantidad]);
    const std::optional<double> costo = moneyValue(line[col::kCostoFactura]);
    if (!cantidad || !storable(*cantidad, Sign::Positive) || !costo || !storable(*costo, Sign::ZeroOrMore))
        return false;
    const auto cell = [&line](int column) { return moneyValue(line[column]).value_or(0); };
    const double costoReal = cell(col::kCostoReal);
    return allStorable({*cantidad * *costo, costoReal, *cantidad * costoReal, cell(col::kPrecio1), cell(col::kPrecio2),
                        cell(col::kPrecio2 + 1), cell(col::kPrecio2 + 2), cell(col::kPrecio5)});
}

bool PurchaseCapture::storableBoxes() const {
    return allStorable({boxValue(boxes.Flete), boxValue(boxes.OtrosGastos), boxValue(boxes.Descuento)});
}

bool PurchaseCapture::storableTotals() const {
    const double sum = Total + Iva + IEPS;
    return storableBoxes() && allStorable({Total, Iva, IEPS, Descuento, sum, sum + boxValue(boxes.Flete)});
}

// An index outside the list, such as -1, changes nothing.
void PurchaseCapture::deleteLine(int index) {
    if (index < 0 || index >= lines.size()) return;
    lines.removeAt(index);
    CalcTot();
}

// The boxes keep their texts.
void PurchaseCapture::clear() {
    lines.clear();
    Total = Iva = IEPS = Descuento = 0;
}

// Works in two passes, because a line's share of freight and other expenses depends on the Total
// of all lines. Unit costs are read from the cells as shown, so their rounding carries into the
// results.
void PurchaseCapture::CalcTot() {
    // Runs to its end before anything else may change the lines.
    if (computing_) return;
    computing_ = true;
    // Clears the flag on every way out, an exception included; left set, it would turn every later
    // call into a no-op.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{computing_};
    const double F = boxValue(boxes.Flete);
    const double O = boxValue(boxes.OtrosGastos);
    double D = boxValue(boxes.Descuento);
    const double V = ivaRate();
    // R is 0 unless costs are taken with taxes, so the override adds IVA to the real cost only
    // then, and does so for products that are not grabable too.
    const double R = boxes.costosConImpuestos ? conf_.ConfIVA : 0;
    const bool override = core::isOne(conf_.ConfComprasOverride);
    // A discount of 100 percent or more is dropped and the box itself is reset, so the screen and
    // the figures agree.
    if (D >= 100) {
        D = 0;
        boxes.Descuento = QStringLiteral("0");
    }
    Total = Iva = Descuento = IEPS = 0;

    QList<std::optional<PurchaseProduct>> products;
    QList<double> quantities;
    for (QStringList& line : lines) {
        // A quantity of zero, or none, would spread the freight over nothing.
        const std::optional<double> qty = number(line[col::kCantidad]);
        if (!qty || *qty == 0) line[col::kCantidad] = QStringLiteral("1");
        quantities << (qty && *qty != 0 ? *qty : 1.0);
        // Products are read anew so that cost, stock and taxes are current. One that is not found
        // counts with zeros, and the entry still goes in so that both lists match the lines by
        // index.
        products << product(line[col::kCodigo].toLongLong());
        const PurchaseProduct p = products.last().value_or(PurchaseProduct{});
        const double a = moneyValue(line[col::kCostoFactura]).value_or(0) * quantities.last();
        line[col::kTotalFactura] = money(a);
        // Ten at 50 with a 10 percent discount: 500 less 50 is 450 net. IEPS at 8 adds 36, and IVA
        // at 16 is charged on 486, giving 77.76.
        const double d = a * D / 100;
        Descuento += d;
        const double net = a - d;
        Total += net;
        const double i = boxes.costosConImpuestos && p.ieps > 0 ? p.ieps / 100 * net : 0;
        IEPS += i;
        if (boxes.costosConImpuestos && p.grabable) Iva += (net + i) * V;
    }
    for (int n = 0; n < lines.size(); ++n) {
        QStringList& line = lines[n];
        const PurchaseProduct p = products[n].value_or(PurchaseProduct{});
        const double qty = quantities[n];
        // The line's percentage of Total; 0 when Total is 0, which avoids the division and spreads
        // no freight. Lines of 300 and 100 without discount carry 30 and 10 of a freight of 40,
        // divided by their quantities to get a unit amount.
        const double s = Total > 0 ? moneyValue(line[col::kTotalFactura]).value_or(0) * 100 / Total : 0;
        const double costo = moneyValue(line[col::kCostoFactura]).value_or(0);
        const double price = costo - costo * D / 100;
        const double ie = boxes.costosConImpuestos && p.ieps > 0 ? p.ieps / 100 * price : 0;
        const double iv = (boxes.costosConImpuestos && p.grabable) || override ? R / 100 * (price + ie) : 0;
        double m = price + iv + ie + (F + O) * s / 100 / qty;
        // Averages with the stock on hand: 10 at 20 plus 5 arriving at 26 give 330 / 15 = 22.
        // Without positive stock, or with a negative average, the purchase's own cost stands.
        if (conf_.ConfPonderacion == 1 && p.existencia > 0) {
            const double weighted = (p.existencia * p.costo + qty * m) / (p.existencia + qty);
            if (weighted >= 0) m = weighted;
        }
        line[col::kCostoReal] = money(m);
        double b = m;
        if (boxes.costosConImpuestos) {
            b = b / (1 + V);
            if (p.ieps > 0) b = b / (1 + p.ieps / 100);
        }
        // The product's own margin goes before the family's. With no margin of its own and 30 for
        // the family, a base of 100 suggests 130 before taxes.
        const double t = p.ganancia > 0 ? p.ganancia / 100 : p.porcentajeFamilia / 100;
        double P = b + t * b;
        if (boxes.preciosConImpuestos) P = (1 + p.ieps / 100) * P * (1 + (p.grabable ? V : 0));
        line[col::kPrecio1Sugerido] = money(P);
        // Written on every recomputation, so with the box ticked a hand-typed price 1 lasts only
        // until the next one.
        if (boxes.precio1Automatico) line[col::kPrecio1] = fixed(P, boxes.cuatroDecimales ? 4 : 2);
    }
}

// An equal price is not below. An empty or unreadable price counts as 0 and so falls below any
// positive suggestion.
bool PurchaseCapture::belowSuggestion(const QStringList& line) {
    QString precio = line[col::kPrecio1];
    precio.remove(QLatin1Char(','));
    return number(precio).value_or(0) < moneyValue(line[col::kPrecio1Sugerido]).value_or(0);
}

}  // namespace morva::goods
