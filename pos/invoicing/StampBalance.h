#pragma once

#include <string>

#include "pos/invoicing/StampingClient.h"

namespace morva::invoicing {

// The text of the last five credit packages of a successful balance answer.
std::string balanceText(const CreditsReply& reply);

// Consultar / Consultar33: the service by invoice mode (6 asks the CFDI 3.3
// service, any other the 3.2 one). Gives the text to show, or an error
// message with `failed` set and, when the service was not reached, why.
struct BalanceOutcome {
    std::string message;
    bool failed = false;
    std::string detail;
};
BalanceOutcome consultBalance(const StampingClient& client, int confTipoFactura, const std::string& account,
                              const std::string& password);

}  // namespace morva::invoicing
