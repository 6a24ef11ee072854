#pragma once

#include <QList>
#include <QString>

#include "pos/domain/ChoiceLists.h"
#include "pos/domain/Statements.h"

namespace morva::domain {

// A family with its button on the sales screen's pad shown or not.
struct PadFamily {
    int id = 0;
    QString Nombre;
    bool shown = false;
};

// A family with the share of a sale's amount its products give to the e-wallet.
struct WalletFamily {
    int id = 0;
    QString Nombre;
    double PorcentajeMonedero = 0;
};

// The product families' own settings (tbl_app_familias): the pad of the
// sales screen and the e-wallet's share. Their plain lists are in ChoiceLists.
class FamilyRows {
public:
    explicit FamilyRows(db::Database& db) : sql_(db, &FamilyRows::sql) {}

    // The families whose buttons the pad shows, by name.
    QList<Choice> onPad() const;
    // Every family and whether the pad shows it, by name.
    QList<PadFamily> padFlags() const;
    void setOnPad(int familia, bool shown);
    // Every family with its e-wallet share, by name.
    QList<WalletFamily> walletShares() const;
    void setWalletShare(int familia, double porcentaje);

    enum class Sql { OnPad, PadFlags, SetOnPad, WalletShares, SetWalletShare, Count };
    static QString sql(Sql which, const db::Dialect& dialect);

private:
    Statements<Sql> sql_;
};

}  // namespace morva::domain
