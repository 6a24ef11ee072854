/*
 * Offers one method per catalogue and order, so that callers never handle a statement themselves.
 * The public methods pick an Sql value and pass it to a shared private reader, which runs it
 * through the statement holder and builds the rows. Nothing is kept between calls: each one
 * queries again and sees the current rows.
 */
#pragma once

#include <QList>
#include <QString>

#include "pos/domain/Statements.h"

namespace morva::domain {

// One row of a small catalogue as a list box shows it.
struct Choice {
    int id = 0;
    QString name;
};

// Carries no id, so the name is all a caller has to tell one rate from another.
struct TaxRate {
    QString Nombre;
    double Porcentaje = 0;
};

// Bank and account stay in separate fields, so the screen decides how to join them.
struct BankAccount {
    int id = 0;
    QString Banco;
    QString Cuenta;
};

// The small catalogues the screens offer in their list boxes, each in the
// order its screens show it.
class ChoiceLists {
public:
    // Hands over the function that supplies the text for each Sql value, so a new value also needs
    // its case there.
    explicit ChoiceLists(db::Database& db) : sql_(db, &ChoiceLists::sql) {}

    // Catalogues that are shown in two orders have two methods, and the one ending in ById sorts
    // by Id. The rows are the same in both.
    QList<Choice> salespeople() const { return list(Sql::Salespeople); }
    QList<Choice> salespeopleById() const { return list(Sql::SalespeopleById); }
    QList<Choice> suppliers() const { return list(Sql::Suppliers); }
    QList<Choice> families() const { return list(Sql::Families); }
    QList<Choice> familiesById() const { return list(Sql::FamiliesById); }
    // By name, then Id.
    QList<Choice> warehouses() const { return list(Sql::Warehouses); }
    QList<Choice> users() const { return list(Sql::Users); }
    QList<Choice> customerCategories() const { return list(Sql::CustomerCategories); }
    QList<Choice> customerCategoriesById() const { return list(Sql::CustomerCategoriesById); }
    QList<Choice> discounts() const { return list(Sql::Discounts); }
    QList<Choice> marketingMedia() const { return list(Sql::MarketingMedia); }
    QList<Choice> instalmentPlans() const { return list(Sql::InstalmentPlans); }
    QList<Choice> units() const { return list(Sql::Units); }
    QList<Choice> branches() const { return list(Sql::Branches); }
    QList<Choice> liabilities() const { return list(Sql::Liabilities); }
    QList<Choice> financeCategories() const { return list(Sql::FinanceCategories); }
    QList<Choice> adjustmentReasons() const { return list(Sql::AdjustmentReasons); }
    QList<TaxRate> taxRates() const;
    QList<BankAccount> bankAccountsByBank() const { return accounts(Sql::BankAccountsByBank); }
    QList<BankAccount> bankAccountsById() const { return accounts(Sql::BankAccountsById); }

    // Declared ahead of the private members because their declarations use it. The inline methods
    // above can name it too, since their bodies are compiled as if the class were complete.
    enum class Sql {
        Salespeople,
        SalespeopleById,
        Suppliers,
        Families,
        FamiliesById,
        Warehouses,
        Users,
        CustomerCategories,
        CustomerCategoriesById,
        Discounts,
        MarketingMedia,
        InstalmentPlans,
        Units,
        Branches,
        Liabilities,
        FinanceCategories,
        AdjustmentReasons,
        TaxRates,
        BankAccountsByBank,
        BankAccountsById,
        Count
    };
    static QString sql(Sql which, const db::Dialect& dialect);

private:
    // Private because the argument is not checked: a value whose columns do not fit the reader
    // would give wrong rows instead of an error.
    QList<Choice> list(Sql which) const;
    QList<BankAccount> accounts(Sql which) const;

    Statements<Sql> sql_;
};

}  // namespace morva::domain
