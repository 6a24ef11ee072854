/*
 * Holds the SELECT for each list box catalogue and turns its rows into small structs. The columns
 * are read by position, so the column order of a statement must match the reader that runs it.
 * Most statements give an Id and a text and share one reader; tax rates and bank accounts have
 * other columns and readers of their own.
 */
#include "pos/domain/ChoiceLists.h"

namespace morva::domain {

QString ChoiceLists::sql(Sql which, const db::Dialect&) {
    switch (which) {
    case Sql::Salespeople:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_vendedores ORDER BY Nombre");
    case Sql::SalespeopleById:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_vendedores ORDER BY Id");
    case Sql::Suppliers:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_proveedores ORDER BY Nombre");
    case Sql::Families:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_familias ORDER BY Nombre");
    case Sql::FamiliesById:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_familias ORDER BY Id");
    case Sql::Warehouses:
        // Id breaks ties, so warehouses with the same name keep a steady order.
        return QStringLiteral("SELECT Id, Almacen FROM tbl_app_almacenes ORDER BY Almacen, Id");
    case Sql::Users:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_usuarios ORDER BY Nombre");
    case Sql::CustomerCategories:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_categoriasclientes ORDER BY Nombre");
    case Sql::CustomerCategoriesById:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_categoriasclientes ORDER BY Id");
    case Sql::Discounts:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_descuentos ORDER BY Nombre");
    case Sql::MarketingMedia:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_mercadotecnia ORDER BY Nombre");
    case Sql::InstalmentPlans:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_plazos ORDER BY Id");
    case Sql::Units:
        return QStringLiteral("SELECT Id, Unidad FROM tbl_app_unidades ORDER BY Unidad");
    case Sql::Branches:
        return QStringLiteral("SELECT Id, Sucursal FROM tbl_app_sucursales ORDER BY Id");
    case Sql::Liabilities:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_pasivos ORDER BY Nombre");
    case Sql::FinanceCategories:
        return QStringLiteral("SELECT Id, Categoria FROM tbl_app_categoriasfinanzas ORDER BY Categoria");
    case Sql::AdjustmentReasons:
        return QStringLiteral("SELECT Id, Motivo FROM tbl_app_motivosajustes ORDER BY Motivo");
    case Sql::TaxRates:
        // The first column is the name, not an Id. Through list() it would be converted to a
        // number and the rate would end up as the name.
        return QStringLiteral("SELECT Nombre, Porcentaje FROM tbl_app_impuestos ORDER BY Id");
    case Sql::BankAccountsByBank:
        // Differs from the statement below only in its order. Accounts at the same bank come in no
        // fixed order here.
        return QStringLiteral("SELECT Id, Banco, Cuenta FROM tbl_app_cuentasbancos ORDER BY Banco");
    case Sql::BankAccountsById:
        return QStringLiteral("SELECT Id, Banco, Cuenta FROM tbl_app_cuentasbancos ORDER BY Id");
    // Count is no statement and gives a null string. Naming it instead of using a default lets the
    // compiler warn when a new value has no case.
    case Sql::Count:
        break;
    }
    return {};
}

// Only for statements that select an Id and then a text. An empty table gives an empty list, and a
// NULL text becomes an empty string.
QList<Choice> ChoiceLists::list(Sql which) const {
    QSqlQuery q = sql_.exec(which);
    QList<Choice> rows;
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

// Takes no statement as argument, since a single one has this shape. A NULL rate reads as 0.
QList<TaxRate> ChoiceLists::taxRates() const {
    QSqlQuery q = sql_.exec(Sql::TaxRates);
    QList<TaxRate> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toDouble()});
    return rows;
}

// Only for the two bank account statements, which select Id, bank and account in that order.
QList<BankAccount> ChoiceLists::accounts(Sql which) const {
    QSqlQuery q = sql_.exec(which);
    QList<BankAccount> rows;
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return rows;
}

}  // namespace morva::domain
