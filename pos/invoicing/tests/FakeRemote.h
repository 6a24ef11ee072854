#pragma once

#include <map>
#include <string>
#include <vector>

#include "pos/invoicing/remote/ConexionRemotaSoap.h"
#include "tests/support/FakeService.h"

namespace morva::invoicing::test {

// The provider's remote-generation service over TLS with the test CA. It
// numbers its invoices from 500, remembers each by its Referencia, and
// records e-mails and cancellations.
struct FakeRemote {
    FakeRemote();
    remote::RemoteSettings settings() const;

    morva::test::FakeService service;
    std::string refusal;                             // ErrorGeneral of a refused generation, cancellation or e-mail
    bool answerLost = false;                         // generates, but its answer never arrives
    bool mailsLost = false;                          // no answer to an e-mail request
    bool lookupsLost = false;                        // nor does any answer to a query by reference
    std::map<std::string, std::string> byReference;  // Referencia -> XML
    std::vector<std::string> cancelled;              // UUIDs
    std::vector<std::string> mailedTo;               // EnviarCFDI addresses
    int generated = 0;
};

}  // namespace morva::invoicing::test
