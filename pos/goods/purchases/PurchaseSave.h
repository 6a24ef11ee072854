#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "pos/goods/purchases/PurchaseCapture.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

struct PurchaseBatch {
    QString lote;
    QDate caducidad;
};

// Asks for the batches of a product that needs them, once per purchase line.
class BatchProvider {
public:
    virtual ~BatchProvider() = default;
    // nullopt when none were captured: the purchase is not saved.
    virtual std::optional<QList<PurchaseBatch>> batchesFor(const PurchaseProduct& product) = 0;
};

// The screen's choices beside the grid.
struct PurchaseChoices {
    std::optional<int> proveedor;  // ComboBox1; none chosen
    QString documento;             // Edit8
    bool credito = false;          // ChkCredito
    QDateTime fecha;               // cmbfecha
    bool enAlmacen = false;        // RbAlmacen rather than RbPrincipal
    std::optional<int> almacen;    // CmbAlmacenes
    std::optional<int> categoria;  // CmbCate
    int almacenId() const { return enAlmacen ? almacen.value_or(0) : 0; }
};

// Saving a purchase: the checks and questions, then the header, its lines,
// each product's cost, prices and history, the stock, the batches and the
// payable or the expense, all in one transaction. On a failure nothing is
// written and the capture stays as it was.
class PurchaseSave {
public:
    PurchaseSave(core::AppContext& ctx, PurchaseCapture& capture, BatchProvider& batches)
        : ctx_(ctx), capture_(capture), batches_(batches) {}

    // A purchase of the supplier with the same document exists.
    bool isDuplicate(const PurchaseChoices& choices) const;
    // The new purchase's Id; nullopt when a check or a question stopped it
    // or the database failed (the message has been shown).
    std::optional<qint64> save(const PurchaseChoices& choices);

private:
    struct Statements;
    bool checked(const PurchaseChoices& choices);
    const PurchaseProduct* lineProduct(const QStringList& line);
    bool pricesAccepted();
    struct ProductBatches {
        qint64 producto = 0;
        QList<PurchaseBatch> batches;
    };
    std::optional<QList<ProductBatches>> askBatches();
    qint64 write(const PurchaseChoices& choices, double total, const QList<ProductBatches>& batches);
    // The product's cost, prices and their history; its kind, for the stock
    // change, or nullopt when there is no such product.
    std::optional<int> updateProduct(Statements& sql, const QStringList& line, qint64 compra, int proveedor);

    core::AppContext& ctx_;
    PurchaseCapture& capture_;
    BatchProvider& batches_;
    QHash<qint64, std::optional<PurchaseProduct>> products_;  // of the lines, read once per save
};

}  // namespace morva::goods
