/*
 * Answers a stamping client's SOAP requests from memory. One handler serves both service paths: it
 * reads the operation from the SOAPAction, picks parameters out of the body by text search and
 * wraps its result in an envelope. A stamp is stored under its referencia before the answer is
 * chosen, so a later query finds it even when the stamping answer was dropped. Tests steer the
 * outcome by setting the public fields between requests. The handler captures this, so the object
 * must stay at its address while the service runs.
 */
#include "pos/invoicing/tests/FakeFel.h"

#include <cstring>
#include <regex>

namespace morva::invoicing::test {
namespace {

// Turns XML entities back into plain characters. The ampersand comes last in the table: "&amp;lt;"
// must end as the text "&lt;", but with the ampersand first it would go on to become "<".
std::string decoded(std::string text) {
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},   {"&gt;", ">"},   {"&quot;", "\""},
                                                            {"&#13;", "\r"}, {"&#xD;", "\r"}, {"&amp;", "&"}};
    // The search resumes one past the character just put in, so a replaced "&" cannot start a new
    // match: "&amp;amp;" gives "&amp;", not "&".
    for (const auto& [entity, plain] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::strlen(entity), plain);
    return text;
}

// Escapes element text; quotes stay as they are, so the result does not fit inside an attribute. A
// carriage return becomes a character reference because an XML parser turns a literal CR LF into a
// plain LF, which would alter the stamped text.
std::string encoded(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '\r') out += "&#xD;";
        else out += c;
    }
    return out;
}

// Returns the first match in the whole text, with its entities still encoded, or an empty string
// when there is none. The leading white space keeps a name from matching the tail of a longer one,
// and case counts: 3.2 is asked for "sello", 3.3 for "Sello".
std::string attributeOf(const std::string& xml, const std::string& name) {
    std::smatch match;
    return std::regex_search(xml, match, std::regex("\\s" + name + "=\"([^\"]*)\"")) ? match[1].str() : "";
}

// Puts inner in as it stands, so callers escape their own text. The prefixes a and i that the
// inner elements use are declared here.
std::string envelope(const std::string& operation, const std::string& inner) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + operation +
           "Response xmlns=\"" + kFelNamespace + "\"><" + operation +
           "Result xmlns:a=\"http://schemas.datacontract.org/2004/07/FEL.Negocio33\" "
           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" +
           inner + "</" + operation + "Result></" + operation + "Response></s:Body></s:Envelope>";
}

// The stamped document travels as escaped text inside XMLResultado, not as child elements, so
// parsing the answer gives back its exact characters.
std::string stampAnswer(const std::string& operation, bool ok, const std::string& error, const std::string& xml) {
    return envelope(operation, "<a:CodigoRespuesta>" + std::string(ok ? "200" : "301") +
                                   "</a:CodigoRespuesta><a:MensajeError>" + encoded(error) +
                                   "</a:MensajeError><a:MensajeErrorDetallado/><a:OperacionExitosa>" +
                                   (ok ? "true" : "false") + "</a:OperacionExitosa><a:PDFResultado>JVBERi0=" +
                                   "</a:PDFResultado><a:XMLResultado>" + encoded(xml) + "</a:XMLResultado>");
}

// The provider's own text of the stamped document: its own line breaks. A
// CFDI 3.2 gets a TFD 1.0, a CFDI 3.3 a TFD 1.1.
std::string stampedText(const std::string& cfdi, int number) {
    // The text is 36 characters and a terminator: number 7 ends in 000000000007.
    char uuid[40];
    std::snprintf(uuid, sizeof uuid, "6A1B2C3D-0000-4000-8000-%012d", number);
    const bool v32 = cfdi.find("version=\"3.2\"") != std::string::npos;
    // The stamp repeats the document's own seal, which ties the two together. It uses the xsi
    // prefix without declaring it, so the root of the CFDI has to do so.
    const std::string stamp =
        v32 ? "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
              "xsi:schemaLocation=\"http://www.sat.gob.mx/TimbreFiscalDigital "
              "http://www.sat.gob.mx/sitio_internet/TimbreFiscalDigital/TimbreFiscalDigital.xsd\" version=\"1.0\" "
              "UUID=\"" +
                  std::string(uuid) + "\" FechaTimbrado=\"2026-12-16T10:00:05\" selloCFD=\"" +
                  attributeOf(cfdi, "sello") +
                  "\" noCertificadoSAT=\"20001000000100005761\" selloSAT=\"U0FULXNlbGxvLWRlLXBydWViYQ==\"/>"
            : "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
              "xsi:schemaLocation=\"http://www.sat.gob.mx/TimbreFiscalDigital "
              "http://www.sat.gob.mx/sitio_internet/cfd/TimbreFiscalDigital/TimbreFiscalDigitalv11.xsd\" "
              "Version=\"1.1\" UUID=\"" +
                  std::string(uuid) +
                  "\" FechaTimbrado=\"2026-12-16T10:00:05\" "
                  "RfcProvCertif=\"" +
                  kRfcProvCertif + "\" SelloCFD=\"" + attributeOf(cfdi, "Sello") +
                  "\" NoCertificadoSAT=\"30001000000400002495\" SelloSAT=\"U0FULXNlbGxvLWRlLXBydWViYQ==\"/>";
    std::string text = cfdi;
    // A CFDI 3.2 has one complement at most: one already there takes the stamp.
    const std::size_t complement = v32 ? text.find("</cfdi:Complemento>") : std::string::npos;
    // Inserting before the closing tag makes the stamp the last child of the complement already
    // there. Otherwise a new complement goes in just before the end of the root.
    if (complement != std::string::npos) text.insert(complement, stamp);
    else text.insert(text.rfind("</cfdi:Comprobante>"), "<cfdi:Complemento>" + stamp + "</cfdi:Complemento>");
    // Needs an XML declaration followed by a line feed; without one, find gives npos and replace
    // throws std::out_of_range. The added carriage return makes the stamped text differ from what
    // was sent, so a test can tell whether the provider's text is kept.
    text.replace(text.find("?>\n"), 3, "?>\r\n");
    return text;
}

}  // namespace

