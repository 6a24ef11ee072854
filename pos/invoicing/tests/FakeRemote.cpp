/*
 * Plays a remote invoicing service that generates, looks up, mails and cancels invoices, all
 * through one handler that picks the operation from the SOAPAction. Generated documents are kept
 * by reference before the answer is decided, so a lost answer can be recovered by a lookup. Tests
 * set the refusal and loss flags beforehand and read the recorded addresses and UUIDs afterwards.
 * The handler holds this, so the object must not be moved while the service is in use.
 */
#include "pos/invoicing/tests/FakeRemote.h"

#include "pos/invoicing/tests/FakeFel.h"

namespace morva::invoicing::test {
namespace {

const std::string kRemoteNamespace = "http://remota.test/";

// Inner is inserted unescaped; a document has to pass through escapedXml first.
std::string answer(const std::string& operation, const std::string& inner) {
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" + operation +
           "Response xmlns=\"" + kRemoteNamespace + "\"><" + operation + "Result>" + inner + "</" + operation +
           "Result></" + operation + "Response></soap:Body></soap:Envelope>";
}

// A detail is sent only along with an error, so callers can expect "detalle" after whatever text a
// test puts in refusal.
std::string outcome(bool ok, const std::string& error) {
    return "<OperacionExitosa>" + std::string(ok ? "true" : "false") + "</OperacionExitosa><ErrorGeneral>" + error +
           "</ErrorGeneral><ErrorDetallado>" + (error.empty() ? "" : "detalle") + "</ErrorDetallado>";
}

// Works character by character on the source, so an ampersand it has just written is not escaped
// again.
std::string escapedXml(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

// A stamped CFDI 3.2 as the provider returns it, for the totals it was sent.
std::string stampedCfdi(int folio, const std::string& body) {
    const std::string uuid = "7B2C3D4E-0000-4000-8000-00000000" + std::to_string(folio);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" "
           "version=\"3.2\" folio=\"" +
           std::to_string(folio) + "\" fecha=\"2026-12-16T10:00:00\" subTotal=\"" + requestValue(body, "subTotal") +
           "\" total=\"" + requestValue(body, "total") +
           "\" noCertificado=\"30001000000500003416\"><cfdi:Complemento><tfd:TimbreFiscalDigital "
           "xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" version=\"1.0\" UUID=\"" +
           uuid +
           "\" FechaTimbrado=\"2026-12-16T10:00:05\" selloCFD=\"c2VsbG9DRkQ=\" "
           "noCertificadoSAT=\"20001000000100005761\" "
           "selloSAT=\"c2VsbG9TQVQ=\"/></cfdi:Complemento></cfdi:Comprobante>";
}

}  // namespace

FakeRemote::FakeRemote() {
    service.on("/ConexionRemota.asmx", [this](const morva::test::SeenRequest& request) -> std::string {
        const std::string& body = request.body;
        // Skips the opening quote and the namespace, then drops the closing quote. For
        // GenerarCFDIv32 the quoted action has 35 characters and the namespace 19, so 14 are read
        // from 20. An action shorter than 20 characters makes substr throw.
        const std::string operation = request.soapAction.substr(
            kRemoteNamespace.size() + 1, request.soapAction.size() - kRemoteNamespace.size() - 2);
        if (operation == "GenerarCFDIv32") {
            // A refused generation uses up no number and stores nothing.
            if (!refusal.empty()) return answer(operation, outcome(false, refusal));
            // The counter is raised after use: the first invoice is 500, the next 501.
            const std::string xml = stampedCfdi(500 + generated++, body);
            // Stored before answerLost is looked at, so the invoice exists although the caller
            // never hears of it.
            byReference[requestValue(body, "Referencia")] = xml;
            if (answerLost) return "<html>502</html>";
            return answer(operation, outcome(true, "") + "<XML>" + escapedXml(xml) + "</XML>");
        }
        if (operation == "ObtenerXMLPorReferencia") {
            if (lookupsLost) return "<html>502</html>";
            const auto found = byReference.find(requestValue(body, "referencia"));
            // The lookup spells its parameter with a small r, the generation with a capital one;
            // requestValue tells them apart.
            if (found == byReference.end()) return answer(operation, outcome(false, "No existe"));
            return answer(operation, outcome(true, "") + "<XML>" + escapedXml(found->second) + "</XML>");
        }
        if (operation == "EnviarCFDI") {
            if (mailsLost) return "<html>502</html>";
            // The address is recorded even when the answer is a refusal, but not when mailsLost is
            // set.
            mailedTo.push_back(requestValue(body, "email"));
            return answer(operation, outcome(refusal.empty(), refusal));
        }
        if (operation == "CancelarCFDIs") {
            if (!refusal.empty()) return answer(operation, outcome(false, refusal));
            // Reads the first string element, so one UUID is recorded per request. Refused
            // cancellations have already returned and leave no record.
            cancelled.push_back(requestValue(body, "string"));
            return answer(operation, outcome(true, ""));
        }
        return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
               "<faultcode>soap:Client</faultcode><faultstring>Operación desconocida</faultstring></soap:Fault>"
               "</soap:Body></soap:Envelope>";
    });
}

remote::RemoteSettings FakeRemote::settings() const {
    remote::RemoteSettings s;
    s.endpoint.url = service.url() + "/ConexionRemota.asmx";
    s.endpoint.caFile = morva::test::TestPki::get().caFile.string();
    // The handler cuts the SOAPAction by this namespace's length, so both sides must use the same
    // one.
    s.serviceNamespace = kRemoteNamespace;
    s.portalSat = "https://portal.sat.test/";
    return s;
}

}  // namespace morva::invoicing::test
