#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/devices/WeightSource.h"
#include "pos/sales/cart/ProductCatalog.h"
#include "pos/sales/cart/SaleGrid.h"
#include "pos/sales/cart/SalesPorts.h"
#include "schema/Clock.h"

namespace morva::db {
class Database;
}

namespace morva::sales {

// What the cart works with. The ports it does not need may be left null: no
// scale (weights are typed), no code owners (remission and customer codes are
// refused as unknown codes).
struct CartContext {
    const core::Settings& settings;
    db::Database& db;
    PermissionCheck& permissions;
    core::MessageService& messages;
    const core::Clock& clock;
    devices::WeightSource* scale = nullptr;
    CodeHandlers* handlers = nullptr;
};

// The refusal of a quantity that is not above zero, or that takes a line or
// the sale past the limit of stored figures.
inline const QString kBadQuantity = QStringLiteral("La cantidad debe ser un número mayor que cero, gracias!");

// Where the screen puts the keyboard after an operation.
// Line: the grid keeps it on the selected line.
enum class Focus { None, CodeBox, CodeBoxSelected, QuantityBox, NameEditor, PriceEditor, Line };

// What an operation asks the screen to do besides showing the cart.
struct CartResult {
    Focus focus = Focus::CodeBox;
    bool restoreFocus = false;  // a message box took the keyboard
    bool lineAdded = false;
    int selectRow = 0;         // grid row to select, 0 = none
    bool openPayment = false;  // press "C&obrar"
    bool openProductSearch = false;
    std::optional<int> subProductFamily;  // family for the button pad
};

// The texts of the sale's labels.
struct CartLabels {
    QString total;
    bool discountVisible = false;
    QString discount;
    QString iva;
    QString ieps;
    QString dollars;
    QString articles;
};

// The selected e-wallet card.
struct SaleWallet {
    QString code;
    double balance = 0;
};

// The rules of the sales cart: code entry, adding and removing lines, price
// levels, taxes and totals, discounts and offers. It holds what the screen
// shows (the grid, the code and quantity boxes, the price level) and the
// sale's running fields; the screen copies its widgets in and shows the rest.
class SaleCart {
public:
    explicit SaleCart(CartContext context);

    // --- what the screen shows and edits ---
    SaleGrid grid;
    QString codeBox;               // Edit1
    QString quantityBox = "1";     // Edit2
    int priceLevel = 0;            // CmbPrecio: 0..4, -1 = none chosen
    bool byAmount = false;         // ChkPorPrecio
    bool warehouseTicked = false;  // ChkAlmacen
    int warehouseId = -1;          // CmbAlmacen key, -1 = none
    std::optional<SaleWallet> wallet;

    // --- the sale's fields ---
    double Total = 0;
    double DescuentoCant = 0;
    double PartidasSubTotal = 0, PartidasIVA = 0, PartidasIEPS = 0, PartidasISH = 0;
    double IVAConf;
    int Cliente = 0;
    int customerPriceLevel = 0;  // the customer's fixed price level, 0 = none
    QString TipoPagoCliente;
    QString DescuentoGeneral = "0";
    std::optional<double> chosenDiscountPercent;  // percent of the last discount chosen
    int chosenDiscountId = 0;                     // its tbl_app_descuentos.Id, 0 = none
    int ContadorOfertas = 0;
    bool CodBusqueda = false;
    bool EAN = false;
    bool selmon = false;
    bool Monederoscosto = false;
    bool genericosiva = false;
    bool PrecioManual = false;
    bool CodArchivoTexto = false;
    bool ProdPorImportacion = false;

    // --- code entry and lines ---
    CartResult ChecarCodigo();
    CartResult AgregarProd();
    // Removes a line (with its offer's discount lines) and re-prices the rest.
    void BorrarProducto(int row);
    // One more / one less of a line; the keyboard stays on the line unless refused.
    CartResult addOne(int row);
    void removeOne(int row);
    // The product search's pick: one product goes in as if its id had been
    // typed (a weighed one through the code box's Enter); several are added
    // with a quantity of 1 each.
    CartResult productsPicked(const QStringList& ids);
    // A stored document's customer becomes the sale's (id, name, address and
    // instalment kind only); none when not found.
    std::optional<SaleCustomer> takeCustomer(int id);
    // An e-wallet code stored with a document selects its card; false when
    // the text is no e-wallet code.
    bool takeWallet(const QString& code);
    // The customer search's pick, as its "CC<id>CC" code.
    CartResult customerPicked(const QString& id) { return customerCode(id); }

    // --- totals ---
    void ActualizaSuma();
    double ActualizaSumaCantidadProds() const;
    CartLabels labels() const;
    QString money(double amount) const;

    // --- discounts and offers ---
    // Applies discount `id` to every line, or to `selectedRow` only when it is
    // not 0; 99999 removes discounts.
    void Descuento(int id, int selectedRow = 0);
    static constexpr int kNoDiscount = 99999;
    // Applies the offers that include `producto`; returns the row of the last
    // discount line written, 0 when none.
    int Ofertas(qint64 producto);
    void ReseteaOfertas(int oferta);

    // --- price level ---
    // Chooses a price level under the user's permissions; a level not granted
    // leaves none chosen. Returns whether it was granted.
    bool CmbPrecioChange(int level);

    // --- the in-cell price editor ---
    // The editor's starting text for a line, or nothing when the line's price
    // may not be edited.
    std::optional<QString> openPriceEditor(int row);
    // Every change of the editor's text re-prices the line.
    void priceEdited(int row, const QString& text);
    // Enter in the editor; returns the row to select afterwards.
    int priceEntered(int row, QString text);

    // Clears every line and field for the next sale.
    void clearSale();

private:
    CartResult refuse(const QString& text, Focus focus);
    CartResult addSpecialLine(const QString& code);
    CartResult readScale();
    CartResult customerCode(const QString& idText);
    void selectWallet(const QString& code);
    struct ScannedProduct {
        QString code;
        Producto product;
    };
    std::optional<Producto> lookupForLine(const QString& code, const std::optional<ScannedProduct>& scanned);
    // Any-code lookup (then extra barcodes), answered by the scan's own
    // lookup when it was of the same code.
    std::optional<Producto> byAnyCodeOrScanned(const QString& code, const std::optional<ScannedProduct>& scanned);
    double quantityOfProduct(qint64 id) const;
    void setBasePrice(qint64 id, double price);
    bool stockAllows(const Producto& p, double total, CartResult& refusal);
    // Whether a line of `lineQuantity` at `price`, and the sale with `added`
    // of them more, stay within the limit of stored figures.
    bool withinLimit(double lineQuantity, double added, double price, double discount, const LineTaxes& taxes) const;
    double convert(const Producto& p, double price) const;
    void addToSums(const LineAmounts& a);

    CartContext ctx_;
    ProductCatalog catalog_;
    // The product a scan just found by any code, for the line it adds next;
    // taken by that line only.
    std::optional<ScannedProduct> scanned_;
};

}  // namespace morva::sales
