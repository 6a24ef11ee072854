#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "tests/support/SatFiles.h"

namespace morva::invoicing::test {

// The SAT's test issuer (certificate, key, name, RFC, postcode, regime), the
// fake provider's account and VAT 16, as installation settings (id, value).
inline QList<std::pair<int, QString>> testIssuerSettings() {
    return {{70, "16"},
            {72, "cuenta-fel"},
            {73, "clave-fel"},
            {147, QString::fromStdString(morva::test::satCertificate().string())},
            {148, QString::fromStdString(morva::test::satKey().string())},
            {149, QString::fromStdString(morva::test::kSatKeyPassword)},
            {15, "ESCUELA KEMPER URGATE"},
            {16, "EKU9003173C9"},
            {144, "42501"},
            {146, "601 General de Ley Personas Morales"}};
}

}  // namespace morva::invoicing::test
