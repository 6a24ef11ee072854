#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "pos/goods/purchases/orders/OrderCapture.h"
#include "reporting/Primitives.h"
#include "reporting/ReportData.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// What an order reads of a product.
struct OrderProduct {
    qint64 id = 0;
    QString nombre;
    QString codigoDeBarras;
    QString codigoProveedor;
    double costo = 0;
    double existencia = 0;
    double maximo = 0;
    double unidadesPaquete = 0;
    int tipoProducto = 0;
};

// The order's header boxes.
struct OrderHeader {
    int proveedor = 0;
    QString proveedorNombre;  // as the supplier box shows it
    QDateTime fechaPedido;
    QDateTime fechaEntrega;
    QString terminosEntrega;
    QString terminosPago;
    QString lugarEntrega;
    double costosExtras = 0;
};

// A stored order as the history lists it.
struct StoredOrder {
    qint64 id = 0;
    QDateTime fecha;
    QString tipo;  // the supplier's name
};

// Purchase orders in the company database: the product lookup, the
// reorder imports, storing an order (header and lines in one transaction),
// reading, deleting and printing stored ones.
class PurchaseOrders {
public:
    static inline const QString kTemplate = QStringLiteral("OrdenDeCompraMexico");

    explicit PurchaseOrders(core::AppContext& ctx) : ctx_(ctx) {}

    // A typed code: the product of that Id, barcode or supplier code, then of
    // that extra barcode.
    std::optional<OrderProduct> lookup(const QString& code) const;
    std::optional<OrderProduct> product(qint64 id) const;
    // The capture line of a product added by hand.
    static OrderLine lineOf(const OrderProduct& product, double cantidad, double costo);

    // "Importar Sugerido": the supplier's active products at or below their
    // minimum with a maximum, for `Maximo - Existencia`; "Importar todos":
    // every product of the supplier. Kits and services never.
    QList<OrderLine> suggested(int proveedor) const;
    QList<OrderLine> all(int proveedor) const;

    // The order's Id. Throws DbError (db::OutOfRange for a line or a total
    // past the limit of stored figures); then nothing is stored.
    qint64 store(const OrderHeader& header, const QList<OrderLine>& lines);

    QList<StoredOrder> list() const;
    QList<OrderLine> lines(qint64 orden) const;
    std::optional<OrderHeader> header(qint64 orden) const;
    // Throws DbError.
    void remove(qint64 orden);

    report::ReportData reportData(qint64 orden) const;
    // The newest order's data, for the template editor.
    report::ReportData latestReportData() const;
    // Laid out from the company's template; ReportError on a template fault.
    report::Document document(qint64 orden) const;

private:
    QList<OrderLine> reorder(int proveedor, bool onlySuggested) const;

    core::AppContext& ctx_;
};

}  // namespace morva::goods
