#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "pos/sales/cart/LineAmounts.h"
#include "pos/sales/cart/OfferStore.h"

#include "schema/Database.h"

namespace morva::sales {

// The columns of a product that the sale uses.
struct Producto {
    qint64 Id = 0;
    QString Nombre;
    QString CodigoDeBarras;
    double Existencia = 0;
    int TipoProducto = 1;        // domain::product_kind
    double TiempoResurtido = 0;  // minimum sale quantity
    bool Grabable = false;
    double IEPS = 0;
    double ISH = 0;
    std::array<double, 5> Precio{};           // Precio1 .. Precio5
    std::array<bool, 4> Mayoreo{};            // MayoreoP2 .. MayoreoP5
    std::array<double, 4> MayoreoCantidad{};  // MayoreoP2Cantidad .. MayoreoP5Cantidad
    bool Dolares = false;
    bool PrecioManual = false;
    bool Pesado = false;

    LineTaxes taxes() const { return {IEPS, ISH, Grabable}; }
};

struct Componente {
    qint64 Id = 0;  // the component's product id
    QString Nombre;
    double Cantidad = 0;    // per unit of the composite product
    double Existencia = 0;  // the component's general stock
};

// An offer in force that names a product: its discount, and the total
// quantity it asks for when it counts its products together (0: each product
// its own quantity).
struct OfferTerms {
    qint64 id = 0;
    double descuento = 0;
    double cantidadGeneral = 0;
};

// Product lookups of the sales screen. Typed codes are always bound values,
// compared as Dialect::equalsCi() compares. Every lookup by code finds active
// products only. Each statement is prepared once per connection.
class ProductCatalog {
public:
    explicit ProductCatalog(db::Database& db) : db_(db) {}

    // By id, barcode or supplier code, as typed.
    std::optional<Producto> byAnyCode(const QString& code);
    // By id only (`code` a whole number).
    std::optional<Producto> byId(const QString& code);
    // By barcode only, leading zeros kept.
    std::optional<Producto> byBarcode(const QString& code);
    // The product of an extra barcode (tbl_app_CodigosDeBarras), active only.
    std::optional<Producto> byExtraBarcode(const QString& code);

    // By id, inactive products too: for lines already in the sale.
    std::optional<Producto> lineProduct(const QString& idText);
    // The taxes of a line's product; none when no product has that id.
    LineTaxes lineTaxes(const QString& idText);

    // Stock of the product in a warehouse; nothing when it has no stock row.
    std::optional<double> warehouseStock(qint64 producto, int almacen);
    // The components of a composite product, newest first.
    QList<Componente> components(qint64 producto);
    // The sub-product family shown on the button pad, if the product has one.
    std::optional<int> subProductFamily(qint64 producto);

    // The offers in force at `now` that include the product, best first.
    QList<OfferTerms> offersFor(qint64 producto, const QDateTime& now);
    // The products of an offer, in the order they were given.
    QList<OfferProduct> offerProducts(qint64 offer);

private:
    std::optional<Producto> first(const QString& where, const QVariantMap& params, bool activeOnly);
    // Runs `sql` through its prepared statement; the caller reads and finishes it.
    QSqlQuery& run(const QString& sql, const QVariantMap& params);

    db::Database& db_;
};

// The id that a typed code names: the code when it is a whole number (digits
// with an optional leading minus sign) that fits the 32-bit id column, else 0.
qint64 idOfCode(const QString& code);

}  // namespace morva::sales
