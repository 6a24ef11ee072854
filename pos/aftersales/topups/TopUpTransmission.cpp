/*
 * Sends a stored top-up movement to the provider's web service, or asks what became of it, and
 * records the reply. Both ways start in movement(), which builds the request from the database row
 * and the platform's account; firstAnswer() then runs the service calls on a background thread
 * until one returns, and store() writes the reply over the previous one for that movement.
 * storedAnswer() reads that row back. Without a reply nothing is stored, so an earlier answer
 * stays as it was.
 */
#include "pos/aftersales/topups/TopUpTransmission.h"

#include <QDateTime>
#include <QSqlQuery>
#include <stdexcept>

#include "pos/aftersales/topups/TopUpAccount.h"
#include "pos/aftersales/topups/TopUpTexts.h"
#include "pos/aftersales/topups/UpdateOrInsert.h"
#include "pos/core/AppContext.h"
#include "pos/core/BackgroundWork.h"
#include "pos/core/MessageService.h"
#include "schema/Clock.h"
#include "schema/SqlTime.h"

namespace morva::aftersales::topups {
namespace {

constexpr int kChecks = 7;
const QString kApproved = QStringLiteral("000");
const QString kClerkCodeProblem = QStringLiteral("130");

// No translation happens here; the texts are UTF-8 bytes and need fromUtf8 to keep their accents.
QString tr(const char* message) { return QString::fromUtf8(message); }

// The answer's date as stored: its XML text read as local wall-clock time.
QVariant answerDate(const std::string& xmlDate) {
    // yyyy-MM-ddTHH:mm:ss is 19 characters long (10 + 1 + 8), so the cut drops any fraction of a
    // second or zone offset, which the format would not accept.
    const QString date = text(xmlDate).left(19);
    const QDateTime value = QDateTime::fromString(date, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Empty or unreadable text gives a null value, stored as NULL, and the rest of the answer is
    // still kept.
    return value.isValid() ? QVariant(db::sqlDateTime(value)) : QVariant(QMetaType(QMetaType::QString));
}

}  // namespace

TopUpTransmission::Movement TopUpTransmission::movement(int Id) {
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral("SELECT IdProducto, Servicio, Monto, Referencia1, Referencia2, "
                                                 "Referencia3 FROM Tbl_Rec_Movimientos WHERE Id = :id"),
                                  {{"id", Id}});
    if (!q.next()) throw std::runtime_error("No existe el movimiento " + std::to_string(Id));
    Movement m;
    m.servicio = platformOf(q.value(1).toInt());
    // The account depends on the platform, so the platform has to be worked out from the row
    // first.
    const Credentials account = credentialsOf(storedAccount(ctx_.conf(), m.servicio));
    TransactionRequest& r = m.request;
    r.ProductId = q.value(0).toInt();
    r.ClientId = account.ClientId;
    r.StoreId = account.StoreId;
    r.PosId = account.PosId;
    r.ClerkCode = account.ClerkCode;
    r.Amount = q.value(2).toDouble();
    r.Reference1 = text(q.value(3).toString());
    r.Reference2 = text(q.value(4).toString());
    r.Reference3 = text(q.value(5).toString());
    r.PosTransactionId = Id;
    return m;
}

std::optional<TransactionResponse> TopUpTransmission::firstAnswer(int Id, const QString& wait,
                                                                  const std::function<TransactionResponse()>& first,
                                                                  const std::function<TransactionResponse()>& check) {
    std::optional<TransactionResponse> answer;
    QString failure;
    core::runInBackground(wait, parent_, [&] {
        // With `first` the count runs from 0 to 7: one send and up to seven checks. Without it the
        // count starts at 1 and only checks are made. The send is tried once because a failed call
        // may still have reached the provider, and sending again could pay twice. Any reply ends
        // the loop, a refusal included.
        for (int attempt = first ? 0 : 1; attempt <= kChecks && !answer; ++attempt) {
            try {
                answer = attempt == 0 ? first() : check();
            } catch (const ServiceError& error) {
                // no answer: the next check asks again
                failure = QString::fromUtf8(error.what());
            }
        }
    });
    if (!answer)
        ctx_.messages().showWithDetail(tr(texts::kConnectionFailed).arg(Id), failure, core::MessageKind::Warning);
    return answer;
}

void TopUpTransmission::AplicaRecargasServicios(int Id) {
    const Movement m = movement(Id);
    // The row and the platform settings are read before the wait begins, so the background calls
    // work only with `m` and `service` and leave ctx_ alone.
    const ServiceSoap service(platformFor(ctx_, m.servicio));
    const auto answer = firstAnswer(
        Id, tr(texts::kTransmitting).arg(Id), [&] { return service.DoTransaction(m.request); },
        [&] { return service.CheckTransaction(m.request); });
    if (!answer) return;
    const QString code = text(answer->ResponseCode);
    if (code == kClerkCodeProblem)
        ctx_.messages().show(tr(texts::kClerkCodeRefused).arg(text(answer->ResponseMessage)),
                             core::MessageKind::Warning);
    else if (code != kApproved)
        ctx_.messages().show(tr(texts::kRefused).arg(text(answer->ResponseMessage)), core::MessageKind::Warning);
    // Refused answers are stored too. For platform 2 the date comes from the program's clock
    // instead of the reply.
    store(Id, *answer, m.servicio == 2);
}

bool TopUpTransmission::ChecaRecargasServicios(int Id) {
    const Movement m = movement(Id);
    const ServiceSoap service(platformFor(ctx_, m.servicio));
    const auto answer = firstAnswer(Id, tr(texts::kChecking).arg(Id), nullptr,
                                    [&] { return service.CheckTransaction(m.request); });
    if (!answer) return false;
    const QString code = text(answer->ResponseCode);
    bool approved = code == kApproved;
    if (code == kClerkCodeProblem) {
        ctx_.messages().show(tr(texts::kClerkCodeRefused).arg(text(answer->ResponseMessage)),
                             core::MessageKind::Warning);
        approved = false;
    } else if (m.servicio == 2 && !approved) {
        // On other platforms a refusal shows no message here; the caller learns of it from the
        // false returned.
        ctx_.messages().show(tr(texts::kRefused).arg(text(answer->ResponseMessage)), core::MessageKind::Warning);
    }
    store(Id, *answer, false);
    return approved;
}

void TopUpTransmission::store(int Id, const TransactionResponse& a, bool localTime) {
    QVariantMap row{
        {"Movimiento", Id},
        {"ResponseCode", text(a.ResponseCode)},
        {"ResponseMessage", text(a.ResponseMessage)},
        {"TransactionId", a.TransactionId},
        {"TransactionDate", localTime ? QVariant(db::sqlDateTime(ctx_.clock().now())) : answerDate(a.TransactionDate)},
        {"ProviderAuthorization", text(a.ProviderAuthorization)},
        {"LegalInformation", text(a.LegalInformation)}};
    // Columns are numbered from 1: AditionalInfo[0] goes to AditionalInfo1.
    for (size_t i = 0; i < a.AditionalInfo.size(); ++i)
        row.insert(QStringLiteral("AditionalInfo%1").arg(i + 1), text(a.AditionalInfo[i]));
    updateOrInsert(ctx_.cnn(), QStringLiteral("Tbl_Rec_Respuestas"), {QStringLiteral("Movimiento")}, row);
}

core::TopUpAnswer TopUpTransmission::storedAnswer(int Id) {
    QSqlQuery q = ctx_.cnn().exec(QStringLiteral("SELECT ResponseCode, TransactionId, ProviderAuthorization, "
                                                 "LegalInformation FROM Tbl_Rec_Respuestas WHERE Movimiento = :id"),
                                  {{"id", Id}});
    // No row gives a default TopUpAnswer; the leading true below marks one that was found.
    if (!q.next()) return {};
    return {true, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

}  // namespace morva::aftersales::topups
