#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "pos/goods/stock/MoveStamp.h"

namespace morva::db {
class Database;
}

namespace morva::goods {

// A store of the transfer screens: warehouse 0 is the main store "Principal".
struct Store {
    int id = 0;
    QString nombre;
};

struct TransferLine {
    qint64 codigo = 0;
    QString nombre;
    double cantidad = 0;
};

struct TransferOutcome {
    qint64 saldo = 0;
    QStringList sinExistencia;  // names of the lines the source could not give
};

// "Traspaso entre Almacenes": each line leaves the source and enters the
// destination when the source, read afresh, holds enough; the header, the
// lines moved and the moves are one transaction. Throws DbError.
class WarehouseTransfer {
public:
    explicit WarehouseTransfer(db::Database& db) : db_(db) {}

    // Id, barcode or supplier code: the product's Id and name.
    std::optional<TransferLine> resolve(const QString& code) const;
    TransferOutcome perform(const Store& origen, const Store& destino, const QList<TransferLine>& lines,
                            const MoveStamp& stamp);
    // Gives every line back to its source and deletes the transfer; one
    // cancelled meanwhile at another workstation gives nothing back.
    void cancel(qint64 saldo);
    // A branch transfer of the sales screen: its goods go back to the main
    // store and the transfer is deleted, once.
    void cancelBranchTransfer(qint64 saldo);

private:
    // The product and quantity of each line of a transfer, read whole (`table`
    // is one of the two line tables, never outside text).
    QList<std::pair<int, double>> quantities(const QString& table, qint64 saldo);

    db::Database& db_;
};

}  // namespace morva::goods
