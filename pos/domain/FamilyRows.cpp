/*
 * Keeps two settings of the product families in tbl_app_familias: whether the sales pad shows them
 * and their e-wallet percentage. Each setting has a listing ordered by name and a setter that
 * updates one family by Id. The listings copy their rows into value lists, so callers hold no open
 * query.
 */
#include "pos/domain/FamilyRows.h"

namespace morva::domain {

QString FamilyRows::sql(Sql which, const db::Dialect&) {
    switch (which) {
    case Sql::OnPad:
        return QStringLiteral("SELECT Id, Nombre FROM tbl_app_familias WHERE MostrarVenGra = 1 ORDER BY Nombre");
    case Sql::PadFlags:
        return QStringLiteral("SELECT Id, Nombre, MostrarVenGra FROM tbl_app_familias ORDER BY Nombre");
    case Sql::SetOnPad:
        return QStringLiteral("UPDATE tbl_app_familias SET MostrarVenGra = :mostrar WHERE Id = :id");
    case Sql::WalletShares:
        return QStringLiteral("SELECT Id, Nombre, PorcentajeMonedero FROM tbl_app_familias ORDER BY Nombre");
    case Sql::SetWalletShare:
        return QStringLiteral("UPDATE tbl_app_familias SET PorcentajeMonedero = :p WHERE Id = :id");
    case Sql::Count:
        break;
    }
    return {};
}

QList<Choice> FamilyRows::onPad() const {
    QSqlQuery q = sql_.exec(Sql::OnPad);
    QList<Choice> rows;
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

// A flag counts as shown only when it equals 1, the same test as the filter in OnPad; NULL or 2
// reads as hidden in both.
QList<PadFamily> FamilyRows::padFlags() const {
    QSqlQuery q = sql_.exec(Sql::PadFlags);
    QList<PadFamily> rows;
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() == 1});
    return rows;
}

void FamilyRows::setOnPad(int familia, bool shown) {
    // Written as 1 or 0 because the readers compare MostrarVenGra with the number 1.
    sql_.exec(Sql::SetOnPad, {{QStringLiteral("mostrar"), shown ? 1 : 0}, {QStringLiteral("id"), familia}});
}

// A NULL percentage reads as 0.
QList<WalletFamily> FamilyRows::walletShares() const {
    QSqlQuery q = sql_.exec(Sql::WalletShares);
    QList<WalletFamily> rows;
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    return rows;
}

void FamilyRows::setWalletShare(int familia, double porcentaje) {
    sql_.exec(Sql::SetWalletShare, {{QStringLiteral("p"), porcentaje}, {QStringLiteral("id"), familia}});
}

}  // namespace morva::domain
