/*
 * Asks the provider for the account's stamp packages and turns the answer into text for the user.
 * consultBalance picks the service, separates an unreached service from a refused request, and
 * leaves the formatting of a good answer to balanceText.
 */
#include "pos/invoicing/StampBalance.h"

#include <cstdio>

#include "common/MexicanFormat.h"
#include "pos/invoicing/InvoiceTexts.h"

namespace morva::invoicing {
namespace {

// "dd/Mmm/yyyy" of an xsd:dateTime text; empty when it is not a date.
std::string expiryText(const std::string& dateTime) {
    // Reads just the leading date, so "2024-03-05T10:00:00" gives day 05, March's abbreviation and
    // 2024. The range checks run before the month is used for the abbreviation and keep the day
    // within its two-digit buffer.
    int year = 0, month = 0, day = 0;
    if (std::sscanf(dateTime.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 || month < 1 || month > 12 || day < 1 ||
        day > 31)
        return "";
    char dayText[3];
    std::snprintf(dayText, sizeof dayText, "%02d", day);
    return std::string(dayText) + "/" + mx::monthAbbreviation(month) + "/" + std::to_string(year);
}

}  // namespace

std::string balanceText(const CreditsReply& reply) {
    std::string text = std::string(texts::kBalanceHeading) + "\r\n";
    const std::size_t n = reply.paquetes.size();
    // Takes the last five in the answer's order: 7 packages start at index 2, while 5 or fewer
    // start at 0. The condition keeps the unsigned subtraction from wrapping.
    for (std::size_t i = n >= 6 ? n - 5 : 0; i < n; ++i) {
        const CreditPackage& p = reply.paquetes[i];
        const std::string expiry = expiryText(p.fechaVencimiento);
        // A package without a readable expiry is left out but still counts among the five, so
        // fewer lines may appear.
        if (expiry.empty()) continue;
        text += "*" + p.paquete + ". Usados: " + std::to_string(p.timbresUsados) +
                ", Restantes: " + std::to_string(p.timbresRestantes) + ", En Uso: " + (p.enUso ? "Si" : "No") +
                ", Expiración: " + expiry + "\r\n";
    }
    return text;
}

BalanceOutcome consultBalance(const StampingClient& client, int confTipoFactura, const std::string& account,
                              const std::string& password) {
    const StampingService service = confTipoFactura == 6 ? StampingService::Cfdi33 : StampingService::Cfdi32;
    CreditsReply reply;
    try {
        reply = client.ConsultarCreditos(service, account, password);
    } catch (const StampingError& error) {
        return {texts::kBalanceConnection, true, error.what()};
    }
    // The service answered but refused; its reason is joined to the message and detail stays
    // empty.
    if (!reply.operacionExitosa) return {texts::kBalanceRefused + reply.mensajeError, true};
    return {balanceText(reply), false};
}

}  // namespace morva::invoicing
