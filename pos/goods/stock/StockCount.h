#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::goods {

// A product as the count sees it, with its stock in the counted store.
struct CountedProduct {
    qint64 Id = 0;
    QString CodigoDeBarras;
    QString CodigoProveedor;
    QString Nombre;
    double Costo = 0;
    bool compuesto = false;
    double Existencia = 0;
};

// One line of the count: what was counted against the stock on record when
// the line was made.
struct CountLine {
    CountedProduct product;
    double Cantidad = 0;
    QString Motivo;

    double diferencia() const { return Cantidad - product.Existencia; }
    double total() const { return diferencia() * product.Costo; }
};

// The capture of a physical count of the main store (almacen 0) or of one
// warehouse. Works on whichever connection it is given, so that long fills
// run on a connection of their own.
class StockCount {
public:
    StockCount(db::Database& db, int almacen, QList<CountLine> lines = {})
        : db_(&db), almacen_(almacen), lines_(std::move(lines)) {}

    int almacen() const { return almacen_; }
    const QList<CountLine>& lines() const { return lines_; }
    QList<CountLine>& lines() { return lines_; }

    // Id, barcode, supplier code, then the extra barcodes.
    std::optional<CountedProduct> find(const QString& code) const;
    std::optional<CountedProduct> byId(qint64 id) const;

    enum class Added { New, Accumulated, Repeated, Refused };
    // A product already listed adds to its line when repeats are allowed and
    // is refused otherwise. A count below zero, or with more digits than a
    // stock holds (the line's sum, its difference and value and the count's
    // total too), is Refused.
    Added add(const CountedProduct& product, double cantidad, bool repeatsAllowed);

    // Every product of the families not listed yet, but kits, counted 0.
    void addMissing(const QList<qint64>& familias);

    // Reads "code<TAB>quantity" lines ("." decimals; further fields ignored).
    // Returns the messages to show in order. Every line is read first: a
    // line without its tab or with a count refused adds nothing of the file.
    // Then it stops at a repeated code when repeats are not allowed, keeping
    // the lines taken.
    QStringList importText(const QString& text, bool repeatsAllowed);

    double total() const;
    // Every line with a difference has its reason.
    bool reasonsComplete() const;

private:
    QList<CountedProduct> products(const QString& where, const QVariantMap& params) const;
    int lineOf(qint64 producto) const;

    db::Database* db_;
    int almacen_;
    QList<CountLine> lines_;
};

}  // namespace morva::goods
