#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

namespace morva::db {
class Database;
}

namespace morva::sales {

struct OfferProduct {
    qint64 Producto = 0;
    double Cantidad = 0;
};

struct NewOffer {
    QDate FechaInicio;
    QDate FechaFinal;  // the last day the offer holds
    double Descuento = 0;
    double Cantidad = 0;  // general quantity; 0 or less = quantities per product
    int Prioridad = 0;
    QList<OfferProduct> products;
};

// Writing and deleting offers, each as one transaction, and the lists of the
// offers screen.
class OfferStore {
public:
    explicit OfferStore(db::Database& db) : db_(db) {}

    // The offers that have not ended at `now`, by start date, as the screen
    // shows them: Id, start and end (dd/MM/yyyy), discount, quantity, priority.
    QList<QStringList> current(const QDateTime& now) const;
    // The products of an offer as shown: product, its name, quantity.
    QList<QStringList> products(qint64 offer) const;

    // Returns the new offer's id. Dates are stored as the day at 00:00:00.
    qint64 save(const NewOffer& offer);
    void remove(qint64 id);

private:
    db::Database& db_;
};

}  // namespace morva::sales
