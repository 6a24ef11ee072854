#include "pos/invoicing/cfdi32/FiscalAddresses.h"

#include <QSqlQuery>
#include <QVariant>

#include "schema/Database.h"

namespace morva::invoicing {
namespace {

std::string text(const QSqlQuery& q, int column) { return q.value(column).toString().toStdString(); }

Address addressOf(const QSqlQuery& q, int from) {
    return {text(q, from),     text(q, from + 1), text(q, from + 2), text(q, from + 3),
            text(q, from + 4), text(q, from + 5), text(q, from + 6), text(q, from + 7)};
}

std::string setting(db::Database& db, int id) {
    return db.scalar(QStringLiteral("SELECT Valor FROM tbl_app_configuracion WHERE Id = :id"), {{"id", id}})
        .toString()
        .toStdString();
}

}  // namespace

FiscalAddresses loadFiscalAddresses(db::Database& db, qint64 customer) {
    FiscalAddresses a;
    QSqlQuery datos = db.exec(
        QStringLiteral("SELECT Direccion1, Direccion2, NumeroInt, Colonia, Localidad, Municipio, "
                       "Estado, CodigoPostal, Contacto5 FROM View_App_Datos"));
    if (datos.next()) {
        a.issuer = addressOf(datos, 0);
        a.lugarExpedicion = text(datos, 8);
    }
    a.branch = {setting(db, 198), setting(db, 199), setting(db, 200), setting(db, 201),
                setting(db, 202), setting(db, 204), setting(db, 205), setting(db, 207)};
    QSqlQuery cliente = db.exec(QStringLiteral("SELECT Direccion, Numeroext, Numeroint, Colonia, Localidad, Ciudad, "
                                               "Estado, CP FROM tbl_app_clientes WHERE Id = :id"),
                                {{"id", customer}});
    if (cliente.next()) a.customer = addressOf(cliente, 0);
    return a;
}

}  // namespace morva::invoicing
