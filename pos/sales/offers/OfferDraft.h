#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "pos/sales/cart/OfferStore.h"

namespace morva::db {
class Database;
}

namespace morva::sales {

inline const QString kNoExisteProducto = QStringLiteral("No existe el producto");

struct OfferDraftRow {
    qint64 Codigo = 0;
    QString Nombre;
    QString Cantidad;  // as typed
};

// The offer being written on the offers screen: its product rows and how the
// boxes become a stored offer.
class OfferDraft {
public:
    explicit OfferDraft(db::Database& db) : db_(db) {}

    // A product by id, barcode or supplier code as typed (inactive ones too).
    std::optional<std::pair<qint64, QString>> lookup(const QString& code);
    // Appends the product of `code`; false when no product has it.
    bool add(const QString& code, const QString& cantidad);
    void clear() { rows_.clear(); }
    const QList<OfferDraftRow>& rows() const { return rows_; }

    // Stores the offer. A general quantity that is blank or not a number means
    // an offer by quantities per product (0). Returns the new offer's id.
    qint64 save(const QDate& inicio, const QDate& final, const QString& descuento, const QString& cantidadGeneral,
                const QString& prioridad);

private:
    db::Database& db_;
    QList<OfferDraftRow> rows_;
};

}  // namespace morva::sales
