/*
 * Plays a SOAP top-up provider on top of the fake HTTPS service. Construction publishes a WSDL
 * describing each operation's response; tests then script replies by operation name, build their
 * envelopes with the helpers here, and read back the recorded calls. The map of result names given
 * at construction shapes both the WSDL and the envelopes, so the two agree for the operations
 * listed here.
 */
#include "tests/support/FakeTopUpProvider.h"

#include <libxml/tree.h>

#include "common/XmlDocument.h"

namespace morva::test {
namespace {

// Operations described in the WSDL. Scripting a reply does not consult this list, so a name
// missing here can still be answered but has no response element in the WSDL.
const char* const kOperations[] = {"DoTransaction",
                                   "CheckTransaction",
                                   "GetTransactionFromPeriod",
                                   "GetAllBalances",
                                   "GetProductsByCarrier",
                                   "SubmitPayNotification",
                                   "GetAvailablePaymentMethods",
                                   "GetAvailableBanks",
                                   "GetAvailableCarriers",
                                   "ValidateCredentials",
                                   "ChangeClerkCode"};

// Searches depth first through the node, its later siblings and their descendants, and returns the
// first match in document order. Names are compared without their namespace prefix.
const xmlNode* find(const xmlNode* from, const std::string& name) {
    for (const xmlNode* n = from; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xml::text(n->name) == name) return n;
        if (const xmlNode* found = find(n->children, name)) return found;
    }
    return nullptr;
}

}  // namespace

FakeTopUpProvider::FakeTopUpProvider(std::map<std::string, std::string> results) : results_(std::move(results)) {
    std::string elements;
    for (const char* operation : kOperations) {
        // An operation absent from the map uses its own name plus "Result", so CheckTransaction
        // gives CheckTransactionResult. The count comes first so that the index operator never
        // adds an entry.
        const std::string name = results_.count(operation) ? results_[operation] : std::string(operation) + "Result";
        elements += std::string("<s:element name=\"") + operation +
                    "Response\"><s:complexType><s:sequence><s:element minOccurs=\"0\" maxOccurs=\"1\" name=\"" + name +
                    "\" type=\"s:string\"/></s:sequence></s:complexType></s:element>";
    }
    // The address in the WSDL is this fake's own endpoint, so a client that follows it sends its
    // POSTs back here.
    service.serve(kPath, std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><wsdl:definitions "
                                     "xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
                                     "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" "
                                     "xmlns:s=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"") +
                             kNamespace + "\" targetNamespace=\"" + kNamespace +
                             "\"><wsdl:types><s:schema elementFormDefault=\"qualified\" targetNamespace=\"" +
                             kNamespace + "\">" + elements +
                             "</s:schema></wsdl:types><wsdl:service name=\"Service\"><wsdl:port name=\"ServiceSoap\" "
                             "binding=\"tns:ServiceSoap\"><soap:address location=\"" +
                             endpoint() + "\"/></wsdl:port></wsdl:service></wsdl:definitions>");
}

void FakeTopUpProvider::answer(const std::string& operation, std::vector<Reply> replies) {
    // The script key is the namespace directly followed by the operation, with nothing put between
    // them; it must equal the SOAPAction the client sends, quotes aside.
    service.script(kNamespace + operation, std::move(replies));
}

std::vector<SeenRequest> FakeTopUpProvider::calls(const std::string& operation) const {
    return service.seen(kNamespace + operation);
}

// Wraps the inner text in the operation's result and response elements. For DoTransaction with no
// renaming, the body holds DoTransactionResponse, then DoTransactionResult, then the text. The
// text goes in unescaped, so it may be markup, and a caller wanting a literal < or & must escape
// it first.
std::string FakeTopUpProvider::result(const std::string& operation, const std::string& inner) const {
    const auto renamed = results_.find(operation);
    const std::string name = renamed != results_.end() ? renamed->second : operation + "Result";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           operation + "Response xmlns=\"" + kNamespace + "\"><" + name + ">" + inner + "</" + name + "></" +
           operation + "Response></soap:Body></soap:Envelope>";
}

std::string FakeTopUpProvider::transaction(const std::string& operation, const std::string& code,
                                           const std::string& message, int id, const std::string& date) const {
    // The authorization derives from the id, so id 7 gives AUT-7. An empty date leaves out the
    // whole TransactionDate element rather than sending it empty.
    return result(operation, "<ResponseCode>" + code + "</ResponseCode><ResponseMessage>" + message +
                                 "</ResponseMessage><TransactionId>" + std::to_string(id) + "</TransactionId>" +
                                 (date.empty() ? "" : "<TransactionDate>" + date + "</TransactionDate>") +
                                 "<ProviderAuthorization>AUT-" + std::to_string(id) +
                                 "</ProviderAuthorization><LegalInformation>Legal</LegalInformation>");
}

// Lists the direct children of the first element with that name as "name=value", in document
// order: an element holding b with 1 and c with 2 gives "b=1" and "c=2". Order and repeats are
// kept, so tests can compare the exact sequence sent.
std::vector<std::string> fieldsOf(const std::string& body, const std::string& element) {
    const xml::Document doc = xml::Document::parse(body);
    std::vector<std::string> fields;
    const xmlNode* parent = find(doc.root(), element);
    // An element that is not found gives an empty list, the same as one without child elements.
    for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next) {
        // Passes over the whitespace and comments between elements.
        if (n->type != XML_ELEMENT_NODE) continue;
        // libxml2 allocates this string for the caller, so it is freed once its text has been
        // copied into the list.
        xmlChar* value = xmlNodeGetContent(n);
        fields.push_back(xml::text(n->name) + "=" + xml::text(value));
        xmlFree(value);
    }
    return fields;
}

}  // namespace morva::test
