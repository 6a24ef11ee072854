/*
 * Carries out the settings screen's actions: storing accounts and switches, asking the provider
 * for balances, banks and movements, reporting payments and retrying top-ups. A provider call
 * mostly follows one path: the stored account is read and converted, a ServiceSoap is built for
 * the platform, the call runs through runInBackground, and the answer is shown, stored or returned
 * as rows. Settings are written through writeRow, which also refreshes the settings in memory that
 * later calls read. Where the provider must agree first, the local write comes after its approval.
 */
#include "pos/aftersales/topups/TopUpSettings.h"

#include <libxml/tree.h>

#include <QSqlQuery>

#include "common/Decimal.h"
#include "common/SecretBox.h"
#include "common/XmlDocument.h"
#include "pos/aftersales/topups/TopUpTexts.h"
#include "pos/aftersales/topups/TopUpTransmission.h"
#include "pos/core/AppContext.h"
#include "pos/core/BackgroundWork.h"
#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/core/SettingsRegistry.h"
#include "pos/core/SettingsStore.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::aftersales::topups {
namespace {

QString tr(const char* message) { return QString::fromUtf8(message); }
// Platform 1's row comes first, then platform 2's; GuardaryValidar and CambiaCodigo write to the
// same two ids.
constexpr int kCashierCodeRows[] = {189, 190};
const QString kApproved = QStringLiteral("000");

// Looks at direct children only and takes the first match. A missing element and an empty one both
// give "", so callers cannot tell them apart.
std::string childText(const xmlNode* parent, const char* name) {
    for (const xmlNode* n = parent->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xml::text(n->name) == name) {
            // libxml2 allocates this text for the caller, so it is copied into the string before
            // being freed.
            xmlChar* value = xmlNodeGetContent(n);
            std::string result = xml::text(value);
            xmlFree(value);
            return result;
        }
    return "";
}

QString dateText(const QVariant& value) {
    const QDateTime date = db::dateTimeOf(value);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

}  // namespace

// Seals if needed, stores, reads back and then applies the value to the settings in memory.
// Without the installation's key a cashier code throws before anything is stored; an empty code
// needs no key and is stored as it is.
void TopUpSettings::writeRow(int id, const QString& valor) {
    QString stored = valor;
    const bool secret = std::find(std::begin(kCashierCodeRows), std::end(kCashierCodeRows), id) !=
                        std::end(kCashierCodeRows);
    if (secret && !valor.isEmpty()) {
        const SecretBox* secrets = ctx_.installation().secrets();
        if (!secrets) throw std::runtime_error("No se pudo leer la llave de la instalación");
        stored = QString::fromStdString(secrets->seal(valor.toStdString()));
    }
    core::storeSetting(ctx_.cnn(), id, stored);
    // The field in memory is set from what the table now holds, not from the argument. For a
    // cashier code that is the sealed text, which is why applySetting is handed the secrets too.
    const QString readBack = core::storedSetting(ctx_.cnn(), id);
    if (const core::SettingDef* def = core::findSetting(id, core::SettingScope::Global))
        core::applySetting(*def, readBack, ctx_.conf(), ctx_.installation().secrets());
}

void TopUpSettings::setSwitch(bool on) {
    writeRow(182, on ? QStringLiteral("1") : QStringLiteral("0"));
    if (on) ctx_.messages().show(tr(texts::kResponsibility), core::MessageKind::Information);
}

// False covers both a refusal by the provider and a call that failed; only the failed call shows a
// message here. Exceptions other than ServiceError go on to the caller.
bool TopUpSettings::ValidaCredenciales(int ClientId, int StoreId, int PosId, const QString& ClerkCode, int Service) {
    // Built before the background work starts, so the settings and the installation's file are
    // read on the calling thread.
    const ServiceSoap soap = service(platformOf(Service));
    bool valid = false;
    try {
        // The work writes into a local by reference. This relies on runInBackground returning only
        // once the work has ended and on its raising the work's exception here, where the catch
        // waits.
        core::runInBackground(tr(texts::kValidating), parent_, [&] {
            valid = soap.ValidateCredentials({ClientId, StoreId, PosId, text(ClerkCode)});
        });
    } catch (const ServiceError& error) {
        ctx_.messages().showWithDetail(tr(texts::kUnreachable), QString::fromUtf8(error.what()),
                                       core::MessageKind::Warning);
        return false;
    }
    return valid;
}

// A client of blanks only counts as a removal and skips the provider. Otherwise the ids are
// converted and validated before the first writeRow, so an AccountError or a refusal leaves the
// stored account as it was.
bool TopUpSettings::GuardaryValidar(int platform, const Account& boxes) {
    const bool removing = boxes.client.trimmed().isEmpty();
    if (!removing) {
        const Credentials c = credentialsOf(boxes);
        if (!ValidaCredenciales(c.ClientId, c.StoreId, c.PosId, boxes.clerk, platform)) {
            ctx_.messages().show(tr(texts::kCredentialsInvalid), core::MessageKind::Warning);
            return false;
        }
    }
    // The rows alternate between the platforms: platform 1 uses 183, 185, 187 and 189, platform 2
    // uses 184, 186, 188 and 190.
    const int offset = platform == 1 ? 0 : 1;
    writeRow(183 + offset, boxes.client);
    writeRow(185 + offset, boxes.store);
    writeRow(187 + offset, boxes.terminal);
    writeRow(189 + offset, boxes.clerk);
    ctx_.messages().show(tr(removing ? texts::kCredentialsRemoved : texts::kCredentialsStored));
    return true;
}

// Uses the stored account, not what the boxes show. Nothing is caught here: an id that is not a
// number or a failed call reaches the caller with the old code still stored.
bool TopUpSettings::CambiaCodigo(int platform, const QString& Clerk_Old, const QString& Clerk_New) {
    const Account account = storedAccount(ctx_.conf(), platform);
    const long long client = accountNumber64(text(account.client));
    const int store = accountNumber(text(account.store));
    const ServiceSoap soap = service(platform);
    TransactionResponse answer;
    core::runInBackground(QString(), parent_,
                          [&] { answer = soap.ChangeClerkCode(client, store, text(Clerk_Old), text(Clerk_New)); });
    // Only "000" is an approval; an empty code is therefore treated as a refusal.
    if (text(answer.ResponseCode) != kApproved) {
        ctx_.messages().show(QStringLiteral("Error: ") + text(answer.ResponseMessage), core::MessageKind::Warning);
        return false;
    }
    // The provider has the new code now: a failed validation must not leave the old one stored.
    writeRow(platform == 1 ? 189 : 190, Clerk_New);
    return true;
}

// The try surrounds the whole loop, so a failure on platform 1 means platform 2 is not asked. Rows
// read before the failure are still returned.
QList<BalanceRow> TopUpSettings::ObtenerSaldos() {
    QList<BalanceRow> rows;
    try {
        for (int platform : {1, 2}) {
            const Account account = storedAccount(ctx_.conf(), platform);
            // A platform without a client has no account to ask about, so it is passed over before
            // credentialsOf could throw and end the loop for both.
            if (account.client.isEmpty()) continue;
            const Credentials credentials = credentialsOf(account);
            const ServiceSoap soap = service(platform);
            std::string document;
            core::runInBackground(tr(texts::kBalances), parent_, [&] { document = soap.GetAllBalances(credentials); });
            const xml::Document doc = xml::Document::parse(document);
            // A document without a root gives no rows, and the white space between elements, which
            // libxml2 keeps as text nodes, is stepped over.
            for (const xmlNode* n = doc.root() ? doc.root()->children : nullptr; n; n = n->next) {
                if (n->type != XML_ELEMENT_NODE) continue;
                BalanceRow row;
                row.ProviderName = text(childText(n, "ProviderName"));
                double balance = 0;
                const std::string balanceText = childText(n, "Balance");
                // Thrown to reach the catch below: an unreadable balance ends the list with a
                // message instead of appearing as a balance of 0.
                if (!parseNumber(balanceText, balance)) throw ServiceError("saldo ilegible");
                row.Balance = ctx_.conf().moneyText(balance);
                row.CarrierId = text(childText(n, "CarrierId"));
                // The "Global" row also names the local carriers of this platform. Each name is
                // followed by a separator, so carriers A and B give "A, B, ".
                if (row.ProviderName.trimmed() == QLatin1String("Global"))
                    for (const auto& [nombre, service] : carriers())
                        if (service == platform) row.carriers += nombre + QStringLiteral(", ");
                rows.append(row);
            }
        }
    } catch (const std::exception& error) {
        ctx_.messages().showWithDetail(tr(texts::kBalancesFailed), QString::fromUtf8(error.what()),
                                       core::MessageKind::Warning);
    }
    return rows;
}

std::pair<QStringList, QStringList> TopUpSettings::ObtenerBancosymetodospago() {
    // Platform 1 wins when both have a WSDL. With 0, neither has one: no call is made and both
    // lists stay empty.
    const int platform = !ctx_.conf().Rec_WSDLServ1.isEmpty() ? 1 : !ctx_.conf().Rec_WSDLServ2.isEmpty() ? 2 : 0;
    std::pair<QStringList, QStringList> lists;
    if (platform != 0) {
        const ServiceSoap soap = service(platform);
        // Both calls share one wait. If the second fails, its exception leaves the method and the
        // banks already read are lost with it.
        core::runInBackground(QString(), parent_, [&] {
            for (const std::string& bank : soap.GetAvailableBanks()) lists.first << text(bank);
            for (const std::string& method : soap.GetAvailablePaymentMethods()) lists.second << text(method);
        });
    }
    // Banks A and B with method C read "A, B,  -- C, ".
    QString message;
    for (const QString& bank : lists.first) message += bank + QStringLiteral(", ");
    message += QStringLiteral(" -- ");
    for (const QString& method : lists.second) message += method + QStringLiteral(", ");
    ctx_.messages().show(platform != 0 ? message : QString());
    return lists;
}

// Checks the required fields, converts the account, sends, and writes the history row last, so
// that a row in Tbl_Rec_HistorialPagos stands for a report the provider approved.
TopUpSettings::Payment TopUpSettings::EnviarPago(const PaymentReport& p) {
    if (p.Banco.trimmed().isEmpty() || p.MetodoPago.trimmed().isEmpty() || p.Proveedor.trimmed().isEmpty()) {
        ctx_.messages().show(tr(texts::kPaymentIncomplete), core::MessageKind::Warning);
        return Payment::Incomplete;
    }
    const Account account = storedAccount(ctx_.conf(), platformOf(p.Servicio));
    PayNotification n;
    // The ids travel as text but pass through accountNumber first, so a setting that is not a
    // whole number throws AccountError before anything is sent.
    n.clientId = std::to_string(accountNumber(text(account.client)));
    n.storeId = std::to_string(accountNumber(text(account.store)));
    n.clerkCode = text(account.clerk);
    n.amount = plainText(p.Monto);
    n.bank = text(p.Banco);
    n.documentNumber = text(p.Folio);
    n.documentDateyyyyMMdd = text(p.Fecha.toString(QStringLiteral("yyyyMMdd")));
    n.originAccountNumber = text(p.Cuenta);
    n.paymentMethod = text(p.MetodoPago);
    n.carriername = text(p.Proveedor);
    const ServiceSoap soap = service(platformOf(p.Servicio));
    PayNotificationResult answer;
    // A time-out is a ServiceError as well, so NotTaken means that no approval arrived; it does
    // not prove that the provider never got the report.
    try {
        core::runInBackground(tr(texts::kSendingPayment), parent_, [&] { answer = soap.SubmitPayNotification(n); });
    } catch (const ServiceError& error) {
        ctx_.messages().showWithDetail(tr(texts::kPaymentNotSent), QString::fromUtf8(error.what()),
                                       core::MessageKind::Warning);
        return Payment::NotTaken;
    }
    if (text(answer.ResponseCode) != kApproved) {
        ctx_.messages().show(QStringLiteral("Error! :") + text(answer.ResponseMessage), core::MessageKind::Warning);
        return Payment::NotTaken;
    }
    // Fecha is stored as the start of its day, and the status text is cut to 250 characters, its
    // "Id Reporte Pago: " prefix included.
    ctx_.cnn().exec(
        QStringLiteral("INSERT INTO Tbl_Rec_HistorialPagos (Monto, Banco, Folio, Fecha, MetodoPago, Cuenta, "
                       "Proveedor, ProveedorDesc, Status, \"Mensaje Status\") VALUES (:monto, :banco, "
                       ":folio, :fecha, :metodo, :cuenta, :proveedor, :desc, :status, :mensaje)"),
        {{"monto", p.Monto},
         {"banco", p.Banco},
         {"folio", p.Folio},
         {"fecha", db::sqlDateTime(p.Fecha.startOfDay())},
         {"metodo", p.MetodoPago},
         {"cuenta", p.Cuenta},
         {"proveedor", p.Proveedor},
         {"desc", p.ProveedorDesc},
         {"status", QStringLiteral("Enviado")},
         {"mensaje", (QStringLiteral("Id Reporte Pago: ") + text(answer.PaymentId) + QStringLiteral(" - ") +
                      text(answer.OtherInfo))
                         .left(250)}});
    ctx_.messages().show(tr(texts::kPaymentSent));
    return Payment::Stored;
}

// Nothing is caught here, so a bad account setting or a failed call reaches the caller as an
// exception, and an empty list means the provider returned no sales.
QList<QStringList> TopUpSettings::ConsultarMovimientos(const QDate& FechaInicio, const QDate& FechaFin, int Servicio) {
    const int platform = platformOf(Servicio);
    const Account account = storedAccount(ctx_.conf(), platform);
    PeriodQuery q;
    q.dtStartyyyyMMdd = text(FechaInicio.toString(QStringLiteral("yyyyMMdd")));
    q.dtEndyyyyMMdd = text(FechaFin.toString(QStringLiteral("yyyyMMdd")));
    q.clientId = std::to_string(accountNumber(text(account.client)));
    q.storeId = std::to_string(accountNumber(text(account.store)));
    q.posid = std::to_string(accountNumber(text(account.terminal)));
    // Set to "" and not left unset, because an unset Text is left out of the request while an
    // empty one is written.
    q.productcategory = "";
    const ServiceSoap soap = service(platform);
    std::vector<TransactionsSales> sales;
    core::runInBackground(QString(), parent_, [&] { sales = soap.GetTransactionFromPeriod(q); });
    QList<QStringList> rows;
    // The cells are positional, 17 to a row, so a change of order here must be matched wherever
    // the rows are displayed. TotalCharge, ClientUtility, StoreId and ProductCategoryId are not
    // passed on.
    for (const TransactionsSales& s : sales)
        rows.append({QString::number(s.TransactionId), QString::number(s.ClientId), QString::number(s.PosId),
                     text(s.TransactionDate), text(s.ProductName), text(s.CarrierName), text(plainText(s.Amount)),
                     text(s.Authorization), text(s.ResponseCode), text(s.InternalResponseMessage),
                     QString::number(s.POSTransactionId), text(s.Reference1), text(s.Reference2), text(s.Reference3),
                     text(s.StoreName), text(s.CashierFirsName), text(s.CashierLastName)});
    return rows;
}

// Nota must be a number above 0 for the movement to count as sold; null, text that is not a number
// and 0 are all refused.
void TopUpSettings::Reintentar(int movimiento) {
    const QVariant nota = ctx_.cnn().scalar(QStringLiteral("SELECT Nota FROM Tbl_Rec_Movimientos WHERE Id = :id"),
                                            {{"id", movimiento}});
    if (nota.isNull() || nota.toInt() <= 0) {
        ctx_.messages().show(tr(texts::kNotPaid), core::MessageKind::Warning);
        return;
    }
    TopUpTransmission transmission(ctx_, parent_);
    // The check comes first so that a movement the provider has already approved is not sent a
    // second time.
    if (!transmission.ChecaRecargasServicios(movimiento)) transmission.AplicaRecargasServicios(movimiento);
}

// Fecha is saved without a time of day, so payments of the same day tie and Id decides which is
// newer.
QList<QStringList> TopUpSettings::payments() {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT ProveedorDesc, Monto, Banco, Folio, Fecha, Cuenta, MetodoPago, "
                       "\"Mensaje Status\" FROM Tbl_Rec_HistorialPagos ORDER BY Fecha DESC, "
                       "Id DESC"));
    QList<QStringList> rows;
    while (q.next())
        rows.append({q.value(0).toString(), ctx_.conf().moneyText(q.value(1).toDouble()), q.value(2).toString(),
                     q.value(3).toString(), db::dateTimeOf(q.value(4)).date().toString(QStringLiteral("dd/MM/yyyy")),
                     q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
    return rows;
}

// The left joins keep movements that have no answer or no matching user, with those cells empty. A
// movement with several rows in Tbl_Rec_Respuestas appears once for each.
QList<QStringList> TopUpSettings::history() {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("SELECT M.Id, M.Nombre, M.Referencia1, M.Monto, U.Nombre, M.Nota, R.ResponseMessage, "
                       "R.ProviderAuthorization, R.TransactionDate, R.TransactionId FROM Tbl_Rec_Movimientos M "
                       "LEFT JOIN Tbl_Rec_Respuestas R ON R.Movimiento = M.Id "
                       "LEFT JOIN tbl_app_usuarios U ON U.Id = M.Usuario ORDER BY M.Id DESC"));
    QList<QStringList> rows;
    // The mask shows the last four characters here, one more than lineText: "5512345678" becomes
    // "******5678".
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(),
                     QStringLiteral("******") + q.value(2).toString().right(4), text(plainText(q.value(3).toDouble())),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                     dateText(q.value(8)), q.value(9).toString()});
    return rows;
}

// The number in each pair is the carrier's Service, which ObtenerSaldos compares with the
// platform, 1 or 2.
QList<std::pair<QString, int>> TopUpSettings::carriers() {
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral("SELECT Nombre, Service FROM Tbl_Rec_Carriers ORDER BY Id, IdUnico"));
    QList<std::pair<QString, int>> list;
    while (q.next()) list.append({q.value(0).toString(), q.value(1).toInt()});
    return list;
}

// Value i goes to row 191 + i, so the caller's order decides which setting gets it. A shorter list
// leaves the remaining rows untouched, and values past the sixth are ignored.
void TopUpSettings::saveExtras(const QStringList& values) {
    for (int i = 0; i < 6 && i < values.size(); ++i) writeRow(191 + i, values[i]);
    ctx_.messages().show(tr(texts::kExtrasSaved));
}

}  // namespace morva::aftersales::topups
