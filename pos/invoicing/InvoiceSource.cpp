/*
 * Reads from the database what building and stamping an invoice need. readInvoiceSettings comes
 * first, since loadInvoiceInput takes its result and copies the VAT rate and the branch postal
 * code into the input. loadInvoiceInput then adds the notes with their lines, the issuer, the
 * customer and the options of the request. Nothing is written here, and a row that is not found
 * leaves default values instead of raising an error.
 */
#include "pos/invoicing/InvoiceSource.h"

#include <QSqlQuery>
#include <QVariant>

#include "common/SecretBox.h"
#include "pos/core/SettingsStore.h"
#include "pos/domain/CustomerRows.h"
#include "schema/Database.h"

namespace morva::invoicing {
namespace {

std::string text(const QSqlQuery& q, int column) { return q.value(column).toString().toStdString(); }

std::string setting(db::Database& db, int id) { return core::storedSetting(db, id).toStdString(); }

std::vector<NoteLine> linesOf(db::Database& db, qint64 noteId) {
    // A line whose product is gone still belongs on the invoice, with the default keys.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT K.Saldo, K.Codigo, K.Nombre, K.Precio, K.PrecioSIVA, K.Cantidad, K.TotalIVA, "
                       "K.IEPS, K.TotalIEPS, K.ISH, K.TotalISH, K.Unidad, P.UnidadSAT, P.ClaveSAT, "
                       "P.CodigoDeBarras FROM tbl_app_kardex K LEFT JOIN tbl_app_productos P ON K.Codigo = P.Id "
                       "WHERE K.Saldo = :saldo ORDER BY K.Id"),
        {{"saldo", noteId}});
    std::vector<NoteLine> lines;
    // Columns are read by position, so the indexes must follow the order of the SELECT: K.Unidad
    // is 11, P.UnidadSAT 12. For a product that is gone, columns 12 to 14 are null and text()
    // turns them into empty strings.
    while (q.next()) {
        NoteLine l;
        l.saldo = q.value(0).toLongLong();
        l.codigo = q.value(1).toLongLong();
        l.nombre = text(q, 2);
        l.precio = q.value(3).toDouble();
        l.precioSiva = q.value(4).toDouble();
        l.cantidad = q.value(5).toDouble();
        l.totalIva = q.value(6).toDouble();
        l.ieps = q.value(7).toDouble();
        l.totalIeps = q.value(8).toDouble();
        l.ish = q.value(9).toDouble();
        l.totalIsh = q.value(10).toDouble();
        l.unidad = text(q, 11);
        l.unidadSat = text(q, 12);
        l.claveSat = text(q, 13);
        l.codigoDeBarras = text(q, 14);
        lines.push_back(std::move(l));
    }
    return lines;
}

Note noteOf(db::Database& db, qint64 id) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT Id, MetodoPago, Cuenta, InfoDescuento, Iva, Total, SubTotal, "
                                         "TotalIVA, TotalIEPS, Credito FROM tbl_app_saldos WHERE Id = :id"),
                          {{"id", id}});
    Note n;
    // The id comes from the argument, so a note without a header row still carries it, with zero
    // amounts and empty texts, and its lines are read all the same.
    n.id = id;
    if (q.next()) {
        n.metodoPago = text(q, 1);
        n.cuenta = text(q, 2);
        n.infoDescuento = text(q, 3);
        n.iva = q.value(4).toInt();
        n.total = q.value(5).toDouble();
        n.subTotal = q.value(6).toDouble();
        n.totalIva = q.value(7).toDouble();
        n.totalIeps = q.value(8).toDouble();
        n.credito = q.value(9).toBool();
    }
    n.lines = linesOf(db, id);
    return n;
}

}  // namespace

InvoiceSettings readInvoiceSettings(db::Database& db, const SecretBox* secrets) {
    // Goes only around the two passwords, 149 and 73; the other rows are read as plain text.
    const auto secret = [&](int id) {
        const std::string stored = setting(db, id);
        return secrets ? secrets->open(stored) : stored;
    };
    InvoiceSettings s;
    s.certificateFile = setting(db, 147);
    s.keyFile = setting(db, 148);
    s.keyPassword = secret(149);
    s.account = setting(db, 72);
    s.accountPassword = secret(73);
    s.confIva = QString::fromStdString(setting(db, 70)).toDouble();
    s.branchPostalCode = setting(db, 207);
    return s;
}

InvoiceInput loadInvoiceInput(db::Database& db, const InvoiceRequest& request, const InvoiceSettings& settings) {
    InvoiceInput in;
    // Keeps the order of the request. It matters later: a global invoice takes its tax name, and
    // the stored document its Cuenta, from the first note.
    for (qint64 id : request.notes) in.notes.push_back(noteOf(db, id));
    QSqlQuery issuer = db.exec(QStringLiteral("SELECT RFC, RazonSocial, Regimen, CodigoPostal FROM View_App_Datos"));
    if (issuer.next()) in.issuer = {text(issuer, 0), text(issuer, 1), text(issuer, 2), text(issuer, 3)};
    // An unknown customer id leaves the customer with id 0 and empty texts.
    if (const std::optional<domain::Customer> c = domain::CustomerRows(db).find(request.customer))
        in.customer = {c->Id,
                       c->RFC.toStdString(),
                       c->RazonSocial.toStdString(),
                       c->Correo.toStdString(),
                       c->Correo2.toStdString(),
                       c->Nombre.toStdString()};
    in.options = request.options;
    in.confIva = settings.confIva;
    in.branchPostalCode = settings.branchPostalCode;
    return in;
}

}  // namespace morva::invoicing
