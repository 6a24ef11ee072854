#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "schema/Database.h"

namespace morva::core {
struct Settings;
}

namespace morva::goods {

// The grid's columns; cell 0 of a line is the fixed column and stays empty.
namespace purchase_col {
inline constexpr int kCodigo = 1, kProducto = 2, kCantidad = 3, kCostoFactura = 4, kTotalFactura = 5, kCostoReal = 6,
                     kPrecio1 = 7, kPrecio1Sugerido = 8, kPrecio2 = 9, kPrecio5 = 12, kCodigoDeBarras = 13,
                     kCodigoProveedor = 14, kCount = 15;
}

// What the purchase arithmetic reads of a product.
struct PurchaseProduct {
    qint64 id = 0;
    QString nombre;
    QString codigoDeBarras;
    QString codigoProveedor;
    int tipoProducto = 0;
    bool grabable = false;
    double ieps = 0;
    double ganancia = 0;
    double porcentajeFamilia = 0;  // 0 without a family
    double costo = 0;
    double precios[5] = {0, 0, 0, 0, 0};
    double existencia = 0;  // main store
    double unidadesPaquete = 0;
    bool basculaCompras = false;
    bool caducidad = false;
};

// The boxes and check boxes the arithmetic depends on, as the screen shows them.
struct PurchaseBoxes {
    QString Flete = QStringLiteral("0");        // Edit1
    QString OtrosGastos = QStringLiteral("0");  // Edit2
    QString Descuento = QStringLiteral("0");    // Edit7, percent
    bool costosConImpuestos = false;            // ChkCostosCImpuestos
    bool preciosConImpuestos = false;           // ChkIVA
    bool precio1Automatico = false;             // ChkPrecio1Aut
    bool cuatroDecimales = false;               // CheckBox1
    bool soloCodigoProveedor = false;           // ChkCodProveedor
};

// Reads a money cell or box back: separators and the currency sign dropped;
// nullopt when what is left is not a finite number.
std::optional<double> moneyValue(const QString& text);

// The purchase capture without its widgets: the grid's lines as the texts
// the screen shows (every computation reads them back), the boxes, and the
// running totals. Money texts use the program's money decimals
// (Settings::DecimalesMoneda), never the machine's locale.
class PurchaseCapture {
public:
    PurchaseCapture(db::Database& db, core::Settings& conf);
    ~PurchaseCapture();

    PurchaseBoxes boxes;
    QList<QStringList> lines;  // each kCount cells

    double Total = 0;
    double Iva = 0;
    double IEPS = 0;
    double Descuento = 0;

    // The product a typed code names: active products only, by Id, barcode or
    // supplier code (only the supplier code with soloCodigoProveedor), then
    // the extra barcodes.
    std::optional<PurchaseProduct> resolve(const QString& code);
    // A product by Id, inactive ones too.
    std::optional<PurchaseProduct> product(qint64 id);

    // The cost box for a product just found; `byEnter` false when the code was
    // resolved by leaving the box, which takes IVA off every product.
    QString proposedCost(const PurchaseProduct& p, bool byEnter) const;
    // The cost box for a package of the product.
    QString packageCost(const PurchaseProduct& p) const;

    enum class Added { Yes, QuantityZero, QuantityRefused, CostRefused };
    // Adds the product (a kit: its components) with the quantity and cost
    // boxes' texts, then CalcTot. Nothing is added when the quantity is 0 or
    // not a number (QuantityZero), below 0 or with more digits than a stock
    // holds, or when a line or a total would then fail storableLine or
    // storableTotals (QuantityRefused), or when the cost is not empty and not
    // a number of zero or more that a cost holds (CostRefused).
    Added addLine(const PurchaseProduct& p, const QString& cantidad, const QString& costo, bool paquetes);
    // Whether a line of the grid may be stored: its quantity above zero and
    // its invoice cost zero or more, each with digits a column holds, and
    // what the save derives from them (quantity times cost, the real cost
    // and its amount, the prices) within the same limit.
    static bool storableLine(const QStringList& line);
    // Whether the freight, other expenses and discount boxes are within the
    // limit of stored figures; and with them the totals CalcTot gave, the
    // freight added.
    bool storableBoxes() const;
    bool storableTotals() const;
    void deleteLine(int index);
    void clear();
    // Recomputes every line's derived cells and the totals.
    void CalcTot();

    // A line whose "Precio 1" is below its "Precio1 Sugerido".
    static bool belowSuggestion(const QStringList& line);
    QString money(double amount) const;

private:
    QStringList newLine(const PurchaseProduct& p, const PurchaseProduct& taxesOf) const;
    QString priceCell(double price, const PurchaseProduct& taxesOf) const;
    double ivaRate() const;

    db::Database& db_;
    core::Settings& conf_;
    std::unique_ptr<db::Database::Prepared> productQuery_;
    bool computing_ = false;
};

}  // namespace morva::goods