// Matches the bare tag, without prefix or attributes and with case counting. A missing element and
// an empty one both give an empty string.
std::string requestValue(const std::string& envelope, const std::string& name) {
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    const std::size_t from = envelope.find(open);
    if (from == std::string::npos) return "";
    const std::size_t start = from + open.size();
    // In "<referencia>ab</referencia>" start is 12 and the closing tag is at 14, so 2 characters
    // are taken. With no closing tag the rest of the text is taken.
    return decoded(envelope.substr(start, envelope.find(close, start) - start));
}

// The total is derived, so the three counts agree: 30 used and 70 left give 100 Timbres. An empty
// expiry is written as a nil element. The prefixes come from the envelope, so the element is
// usable only inside one.
std::string package(const std::string& name, int used, int left, bool inUse, const std::string& expiry) {
    return "<a:DetallesPaqueteCreditos><a:EnUso>" + std::string(inUse ? "true" : "false") +
           "</a:EnUso><a:FechaActivacion>2024-01-01T00:00:00</a:FechaActivacion>" +
           (expiry.empty() ? "<a:FechaVencimiento i:nil=\"true\"/>"
                           : "<a:FechaVencimiento>" + expiry + "</a:FechaVencimiento>") +
           "<a:Paquete>" + name + "</a:Paquete><a:Timbres>" + std::to_string(used + left) +
           "</a:Timbres><a:TimbresRestantes>" + std::to_string(left) + "</a:TimbresRestantes><a:TimbresUsados>" +
           std::to_string(used) + "</a:TimbresUsados><a:Vigente>true</a:Vigente></a:DetallesPaqueteCreditos>";
}

FakeFel::FakeFel() {
    const auto answer = [this](const morva::test::SeenRequest& request) -> std::string {
        const std::string& body = request.body;
        const std::string operation = request.soapAction.substr(
            request.soapAction.rfind('/') + 1, request.soapAction.size() - request.soapAction.rfind('/') - 2);
        if (operation == "TimbrarCFDI") {
            // Leaves before anything is numbered or stored, so a later query by reference finds
            // nothing new. A refusal does the same, but with a proper answer.
            if (drop == Drop::BeforeStamp) return "<html>502</html>";
            if (!refusal.empty()) return stampAnswer(operation, false, refusal, "");
            const std::string xml = stampedText(requestValue(body, "cadenaXML"), ++stamps);
            // Stamping again with the same referencia replaces the stored text, and the new one
            // has a new UUID because the counter has moved on.
            stamped[requestValue(body, "referencia")] = xml;
            return drop == Drop::AfterStamp ? "<html>502</html>" : stampAnswer(operation, true, "", xml);
        }
        if (operation == "ConsultarTimbrePorReferencia") {
            if (queriesDropped) return "<html>502</html>";
            const auto found = stamped.find(requestValue(body, "referencia"));
            // An unknown reference is an ordinary unsuccessful answer, not a SOAP fault, so a
            // client can tell it from a lost connection.
            return found == stamped.end() ? stampAnswer(operation, false, "No existe timbre con esa referencia", "")
                                          : stampAnswer(operation, true, "", found->second);
        }
        if (operation == "ConsultarCreditos") {
            std::string list;
            // The entries are ready-made elements, as package() builds them, and are joined
            // unescaped.
            for (const std::string& p : packages) list += p;
            return envelope(operation, "<a:MensajeError>" + creditsRefusal + "</a:MensajeError><a:OperacionExitosa>" +
                                           (creditsRefusal.empty() ? "true" : "false") +
                                           "</a:OperacionExitosa><a:Paquetes>" + list + "</a:Paquetes>");
        }
        return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault><faultcode>s:Client"
               "</faultcode><faultstring>Operación desconocida</faultstring></s:Fault></s:Body></s:Envelope>";
    };
    // Both paths share the counter and the stored stamps. Which TFD is written depends on the
    // document's version, not on the path it came by.
    service.on("/WSTimbrado33/WSCFDI33.svc", answer);
    service.on("/WSTFD.svc", answer);
}

StampingEndpoints FakeFel::endpoints() const {
    StampingEndpoints e;
    e.url33 = service.url() + "/WSTimbrado33/WSCFDI33.svc";
    e.url32 = service.url() + "/WSTFD.svc";
    // Must be the namespace that envelope() writes into the answers.
    e.serviceNamespace = kFelNamespace;
    // The service's certificate comes from the test CA, so a client that verifies it needs this
    // file.
    e.caFile = morva::test::TestPki::get().caFile.string();
    e.timeout = std::chrono::seconds(90);
    return e;
}

}  // namespace morva::invoicing::test
