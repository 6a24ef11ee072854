#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace morva::core {
class AppContext;
}
namespace morva::db {
class Database;
struct ConnectionSettings;
}  // namespace morva::db

namespace morva::aftersales {

// How a wallet card code is recognised, as typed in the four boxes.
struct CardLayout {
    QString MonLonCod, MonLonIde, MonPosIde, MonIde;
};

struct FamilyPercent {
    int Id = 0;
    QString Nombre;
    double PorcentajeMonedero = 0;
};

struct WalletStats {
    double total = 0;  // balance held in wallets
    int count = 0;     // wallets with a balance above 0
};

// The e-wallet settings (rows 84-89 of tbl_app_configuracion and their
// fields), the families' percentages and the wallets themselves.
class WalletSettings {
public:
    explicit WalletSettings(core::AppContext& ctx) : ctx_(ctx) {}

    void setActive(bool on);
    // False, changing nothing, when a length or the position is not a
    // whole number.
    bool saveLayout(const CardLayout& layout);
    CardLayout layout() const;

    QList<FamilyPercent> families() const;
    void setFamilyPercent(int familia, double porcentaje);
    WalletStats stats() const;

private:
    core::AppContext& ctx_;
};

// Copies the connected company database to `backup` (db::backupDatabase)
// and only then deletes every wallet; works on a connection of its own.
// Throws DbError; `backedUp` tells whether the copy was made.
void resetWallets(const db::ConnectionSettings& where, const QString& backup, bool& backedUp);

}  // namespace morva::aftersales
