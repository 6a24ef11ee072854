#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

#include "schema/Database.h"

namespace morva::core {
class AppContext;
}

namespace morva::goods {

// Appends a Tbl_Hist_PreciosyCostos row: the new value of a price ("Precio 1"
// to "Precio 5") or of the cost ("Costo"), now, by the logged-in user.
void writePriceHistory(core::AppContext& ctx, qint64 producto, const QString& tipo, double valor,
                       const QString& modulo);
void writePriceHistory(db::Database& db, qint64 producto, const QString& tipo, double valor, const QString& modulo,
                       const QDateTime& fecha, int usuario);

// Appends a tbl_app_kardexajustes row for a stock move of `cantidad` (signed)
// with the product's name, now, by the logged-in user; `exAct` is the
// product's total stock after the move.
void writeAdjustment(core::AppContext& ctx, qint64 producto, double cantidad, const QString& tipo, double exAct);

// A tbl_app_kardexajustes row in full; the unset optional columns stay empty.
struct AdjustmentRow {
    qint64 Codigo = 0;
    QString Nombre;
    double Cantidad = 0;
    QDateTime Fecha;
    QString Tipo;
    int Usuario = 0;
    double ExAct = 0;
    std::optional<double> Costo{};  // Subtotal = Cantidad x Costo goes with it when `withSubtotal`
    bool withSubtotal = false;
    std::optional<qint64> Saldo{};
    std::optional<bool> Corte{};
};
void writeAdjustment(db::Database& db, const AdjustmentRow& row);

// Many adjustment rows on one connection, the insert prepared once. A row
// whose figures pass the limit of stored figures is refused with
// db::OutOfRange, naming the product.
class AdjustmentLog {
public:
    explicit AdjustmentLog(db::Database& db);
    void write(const AdjustmentRow& row);

private:
    db::Database::Prepared insert_;
};

}  // namespace morva::goods
