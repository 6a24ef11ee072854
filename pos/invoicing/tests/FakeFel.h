#pragma once

#include <map>
#include <string>
#include <vector>

#include "pos/invoicing/StampingClient.h"
#include "tests/support/FakeService.h"

namespace morva::invoicing::test {

// The provider's CFDI 3.3 and 3.2 services over TLS with the test CA. It
// stamps with a TFD 1.1 and remembers each stamp by its reference.
struct FakeFel {
    FakeFel();
    StampingEndpoints endpoints() const;

    enum class Drop { None, AfterStamp, BeforeStamp };
    morva::test::FakeService service;
    std::string refusal;                // MensajeError of a refused stamp
    Drop drop = Drop::None;             // the stamping answer never arrives
    bool queriesDropped = false;        // nor does any answer to a query by reference
    std::vector<std::string> packages;  // DetallesPaqueteCreditos elements
    std::string creditsRefusal;
    std::map<std::string, std::string> stamped;  // reference -> XMLResultado
    int stamps = 0;
};

inline const std::string kFelNamespace = "http://fel.test/";
inline const std::string kRfcProvCertif = "SPR190613I52";

// The text of a request's parameter, decoded.
std::string requestValue(const std::string& envelope, const std::string& name);
// A DetallesPaqueteCreditos element.
std::string package(const std::string& name, int used, int left, bool inUse, const std::string& expiry);

}  // namespace morva::invoicing::test
