/*
 * Collects the three addresses and the place of issue from a view, the stored settings and the
 * customer's row. A source without a row leaves its fields empty instead of failing;
 * Cfdi32Builder::check() later refuses the required ones that are missing.
 */
#include "pos/invoicing/cfdi32/FiscalAddresses.h"

#include <QSqlQuery>
#include <QVariant>

#include "pos/core/SettingsStore.h"
#include "pos/domain/CustomerRows.h"
#include "schema/Database.h"

namespace morva::invoicing {
namespace {

std::string text(const QSqlQuery& q, int column) { return q.value(column).toString().toStdString(); }

// Reads eight columns in a row from `from` on, so the query must list them in the field order of
// Address.
Address addressOf(const QSqlQuery& q, int from) {
    return {text(q, from),     text(q, from + 1), text(q, from + 2), text(q, from + 3),
            text(q, from + 4), text(q, from + 5), text(q, from + 6), text(q, from + 7)};
}

std::string setting(db::Database& db, int id) { return core::storedSetting(db, id).toStdString(); }

}  // namespace

FiscalAddresses loadFiscalAddresses(db::Database& db, qint64 customer) {
    FiscalAddresses a;
    QSqlQuery datos = db.exec(
        QStringLiteral("SELECT Direccion1, Direccion2, NumeroInt, Colonia, Localidad, Municipio, "
                       "Estado, CodigoPostal, Contacto5 FROM View_App_Datos"));
    if (datos.next()) {
        // Columns 0 to 7 are the address and column 8 is the place of issue; a column inserted in
        // the query shifts both.
        a.issuer = addressOf(datos, 0);
        a.lugarExpedicion = text(datos, 8);
    }
    // The ids follow the field order of Address and are not consecutive: 203 and 206 are skipped.
    a.branch = {setting(db, 198), setting(db, 199), setting(db, 200), setting(db, 201),
                setting(db, 202), setting(db, 204), setting(db, 205), setting(db, 207)};
    if (const std::optional<domain::Customer> c = domain::CustomerRows(db).find(customer))
        a.customer = {c->Direccion.toStdString(), c->Numeroext.toStdString(), c->Numeroint.toStdString(),
                      c->Colonia.toStdString(),   c->Localidad.toStdString(), c->Ciudad.toStdString(),
                      c->Estado.toStdString(),    c->CP.toStdString()};
    return a;
}

}  // namespace morva::invoicing
