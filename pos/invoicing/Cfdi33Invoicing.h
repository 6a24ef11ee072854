#pragma once

#include <QDateTime>

#include <filesystem>
#include <functional>
#include <optional>

#include "pos/invoicing/InvoiceRequest.h"
#include "pos/invoicing/InvoiceSource.h"
#include "pos/invoicing/InvoiceStore.h"
#include "pos/invoicing/StampingClient.h"

namespace morva {
class SecretBox;
namespace core {
class MessageService;
}
namespace db {
class Database;
}
}  // namespace morva

namespace morva::invoicing {

// What the invoice screen hands over for the files and the output of a
// stored invoice (e-mail, preview or print), filled by the screen.
class InvoiceOutput {
public:
    virtual ~InvoiceOutput() = default;
    virtual void invoiceStored(const StoredInvoice& invoice) = 0;
};

// The steps of one build that the stamping window shows, in this order
// (the sending itself is the exchange's); Finished hides the window.
enum class StampingStep { CreatingXml, LoadingSettings, Saving, Finished };

// TimbradoFel33 and TimbradoFel: one CFDI 3.3 (mode 6) or 3.2 (mode 5)
// invoice from build to storage. Only the HTTP exchange may leave the
// calling thread, through `exchange`.
class Cfdi33Invoicing {
public:
    // Runs a network call, for example in a worker under a progress dialog.
    using Exchange = std::function<void(const std::function<void()>&)>;

    Cfdi33Invoicing(db::Database& db, const SecretBox* secrets, StampingClient client, core::MessageService& messages,
                    std::filesystem::path serverFolder, std::function<QDateTime()> now);

    void setExchange(Exchange exchange) { exchange_ = std::move(exchange); }
    void setSteps(std::function<void(StampingStep)> steps) { steps_ = std::move(steps); }
    void setOutput(InvoiceOutput* output) { output_ = output; }
    // RutaSistema: its Reportes folder holds the company's own templates.
    void setCompanyFolder(const QString& folder) { companyFolder_ = folder; }

    // The program folder: a CFDI 3.2 leaves its stamped text in its CFDi folder.
    void setProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }

    // Generates, stamps and stores one invoice; the stored invoice, or
    // nothing after a message.
    std::optional<StoredInvoice> TimbradoFel33(const InvoiceRequest& request) { return generate(request, false); }
    std::optional<StoredInvoice> TimbradoFel(const InvoiceRequest& request) { return generate(request, true); }

    // Asks the provider about every pending invoice and settles it. Run
    // before each generation and when the invoice screen is activated.
    // False when the provider did not answer about one of them.
    bool settlePending();

private:
    std::optional<StoredInvoice> generate(const InvoiceRequest& request, bool version32);
    void writeTrace(const std::string& stampedXml) const;
    std::optional<StoredInvoice> complete(const PendingInvoice& pending, const std::string& stampedXml);
    // Asks the provider about one pending invoice: stored, failed, or left
    // pending; `answered` tells whether the provider answered.
    std::optional<StoredInvoice> settle(const PendingInvoice& pending, const InvoiceSettings& settings, bool& answered);

    db::Database& db_;
    const SecretBox* secrets_;
    StampingClient client_;
    core::MessageService& messages_;
    std::filesystem::path serverFolder_;
    std::function<QDateTime()> now_;
    Exchange exchange_;
    std::function<void(StampingStep)> steps_ = [](StampingStep) {};
    InvoiceOutput* output_ = nullptr;
    QString companyFolder_;
    std::filesystem::path programFolder_;
    InvoiceStore store_;
};

}  // namespace morva::invoicing
