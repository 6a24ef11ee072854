/*
 * Reads and writes the e-wallet configuration, the families' percentages and the wallet totals,
 * and empties the wallets. The configuration lives twice, as rows in the database and as fields of
 * ctx_.conf(); the writers store the rows first and touch the fields only afterwards, so a store
 * error leaves the memory copy as it was. resetWallets stands outside the class because it works
 * without the shared context, on a connection opened from the settings it is given.
 */
#include "pos/aftersales/wallet/WalletSettings.h"

#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "pos/core/SettingsStore.h"
#include "pos/domain/FamilyRows.h"
#include "schema/Backup.h"
#include "schema/Database.h"

namespace morva::aftersales {

namespace {

// Ids of stored rows: a changed number would write into a different setting.
enum Row { kMonAct = 84, kMonLonCod = 85, kMonLonIde = 86, kMonPosIde = 87, kMonIde = 88, kMonFecha = 89 };

void writeRow(db::Database& db, int id, const QString& valor) { core::storeSetting(db, id, valor); }

}  // namespace

void WalletSettings::setActive(bool on) {
    writeRow(ctx_.cnn(), kMonAct, on ? QStringLiteral("1") : QStringLiteral("0"));
    ctx_.conf().MonAct = on ? 1 : 0;
}

CardLayout WalletSettings::layout() const {
    const core::Settings& c = ctx_.conf();
    return {QString::number(c.MonLonCod), QString::number(c.MonLonIde), QString::number(c.MonPosIde), c.MonIde};
}

bool WalletSettings::saveLayout(const CardLayout& l) {
    bool okCod = false, okIde = false, okPos = false;
    const int lonCod = l.MonLonCod.trimmed().toInt(&okCod);
    const int lonIde = l.MonLonIde.trimmed().toInt(&okIde);
    const int posIde = l.MonPosIde.trimmed().toInt(&okPos);
    // All three are checked before anything is written: 13, 8 and 1 pass, while 13, 8.5 and 1
    // store nothing. MonIde is free text and is not checked.
    if (!okCod || !okIde || !okPos) return false;
    db::Database& db = ctx_.cnn();
    db.transaction([&] {
        writeRow(db, kMonLonCod, l.MonLonCod);
        writeRow(db, kMonLonIde, l.MonLonIde);
        writeRow(db, kMonPosIde, l.MonPosIde);
        writeRow(db, kMonIde, l.MonIde);
        writeRow(db, kMonFecha, ctx_.conf().MonFecha);
    });
    core::Settings& c = ctx_.conf();
    c.MonLonCod = lonCod;
    c.MonLonIde = lonIde;
    c.MonPosIde = posIde;
    c.MonIde = l.MonIde;
    return true;
}

QList<FamilyPercent> WalletSettings::families() const {
    QList<FamilyPercent> rows;
    for (const domain::WalletFamily& f : domain::FamilyRows(ctx_.cnn()).walletShares())
        rows.append({f.id, f.Nombre, f.PorcentajeMonedero});
    return rows;
}

void WalletSettings::setFamilyPercent(int familia, double porcentaje) {
    domain::FamilyRows(ctx_.cnn()).setWalletShare(familia, porcentaje);
}

WalletStats WalletSettings::stats() const {
    // SUM over no rows is NULL, hence COALESCE. Balances of 50, 0 and 120.5 give a total of 170.5
    // and a count of 2.
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT COALESCE(SUM(Cantidad), 0), COUNT(*) FROM tbl_app_Monedero WHERE Cantidad > 0"));
    q.next();
    return {q.value(0).toDouble(), q.value(1).toInt()};
}

void resetWallets(const db::ConnectionSettings& where, const QString& backup, bool& backedUp) {
    db::Database connection(where);
    db::backupDatabase(connection, backup);
    // Set between the two steps: if the backup throws, the flag keeps the caller's value and the
    // DELETE is never reached.
    backedUp = true;
    connection.exec(QStringLiteral("DELETE FROM tbl_app_monedero"));
}

}  // namespace morva::aftersales
