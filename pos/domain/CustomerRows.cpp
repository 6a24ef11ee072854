/*
 * Looks customers up in tbl_app_clientes, lists those with an e-mail address and stores their
 * e-wallet card code. find() copies a fixed set of columns into a Customer, whereas whole() hands
 * the open query to the caller. The dialect goes unused because these statements are plain SQL.
 * Reading is by column position, so the SELECT lists and the code that unpacks them have to change
 * together.
 */
#include "pos/domain/CustomerRows.h"

namespace morva::domain {

QString CustomerRows::sql(Sql which, const db::Dialect&) {
    switch (which) {
    // The order of this list is what find() relies on: Id is column 0 and Vendedor column 22. Add
    // new columns at the end, or renumber the reads.
    case Sql::Find:
        return QStringLiteral(
            "SELECT Id, Nombre, Direccion, Numeroext, Numeroint, Colonia, Localidad, Ciudad, Estado, CP, Telefono, "
            "Correo, Correo2, RFC, RazonSocial, Precio, Descuento, Monedero, Credito, LimiteCredito, DiasCredito, "
            "TipoDePagoPlazos, Vendedor FROM tbl_app_clientes WHERE Id = :id");
    case Sql::Name:
        return QStringLiteral("SELECT Nombre FROM tbl_app_clientes WHERE Id = :id");
    case Sql::Whole:
        return QStringLiteral("SELECT * FROM tbl_app_clientes WHERE Id = :id");
    case Sql::SetWalletCard:
        return QStringLiteral("UPDATE tbl_app_clientes SET Monedero = :codigo WHERE Id = :id");
    // The filter drops NULL addresses; an empty string is not NULL and stays in the list.
    case Sql::WithMail:
        return QStringLiteral("SELECT Nombre, Correo FROM tbl_app_clientes WHERE Correo IS NOT NULL ORDER BY Id");
    case Sql::WithMailOfCategory:
        return QStringLiteral(
            "SELECT Nombre, Correo FROM tbl_app_clientes WHERE Correo IS NOT NULL AND Categoria = :categoria "
            "ORDER BY Id");
    case Sql::Count:
        break;
    }
    return {};
}

std::optional<Customer> CustomerRows::find(qint64 id) const {
    QSqlQuery q = sql_.exec(Sql::Find, {{QStringLiteral("id"), id}});
    if (!q.next()) return std::nullopt;
    // A NULL column turns into an empty string here and into 0 or false in the numeric reads,
    // which matches the "none" values of Customer.
    const auto text = [&](int column) { return q.value(column).toString(); };
    Customer c;
    c.Id = q.value(0).toInt();
    c.Nombre = text(1);
    c.Direccion = text(2);
    c.Numeroext = text(3);
    c.Numeroint = text(4);
    c.Colonia = text(5);
    c.Localidad = text(6);
    c.Ciudad = text(7);
    c.Estado = text(8);
    c.CP = text(9);
    c.Telefono = text(10);
    c.Correo = text(11);
    c.Correo2 = text(12);
    c.RFC = text(13);
    c.RazonSocial = text(14);
    c.Precio = q.value(15).toInt();
    c.Descuento = q.value(16).toInt();
    c.Monedero = text(17);
    c.Credito = q.value(18).toBool();
    c.LimiteCredito = q.value(19).toDouble();
    c.DiasCredito = q.value(20).toInt();
    c.TipoDePagoPlazos = text(21);
    c.Vendedor = q.value(22).toInt();
    return c;
}

QVariant CustomerRows::name(qint64 id) const { return sql_.scalar(Sql::Name, {{QStringLiteral("id"), id}}); }

// SELECT * fixes no column order, so read the result by column name. The query still stands before
// its first row.
QSqlQuery CustomerRows::whole(qint64 id) const { return sql_.exec(Sql::Whole, {{QStringLiteral("id"), id}}); }

void CustomerRows::setWalletCard(qint64 id, const QString& codigo) {
    sql_.exec(Sql::SetWalletCard, {{QStringLiteral("codigo"), codigo}, {QStringLiteral("id"), id}});
}

QList<CustomerMail> CustomerRows::withMail(std::optional<int> categoria) const {
    // The test is whether a category was given, not its value: category 0 still filters, and only
    // an absent one lists every category.
    QSqlQuery q = categoria ? sql_.exec(Sql::WithMailOfCategory, {{QStringLiteral("categoria"), *categoria}})
                            : sql_.exec(Sql::WithMail);
    QList<CustomerMail> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

}  // namespace morva::domain
