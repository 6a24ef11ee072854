#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

#include "pos/invoicing/remote/ConexionRemotaSoap.h"

namespace morva {
namespace core {
class MessageService;
}
namespace db {
class Database;
}
}  // namespace morva

namespace morva::invoicing {

// "Cancelar Factura": cancels an invoice by its folio as the invoice mode
// says and frees its notes for a new invoice.
class InvoiceCancellation {
public:
    // Runs a network call, for example in a worker under a progress window.
    using Exchange = std::function<void(const std::function<void()>&)>;

    struct Remote {
        remote::ConexionRemotaSoap client;
        remote::Credenciales credenciales;
    };

    InvoiceCancellation(db::Database& db, core::MessageService& messages, std::function<QDateTime()> now, int usuario);

    // Mode 3 asks the provider through this client; the other modes need none.
    void setRemote(Remote remote) { remote_ = std::move(remote); }
    void setExchange(Exchange exchange) { exchange_ = std::move(exchange); }
    // Where the user cancels a CFDI at the SAT in modes 5 and 6.
    void setPortal(const QString& address) { portal_ = address; }

    // True when the notes were freed and the lists must be reloaded.
    bool cancel(const QString& folio, int mode);

private:
    bool cancelAtProvider(const QString& folio);
    // Copies the notes to the cancelled-invoice table (when `record`) and
    // frees them, in one transaction.
    bool freeNotes(const QString& folio, bool record);

    db::Database& db_;
    core::MessageService& messages_;
    std::function<QDateTime()> now_;
    int usuario_;
    std::optional<Remote> remote_;
    Exchange exchange_;
    QString portal_;
};

}  // namespace morva::invoicing
