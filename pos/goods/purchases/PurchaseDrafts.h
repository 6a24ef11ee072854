#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "pos/goods/purchases/PurchaseCapture.h"
#include "pos/goods/purchases/PurchaseSave.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// A parked purchase capture: the boxes and choices of the screen and the
// grid's columns 1 to 12 as they were shown.
struct PurchaseDraft {
    PurchaseBoxes boxes;  // all but "Precio 1 automático" and "Utilizar sólo código proveedor"
    PurchaseChoices choices;
    QList<QStringList> lines;  // each purchase_col::kCount cells; 13 and 14 from the product on opening
};

struct DraftListRow {
    qint64 id = 0;
    QString nombre;
    QString proveedor;
    QDateTime fecha;
};

// Tbl_App_ComprasGuardadas and its lines. A name names one draft exactly.
class PurchaseDrafts {
public:
    explicit PurchaseDrafts(core::AppContext& ctx) : ctx_(ctx) {}

    QList<DraftListRow> list() const;  // newest first
    std::optional<qint64> find(const QString& nombre) const;
    // Stores the draft under `nombre`, replacing draft `replacing` in the same
    // transaction.
    void save(const QString& nombre, const PurchaseDraft& draft, std::optional<qint64> replacing);
    // "Guardar" of the drafts dialog: refuses a warehouse destination without
    // a warehouse, asks before replacing a draft of the same name, and says
    // when it is stored; true then.
    bool saveAsking(const QString& nombre, const PurchaseDraft& draft);
    PurchaseDraft load(qint64 id) const;
    void remove(qint64 id);

private:
    core::AppContext& ctx_;
};

}  // namespace morva::goods
