#pragma once

#include <QDateTime>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::reports {

// One bank movement as the dialog gives it: the amount as typed (positive),
// its sign from `retiro`.
struct BankMovement {
    int id = 0;  // 0: a new movement
    int cuenta = 0;
    bool retiro = true;
    double cantidad = 0;
    QString concepto;
    QDateTime fecha;
};

// Bank movements and the balances they keep: every change is one transaction
// with the balance and the snapshot of all accounts at `ahora`.
class BankBook {
public:
    BankBook(db::Database& db, QString ahora) : db_(db), ahora_(std::move(ahora)) {}

    // A modification first takes the stored movement off its stored account.
    void save(const BankMovement& movement);
    void remove(int id);

private:
    void reverse(int id);

    db::Database& db_;
    QString ahora_;
};

}  // namespace morva::reports
