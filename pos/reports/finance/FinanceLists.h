#pragma once

#include <QSqlQuery>
#include <QVariant>
#include <QVariantMap>

namespace morva::db {
class Database;
class Dialect;
}  // namespace morva::db

namespace morva::reports {

// The rows the finance screens list (each row keeps every field its screen
// reads) and the plain writes of their small tables.
class FinanceLists {
public:
    explicit FinanceLists(db::Database& db) : db_(db) {}

    QSqlQuery assets() const;  // by Id
    void addAsset(const QVariantMap& values);
    void updateAsset(int id, const QVariantMap& values);
    void removeAsset(const QVariant& id);

    // With the account's name (NomCuenta) and balance (SaldoCuenta), by Id.
    QSqlQuery cheques() const;
    void addCheque(const QVariantMap& values);
    void updateCheque(int id, const QVariantMap& values);
    void removeCheque(const QVariant& id);

    // What every bank account holds.
    double banksTotal() const;
    void removeEntry(const QVariant& id);

    // The statements the filtered lists start from: income and expense
    // entries with their category, bank movements with their account.
    static QString entriesSql();
    static QString bankMovementsSql(const db::Dialect& dialect);

    // Newest first.
    QSqlQuery liabilities() const;
    // Newest first, each with its liability's name (Pasivo).
    QSqlQuery liabilityMovements() const;

private:
    db::Database& db_;
};

}  // namespace morva::reports
