/*
 * Runs the stamp balance query against a fake provider and compares its message with the exact
 * Spanish text, and also formats a hand-built reply with no service involved. The fake holds the
 * packages and the refusal it answers with and records the requests it receives, so one object
 * both sets up the answer and shows what was sent.
 */
#include <gtest/gtest.h>

#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/StampBalance.h"
#include "pos/invoicing/tests/FakeFel.h"

namespace morva::invoicing::test {
namespace {

// Takes one digit only: n is the package name and, behind a fixed 0, the day, so line(3) ends in
// 03/Ene/2026.
std::string line(int n) {
    return "*P" + std::to_string(n) + ". Usados: 1, Restantes: 9, En Uso: Si, Expiración: 0" + std::to_string(n) +
           "/Ene/2026\r\n";
}

TEST(StampBalance, ListsTheLastFivePackagesInTheAnswersOrder) {
    FakeFel fel;
    for (int n = 1; n <= 7; ++n)
        fel.packages.push_back(
            package("P" + std::to_string(n), 1, 9, true, "2026-01-0" + std::to_string(n) + "T00:00:00"));
    const BalanceOutcome outcome = consultBalance(StampingClient(fel.endpoints()), 6, "cuenta", "clave");
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.message,
              std::string(texts::kBalanceHeading) + "\r\n" + line(3) + line(4) + line(5) + line(6) + line(7));
}

TEST(StampBalance, HeadingAloneAndOnePackageLine) {
    CreditsReply reply{true, "", {}};
    EXPECT_EQ(balanceText(reply), "-- ÚLTIMOS 5 PAQUETES ADQUIRIDOS --\r\n");
    // The second package has no expiry and gets no line; the first shows the time of day being
    // dropped, 2025-03-31T23:59:59 giving 31/Mar/2025.
    reply.paquetes = {{"P1", 100, 400, false, "2025-03-31T23:59:59"}, {"SinFecha", 1, 1, true, ""}};
    EXPECT_EQ(balanceText(reply),
              "-- ÚLTIMOS 5 PAQUETES ADQUIRIDOS --\r\n"
              "*P1. Usados: 100, Restantes: 400, En Uso: No, Expiración: 31/Mar/2025\r\n");
}

TEST(StampBalance, ModeChoosesTheServiceAndFailuresGiveTheirTexts) {
    FakeFel fel;
    const StampingClient client(fel.endpoints());
    consultBalance(client, 6, "cuenta", "clave");
    consultBalance(client, 5, "cuenta", "clave");
    const auto seen = fel.service.seen();
    ASSERT_EQ(seen.size(), 2u);
    // Requests are compared in call order: mode 6 went first, to the 33 service, then mode 5 to
    // the other.
    EXPECT_EQ(seen[0].path, "/WSTimbrado33/WSCFDI33.svc");
    EXPECT_EQ(seen[0].soapAction, "\"" + kFelNamespace + "IWSCFDI33/ConsultarCreditos\"");
    EXPECT_EQ(seen[1].path, "/WSTFD.svc");
    EXPECT_EQ(seen[1].soapAction, "\"" + kFelNamespace + "IWSTFD/ConsultarCreditos\"");
    EXPECT_EQ(requestValue(seen[0].body, "usuario"), "cuenta");

    fel.creditsRefusal = "Cuenta bloqueada";
    EXPECT_EQ(consultBalance(client, 6, "cuenta", "clave").message, "Error en solicitud de timbres: Cuenta bloqueada");
    StampingEndpoints nowhere = fel.endpoints();
    // Port 1 is expected to have no server, so the call fails before the refusal set above could
    // be answered.
    nowhere.url33 = "https://127.0.0.1:1/WSTimbrado33/WSCFDI33.svc";
    const BalanceOutcome offline = consultBalance(StampingClient(nowhere), 6, "cuenta", "clave");
    EXPECT_TRUE(offline.failed);
    EXPECT_EQ(offline.message, texts::kBalanceConnection);
    EXPECT_NE(offline.detail, "");
}

}  // namespace
}  // namespace morva::invoicing::test
