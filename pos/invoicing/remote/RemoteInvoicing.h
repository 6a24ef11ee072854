#pragma once

#include <QDate>
#include <QDateTime>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "pos/invoicing/InvoiceRequest.h"
#include "pos/invoicing/InvoiceStore.h"
#include "pos/invoicing/remote/ConexionRemotaSoap.h"
#include "pos/invoicing/remote/RemoteRequest.h"

namespace morva {
namespace core {
class MessageService;
}
namespace db {
class Database;
}
}  // namespace morva

namespace morva::invoicing {

// Tbl_App_CFDIs.Resultado of a remote invoice sent and not yet answered; its
// Folio holds the invoice's Referencia until the provider's folio replaces it.
inline const QString kRemotePendingResult = QStringLiteral("Pendiente FEL");

// The start of every Referencia; a note reserved under one is not invoiced yet.
inline constexpr const char* kReferencePrefix = "REF-";

// How a remote generation ended, for the invoice screen's reset.
enum class RemoteOutcome { Stored, Refused, Failed };

// FacElectronica: mode 3, where the provider builds, seals and stamps the
// CFDI 3.2 from the invoice's data. Before the call the notes are reserved
// under a Referencia of our own, so an answer that never arrives is found
// again with ObtenerXMLPorReferencia.
class RemoteInvoicing {
public:
    using Exchange = std::function<void(const std::function<void()>&)>;

    RemoteInvoicing(db::Database& db, remote::ConexionRemotaSoap client, remote::Credenciales credenciales,
                    core::MessageService& messages, std::filesystem::path serverFolder, std::function<QDateTime()> now);

    void setExchange(Exchange exchange) { exchange_ = std::move(exchange); }
    // Called with each invoice stored, for its preview.
    void setOutput(std::function<void(const StoredInvoice&)> output) { output_ = std::move(output); }

    RemoteOutcome FacElectronica(const InvoiceRequest& request, const QDate& fechaFac);
    // Asks the provider about every remote invoice left unanswered and
    // stores or releases it; those it cannot reach stay.
    void settlePending();
    // "Reenviar Correo Electrónico": the provider sends the invoice `uuid` to
    // Correo, then to Correo2 when it is not blank, each answer reported;
    // false when the provider cannot be reached, which ends the resend.
    bool resend(const std::string& uuid, const std::string& correo, const std::string& correo2);

private:
    struct Pending {
        qint64 cfdiId = 0;
        std::string referencia;
    };
    Pending reserve(const InvoiceInput& in, const remote::RemoteAmounts& amounts, const std::string& referencia,
                    const remote::ComprobanteRemota& request, const QDate& fechaFac);
    // Stores the provider's stamped text once; the stored invoice, or none
    // when another call stored it first.
    std::optional<StoredInvoice> complete(const Pending& pending, const std::string& xml);
    void release(const Pending& pending, bool keepRow);
    // EnviarCFDI to one address, the provider's answer reported; the
    // transport failure, if any, is handed back unreported.
    std::optional<std::string> mail(const std::string& uuid, const std::string& address);
    void reportMailFailure(const std::string& address, const std::string& reasons);
    void stored(StoredInvoice invoice, const std::string& receptorRfc);
    // ObtenerXMLPorReferencia: the stamped text, "" when the provider has
    // none, nothing when it cannot be reached.
    std::optional<std::string> lookUp(const std::string& referencia);

    db::Database& db_;
    remote::ConexionRemotaSoap client_;
    remote::Credenciales credenciales_;
    core::MessageService& messages_;
    std::filesystem::path serverFolder_;
    std::function<QDateTime()> now_;
    Exchange exchange_;
    std::function<void(const StoredInvoice&)> output_;
};

}  // namespace morva::invoicing
