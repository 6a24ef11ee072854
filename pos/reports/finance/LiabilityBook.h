#pragma once

#include <QDateTime>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::reports {

// A payment lowers a liability's balance and is stored positive; an
// increase raises it and is stored negative.
struct LiabilityMovement {
    int id = 0;  // 0: a new movement
    int pasivo = 0;
    bool pago = true;
    double cantidad = 0;  // as typed, positive
    QDateTime fecha;
};

// Liabilities and their payments and increases: every change is one
// transaction with the balance and the snapshot of all liabilities at `ahora`.
class LiabilityBook {
public:
    LiabilityBook(db::Database& db, QString ahora) : db_(db), ahora_(std::move(ahora)) {}

    // A new liability owes its whole amount; a modification leaves the balance alone.
    void saveLiability(int id, const QString& nombre, double cantidad, const QDateTime& fecha);
    // Its movements stay, listed without a name.
    void removeLiability(int id);
    // A modification first takes the stored movement off its stored liability.
    void saveMovement(const LiabilityMovement& movement);
    void removeMovement(int id);

private:
    void reverse(int id);

    db::Database& db_;
    QString ahora_;
};

}  // namespace morva::reports
