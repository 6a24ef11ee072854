#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace morva::aftersales {

// A product as the exchange looks it up.
struct ExchangeProduct {
    qint64 Id = 0;
    QString Nombre;
    QString CodigoDeBarras;
    double Existencia = 0;
    double precio = 0;  // Precio1, with VAT when the product is taxed
};

// One row of a list: goods that come back or go out.
struct ExchangeRow {
    ExchangeProduct product;
    double cantidad = 0;
    double precio = 0;
    double total() const { return precio * cantidad; }
};

// The two lists of the exchange window and their difference.
class ExchangeCart {
public:
    enum class Side { Back, Out };

    // "Agregar": false (nothing added) without a product, with a quantity or
    // price that is not a number of zero or more, or when the row's amount or
    // the totals would pass the limit of stored figures.
    bool add(Side side, const std::optional<ExchangeProduct>& product, const QString& precio, const QString& cantidad);
    void clear();

    const QList<ExchangeRow>& rows(Side side) const { return side == Side::Back ? back_ : out_; }
    double totaldev() const { return totaldev_; }
    double totalcom() const { return totalcom_; }
    // Positive when the store owes the customer, negative when the customer pays.
    double Dif() const { return totaldev_ - totalcom_; }

private:
    QList<ExchangeRow> back_;
    QList<ExchangeRow> out_;
    double totaldev_ = 0;
    double totalcom_ = 0;
};

}  // namespace morva::aftersales
