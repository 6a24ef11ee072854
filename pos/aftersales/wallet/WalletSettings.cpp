#include "pos/aftersales/wallet/WalletSettings.h"

#include <QSqlQuery>

#include "pos/core/AppContext.h"
#include "schema/Backup.h"
#include "schema/Database.h"

namespace morva::aftersales {

namespace {

enum Row { kMonAct = 84, kMonLonCod = 85, kMonLonIde = 86, kMonPosIde = 87, kMonIde = 88, kMonFecha = 89 };

void writeRow(db::Database& db, int id, const QString& valor) {
    db.exec(QStringLiteral("UPDATE tbl_app_configuracion SET Valor = :valor WHERE Id = :id"),
            {{QStringLiteral("valor"), valor}, {QStringLiteral("id"), id}});
}

}  // namespace

void WalletSettings::setActive(bool on) {
    writeRow(*ctx_.cnn, kMonAct, on ? QStringLiteral("1") : QStringLiteral("0"));
    ctx_.conf.MonAct = on ? 1 : 0;
}

CardLayout WalletSettings::layout() const {
    const core::Settings& c = ctx_.conf;
    return {QString::number(c.MonLonCod), QString::number(c.MonLonIde), QString::number(c.MonPosIde), c.MonIde};
}

bool WalletSettings::saveLayout(const CardLayout& l) {
    bool okCod = false, okIde = false, okPos = false;
    const int lonCod = l.MonLonCod.trimmed().toInt(&okCod);
    const int lonIde = l.MonLonIde.trimmed().toInt(&okIde);
    const int posIde = l.MonPosIde.trimmed().toInt(&okPos);
    if (!okCod || !okIde || !okPos) return false;
    db::Database& db = *ctx_.cnn;
    db.transaction([&] {
        writeRow(db, kMonLonCod, l.MonLonCod);
        writeRow(db, kMonLonIde, l.MonLonIde);
        writeRow(db, kMonPosIde, l.MonPosIde);
        writeRow(db, kMonIde, l.MonIde);
        writeRow(db, kMonFecha, ctx_.conf.MonFecha);
    });
    core::Settings& c = ctx_.conf;
    c.MonLonCod = lonCod;
    c.MonLonIde = lonIde;
    c.MonPosIde = posIde;
    c.MonIde = l.MonIde;
    return true;
}

QList<FamilyPercent> WalletSettings::families() const {
    QSqlQuery q = ctx_.cnn->exec(
        QStringLiteral("SELECT Id, Nombre, PorcentajeMonedero FROM tbl_app_familias ORDER BY Nombre"));
    QList<FamilyPercent> rows;
    while (q.next()) rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    return rows;
}

void WalletSettings::setFamilyPercent(int familia, double porcentaje) {
    ctx_.cnn->exec(QStringLiteral("UPDATE tbl_app_familias SET PorcentajeMonedero = :p WHERE Id = :id"),
                   {{QStringLiteral("p"), porcentaje}, {QStringLiteral("id"), familia}});
}

WalletStats WalletSettings::stats() const {
    QSqlQuery q = ctx_.cnn->exec(
        QStringLiteral("SELECT COALESCE(SUM(Cantidad), 0), COUNT(*) FROM tbl_app_Monedero WHERE Cantidad > 0"));
    q.next();
    return {q.value(0).toDouble(), q.value(1).toInt()};
}

void resetWallets(const db::ConnectionSettings& where, const QString& backup, bool& backedUp) {
    db::Database connection(where);
    db::backupDatabase(connection, backup);
    backedUp = true;
    connection.exec(QStringLiteral("DELETE FROM tbl_app_monedero"));
}

}  // namespace morva::aftersales
