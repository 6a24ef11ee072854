#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "pos/domain/Statements.h"

namespace morva::domain {

// The columns of a customer (tbl_app_clientes) the modules read.
struct Customer {
    int Id = 0;
    QString Nombre;
    QString Direccion, Numeroext, Numeroint, Colonia, Localidad, Ciudad, Estado, CP;
    QString Telefono, Correo, Correo2;
    QString RFC, RazonSocial;
    int Precio = 0;     // fixed price level, 0 = none
    int Descuento = 0;  // tbl_app_descuentos.Id, 0 = none
    QString Monedero;   // e-wallet card code, empty = none
    bool Credito = false;
    double LimiteCredito = 0;
    int DiasCredito = 0;
    QString TipoDePagoPlazos;
    int Vendedor = 0;
};

struct CustomerMail {
    QString Nombre;
    QString Correo;
};

// The customers as the modules share them: lookups by Id and the e-wallet
// card a customer carries. The customers screen edits the other columns.
class CustomerRows {
public:
    explicit CustomerRows(db::Database& db) : sql_(db, &CustomerRows::sql) {}

    std::optional<Customer> find(qint64 id) const;
    // The customer's name; null when there is no such customer.
    QVariant name(qint64 id) const;
    // Every column of the customer, for a printed document's data set.
    QSqlQuery whole(qint64 id) const;
    void setWalletCard(qint64 id, const QString& codigo);
    // The customers with an e-mail address, of one category or of all, by Id.
    QList<CustomerMail> withMail(std::optional<int> categoria) const;

    enum class Sql { Find, Name, Whole, SetWalletCard, WithMail, WithMailOfCategory, Count };
    static QString sql(Sql which, const db::Dialect& dialect);

private:
    Statements<Sql> sql_;
};

}  // namespace morva::domain
