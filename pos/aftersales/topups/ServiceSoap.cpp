/*
 * Calls the operations of a SOAP top-up service and turns its XML answers into plain structures.
 * Each operation takes the namespace from the WSDL, builds its parameters with Body and passes
 * them to call, which wraps them in an envelope, posts it and finds the result element for the
 * small readers at the top. WSDLs are kept by address in a map shared by every ServiceSoap object
 * and guarded by a mutex. Transport errors, SOAP faults and unreadable answers surface as
 * ServiceError, while a missing result or field reads as empty or zero.
 */
#include "pos/aftersales/topups/ServiceSoap.h"

#include <libxml/tree.h>

#include <charconv>
#include <map>
#include <mutex>

#include "common/Decimal.h"
#include "common/HttpClient.h"
#include "common/XmlDocument.h"

namespace morva::aftersales::topups {
namespace {

using Clock = std::chrono::steady_clock;
// CheckTransaction uses the short limit and DoTransaction takes its own from the platform; the
// other operations and the WSDL download use the long one. The platform's deadline can shorten
// each of them.
constexpr std::chrono::seconds kCheckTimeout{10};
constexpr std::chrono::seconds kCallTimeout{90};

// What the WSDL tells: the namespace, the transactions' address and the
// element that wraps each operation's result.
struct Wsdl {
    std::string ns;
    std::string address;
    // Maps an operation to the name of its result element, for example DoTransaction to
    // DoTransactionResult.
    std::map<std::string, std::string> resultNames;
};

// Guards wsdls. It is held only while the map is touched, not during a download, so a slow service
// does not block calls to other platforms.
std::mutex wsdlMutex;
std::map<std::string, Wsdl> wsdls;

// libxml2 keeps the prefix apart from the name, so soap:Fault is found as Fault whatever prefix
// the service chose.
std::string local(const xmlNode* n) { return xml::text(n->name); }

std::string content(const xmlNode* n) {
    xmlChar* value = xmlNodeGetContent(n);
    std::string text = xml::text(value);
    xmlFree(value);
    return text;
}

// Visits the starting node, its following siblings and their descendants in document order.
// Passing n->children therefore searches inside n only, while passing the root includes the root
// itself.
template <class Visit>
void eachElement(const xmlNode* from, const Visit& visit) {
    for (const xmlNode* n = from; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        visit(n);
        eachElement(n->children, visit);
    }
}

const xmlNode* firstElement(const xmlNode* from, const std::string& name) {
    const xmlNode* found = nullptr;
    eachElement(from, [&](const xmlNode* n) {
        if (!found && local(n) == name) found = n;
    });
    return found;
}

const xmlNode* child(const xmlNode* parent, const std::string& name) {
    for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && local(n) == name) return n;
    return nullptr;
}

std::vector<const xmlNode*> children(const xmlNode* parent) {
    std::vector<const xmlNode*> items;
    for (const xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) items.push_back(n);
    return items;
}

// Looks at direct children only. A null parent is accepted and gives an empty text, which is why
// callers can pass a null result without testing it.
std::string textOf(const xmlNode* parent, const std::string& name) {
    const xmlNode* n = child(parent, name);
    return n ? content(n) : std::string();
}

// A missing or empty element counts as 0, but text that is not a number throws with the element's
// name. The value is parsed as a double and then cast, so 12.7 read as an int gives 12.
template <class Number>
Number numberOf(const xmlNode* parent, const std::string& name) {
    const std::string text = textOf(parent, name);
    if (text.empty()) return 0;
    double value = 0;
    if (!parseNumber(text, value)) throw ServiceError("respuesta ilegible en " + name);
    return static_cast<Number>(value);
}

Wsdl readWsdl(const std::string& body) {
    const xml::Document doc = [&] {
        try {
            return xml::Document::parse(body);
        } catch (const std::exception& error) {
            throw ServiceError(std::string("WSDL ilegible: ") + error.what());
        }
    }();
    Wsdl wsdl;
    wsdl.ns = xml::attribute(doc.root(), "targetNamespace");
    eachElement(doc.root(), [&](const xmlNode* n) {
        const std::string name = xml::attribute(n, "name");
        // Only the port with this name supplies the address; ports with other names are passed
        // over. Without it the address stays empty and call falls back to the platform's endpoint.
        if (local(n) == "port" && name == "ServiceSoap")
            if (const xmlNode* address = child(n, "address")) wsdl.address = xml::attribute(address, "location");
        // The element DoTransactionResponse holding an inner element DoTransactionResult is stored
        // as DoTransaction -> DoTransactionResult. The size test leaves out an element called just
        // Response, whose operation name would be empty.
        const std::string suffix = "Response";
        if (local(n) == "element" && name.size() > suffix.size() && name.ends_with(suffix))
            if (const xmlNode* inner = firstElement(n->children, "element"))
                wsdl.resultNames[name.substr(0, name.size() - suffix.size())] = xml::attribute(inner, "name");
    });
    if (wsdl.ns.empty()) throw ServiceError("el WSDL no trae el espacio de nombres");
    return wsdl;
}

// Cuts the wait to what is left before the platform's deadline: with 4 s left a 90 s wait becomes
// 4 s, with 120 s left it stays 90 s. Less than one millisecond left rounds down to zero and
// throws before anything is sent.
std::chrono::milliseconds bounded(std::chrono::milliseconds wait, const Platform& platform) {
    if (!platform.deadline) return wait;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*platform.deadline - Clock::now());
    if (left <= std::chrono::milliseconds::zero()) throw ServiceError("tiempo agotado");
    return std::min(wait, left);
}

http::Options optionsFor(const Platform& platform, std::chrono::milliseconds wait) {
    http::Options options;
    options.timeout = bounded(wait, platform);
    options.caFile = platform.caFile;
    return options;
}

// Read once per address; a failed read is tried again at the next call.
Wsdl wsdlOf(const Platform& platform) {
    if (platform.wsdl.empty()) throw ServiceError("sin dirección del WSDL");
    {
        // The entry is copied while the lock is held, so the caller's Wsdl stays valid even if
        // forgetWsdls empties the map afterwards.
        std::lock_guard lock(wsdlMutex);
        if (auto found = wsdls.find(platform.wsdl); found != wsdls.end()) return found->second;
    }
    const http::Response response = http::Client(optionsFor(platform, kCallTimeout)).get(platform.wsdl);
    if (!response.received) throw ServiceError(response.error);
    if (response.status != 200) throw ServiceError("HTTP " + std::to_string(response.status) + " al leer el WSDL");
    Wsdl wsdl = readWsdl(response.body);
    std::lock_guard lock(wsdlMutex);
    // Two threads may download the same WSDL at once; emplace keeps the entry that arrived first
    // and both return that one. An exception earlier leaves no entry behind.
    return wsdls.emplace(platform.wsdl, std::move(wsdl)).first->second;
}

// The operation's element with its parameters, in the service's namespace.
class Body {
public:
    Body(const std::string& operation, const std::string& ns) {
        xmlNode* root = xmlNewDocNode(doc_.get(), nullptr, xml::chars(operation), nullptr);
        xmlDocSetRootElement(doc_.get(), root);
        // Declared without a prefix, the namespace is the default one for the root, and each child
        // is created in it as well.
        ns_ = xmlNewNs(root, xml::chars(ns), nullptr);
        xmlSetNs(root, ns_);
        current_ = root;
    }
    Body& text(const char* name, const Text& value) {
        // An unset value leaves the element out, while a set but empty one is still sent as an
        // empty element. xmlNewTextChild escapes the characters that are special in XML, so a
        // reference such as A&B arrives intact.
        if (value) xmlNewTextChild(current_, ns_, xml::chars(name), xml::chars(*value));
        return *this;
    }
    Body& number(const char* name, long long value) { return text(name, std::to_string(value)); }
    Body& real(const char* name, double value) { return text(name, plainText(value)); }
    // Makes the new element the parent of what follows until close. Each open needs its close,
    // otherwise later parameters end up nested inside it.
    Body& open(const char* name) {
        current_ = xmlNewChild(current_, ns_, xml::chars(name), nullptr);
        return *this;
    }
    Body& close() {
        current_ = current_->parent;
        return *this;
    }
    std::string xml() const { return xml::elementXml(doc_.root()); }

private:
    xml::Document doc_;
    xmlNs* ns_ = nullptr;
    xmlNode* current_ = nullptr;
};

void credentials(Body& body, const Credentials& c) {
    body.open("credentials")
        .number("ClientId", c.ClientId)
        .number("StoreId", c.StoreId)
        .number("PosId", c.PosId)
        .text("ClerkCode", c.ClerkCode)
        .close();
}

void transactionRequest(Body& body, const TransactionRequest& r) {
    body.open("transactionRequest")
        .number("ProductId", r.ProductId)
        .number("ClientId", r.ClientId)
        .number("StoreId", r.StoreId)
        .number("PosId", r.PosId)
        .text("ClerkCode", r.ClerkCode)
        .real("Amount", r.Amount)
        .text("Reference1", r.Reference1)
        .text("Reference2", r.Reference2)
        .text("Reference3", r.Reference3)
        .number("PosTransactionId", r.PosTransactionId)
        .close();
}

TransactionResponse transactionResponse(const xmlNode* r) {
    TransactionResponse t;
    t.ResponseCode = textOf(r, "ResponseCode");
    t.ResponseMessage = textOf(r, "ResponseMessage");
    t.TransactionId = numberOf<int>(r, "TransactionId");
    t.TransactionDate = textOf(r, "TransactionDate");
    t.ProviderAuthorization = textOf(r, "ProviderAuthorization");
    t.LegalInformation = textOf(r, "LegalInformation");
    // The element names count from 1, so index 0 reads AditionalInfo1.
    for (size_t i = 0; i < t.AditionalInfo.size(); ++i)
        t.AditionalInfo[i] = textOf(r, "AditionalInfo" + std::to_string(i + 1));
    return t;
}

std::vector<std::string> strings(const xmlNode* array) {
    std::vector<std::string> items;
    for (const xmlNode* item : children(array)) items.push_back(content(item));
    return items;
}

}  // namespace

// result points into doc, so the Reply must stay alive while it is read. Callers that use a
// temporary Reply copy the texts out within the same expression.
struct ServiceSoap::Reply {
    xml::Document doc;
    const xmlNode* result = nullptr;  // the wrapper of the result; null when the answer has none
};

ServiceSoap::Reply ServiceSoap::call(const std::string& operation, const std::string& parameters, bool transaction,
                                     std::chrono::seconds timeout) const {
    const Wsdl wsdl = wsdlOf(platform_);
    // Transactions go to the address from the WSDL when it gives one; other operations use the
    // configured endpoint.
    const std::string& url = transaction && !wsdl.address.empty() ? wsdl.address : platform_.endpoint;
    if (url.empty()) throw ServiceError("sin dirección del servicio");
    const std::string envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
        "<soap:Body>" +
        parameters + "</soap:Body></soap:Envelope>";
    const http::Response response = http::Client(optionsFor(platform_, timeout))
                                        .post(url, envelope, "text/xml; charset=utf-8",
                                              {"SOAPAction: \"" + wsdl.ns + operation + "\""});
    if (!response.received) throw ServiceError(response.error);
    Reply reply;
    // Parsing comes before the status check because SOAP 1.1 sends its faults with HTTP 500, and
    // the fault's text says more than the number. A body that is not XML still reports the status.
    try {
        reply.doc = xml::Document::parse(response.body);
    } catch (const std::exception&) {
        throw ServiceError("HTTP " + std::to_string(response.status) + ": respuesta ilegible");
    }
    if (const xmlNode* fault = firstElement(reply.doc.root(), "Fault"))
        throw ServiceError("SOAP Fault: " + textOf(fault, "faultstring"));
    if (response.status != 200) throw ServiceError("HTTP " + std::to_string(response.status));
    const xmlNode* wrapper = firstElement(reply.doc.root(), operation + "Response");
    if (!wrapper) throw ServiceError("la respuesta no trae " + operation + "Response");
    const auto name = wsdl.resultNames.find(operation);
    // The name comes from the WSDL, or is the operation followed by Result if the WSDL gave none.
    // An absent element leaves result null, which is not an error here.
    reply.result = child(wrapper, name != wsdl.resultNames.end() ? name->second : operation + "Result");
    return reply;
}

TransactionResponse ServiceSoap::DoTransaction(const TransactionRequest& request) const {
    // This reads the WSDL if it is not cached yet, so a failure to get it throws before the
    // transaction is posted. The lookup inside call normally finds the cached entry.
    Body body("DoTransaction", wsdlOf(platform_).ns);
    transactionRequest(body, request);
    return transactionResponse(call("DoTransaction", body.xml(), true, platform_.doTimeout).result);
}

TransactionResponse ServiceSoap::CheckTransaction(const TransactionRequest& request) const {
    Body body("CheckTransaction", wsdlOf(platform_).ns);
    transactionRequest(body, request);
    return transactionResponse(call("CheckTransaction", body.xml(), true, kCheckTimeout).result);
}

std::vector<TransactionsSales> ServiceSoap::GetTransactionFromPeriod(const PeriodQuery& q) const {
    Body body("GetTransactionFromPeriod", wsdlOf(platform_).ns);
    body.text("dtStartyyyyMMdd", q.dtStartyyyyMMdd)
        .text("dtEndyyyyMMdd", q.dtEndyyyyMMdd)
        .text("clientId", q.clientId)
        .text("storeId", q.storeId)
        .text("posid", q.posid)
        .text("productcategory", q.productcategory);
    const Reply reply = call("GetTransactionFromPeriod", body.xml(), false, kCallTimeout);
    std::vector<TransactionsSales> sales;
    // Each child element of the result becomes one sale, whatever its name. A null result gives an
    // empty list, but one unreadable number discards the whole answer by throwing.
    for (const xmlNode* n : children(reply.result)) {
        TransactionsSales s;
        s.TransactionId = numberOf<int>(n, "TransactionId");
        s.ClientId = numberOf<int>(n, "ClientId");
        s.PosId = numberOf<int>(n, "PosId");
        s.TransactionDate = textOf(n, "TransactionDate");
        s.ProductName = textOf(n, "ProductName");
        s.CarrierName = textOf(n, "CarrierName");
        s.Amount = numberOf<float>(n, "Amount");
        s.TotalCharge = numberOf<float>(n, "TotalCharge");
        s.Authorization = textOf(n, "Authorization");
        s.ResponseCode = textOf(n, "ResponseCode");
        s.InternalResponseMessage = textOf(n, "InternalResponseMessage");
        s.POSTransactionId = numberOf<int>(n, "POSTransactionId");
        s.Reference1 = textOf(n, "Reference1");
        s.Reference2 = textOf(n, "Reference2");
        s.Reference3 = textOf(n, "Reference3");
        s.StoreName = textOf(n, "StoreName");
        s.CashierFirsName = textOf(n, "CashierFirsName");
        s.CashierLastName = textOf(n, "CashierLastName");
        s.ClientUtility = numberOf<float>(n, "ClientUtility");
        s.StoreId = numberOf<int>(n, "StoreId");
        s.ProductCategoryId = numberOf<int>(n, "ProductCategoryId");
        sales.push_back(std::move(s));
    }
    return sales;
}

std::string ServiceSoap::GetAllBalances(const Credentials& c) const {
    Body body("GetAllBalances", wsdlOf(platform_).ns);
    credentials(body, c);
    const Reply reply = call("GetAllBalances", body.xml(), false, kCallTimeout);
    // Returns the text of the result with its descendants joined, leaving its interpretation to
    // the caller.
    return reply.result ? content(reply.result) : std::string();
}

std::string ServiceSoap::GetProductsByCarrier(const Credentials& c, int CarrierId) const {
    Body body("GetProductsByCarrier", wsdlOf(platform_).ns);
    credentials(body, c);
    body.number("CarrierId", CarrierId);
    const Reply reply = call("GetProductsByCarrier", body.xml(), false, kCallTimeout);
    return reply.result ? content(reply.result) : std::string();
}

PayNotificationResult ServiceSoap::SubmitPayNotification(const PayNotification& p) const {
    Body body("SubmitPayNotification", wsdlOf(platform_).ns);
    body.text("clientId", p.clientId)
        .text("storeId", p.storeId)
        .text("clerkCode", p.clerkCode)
        .text("amount", p.amount)
        .text("bank", p.bank)
        .text("documentNumber", p.documentNumber)
        .text("documentDateyyyyMMdd", p.documentDateyyyyMMdd)
        .text("originAccountNumber", p.originAccountNumber)
        .text("paymentMethod", p.paymentMethod)
        .text("carriername", p.carriername);
    const Reply reply = call("SubmitPayNotification", body.xml(), false, kCallTimeout);
    // The braces fill the fields by position, so this order must follow the declaration of
    // PayNotificationResult. Without a result the four texts are empty.
    return {textOf(reply.result, "ResponseCode"), textOf(reply.result, "PaymentId"),
            textOf(reply.result, "ResponseMessage"), textOf(reply.result, "OtherInfo")};
}

std::vector<std::string> ServiceSoap::GetAvailablePaymentMethods() const {
    const Body body("GetAvailablePaymentMethods", wsdlOf(platform_).ns);
    return strings(call("GetAvailablePaymentMethods", body.xml(), false, kCallTimeout).result);
}

std::vector<std::string> ServiceSoap::GetAvailableBanks() const {
    const Body body("GetAvailableBanks", wsdlOf(platform_).ns);
    return strings(call("GetAvailableBanks", body.xml(), false, kCallTimeout).result);
}

std::vector<Carrier> ServiceSoap::GetAvailableCarriers() const {
    const Body body("GetAvailableCarriers", wsdlOf(platform_).ns);
    const Reply reply = call("GetAvailableCarriers", body.xml(), false, kCallTimeout);
    std::vector<Carrier> carriers;
    for (const xmlNode* n : children(reply.result))
        carriers.push_back({numberOf<int>(n, "CarrierId"), textOf(n, "CarrierName")});
    return carriers;
}

bool ServiceSoap::ValidateCredentials(const Credentials& c) const {
    Body body("ValidateCredentials", wsdlOf(platform_).ns);
    credentials(body, c);
    const Reply reply = call("ValidateCredentials", body.xml(), false, kCallTimeout);
    // Only the exact text true counts as valid; a missing result gives false, whereas a failed
    // call throws.
    return reply.result && content(reply.result) == "true";
}

TransactionResponse ServiceSoap::ChangeClerkCode(long long ClientId, int StoreId, const Text& Clerk_Old,
                                                 const Text& Clerk_New) const {
    Body body("ChangeClerkCode", wsdlOf(platform_).ns);
    body.number("ClientId", ClientId)
        .number("StoreId", StoreId)
        .text("Clerk_Old", Clerk_Old)
        .text("Clerk_New", Clerk_New);
    return transactionResponse(call("ChangeClerkCode", body.xml(), false, kCallTimeout).result);
}

// The whole text must be a number: from_chars stops at the first character it cannot use, so 12a
// ends early and is refused, as are an empty text, a leading space and a value beyond 64 bits. A
// minus sign is accepted.
long long accountNumber64(const std::string& setting) {
    long long value = 0;
    const char* first = setting.data();
    const char* last = first + setting.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (setting.empty() || error != std::errc() || end != last)
        throw AccountError("'" + setting + "' no es un número entero válido");
    return value;
}

int accountNumber(const std::string& setting) {
    const long long value = accountNumber64(setting);
    // The range is tested before the cast, which would otherwise change the value: 3000000000 fits
    // in 64 bits but is refused here.
    if (value < INT32_MIN || value > INT32_MAX) throw AccountError("'" + setting + "' no es un número entero válido");
    return static_cast<int>(value);
}

// Makes the next call for each address download its WSDL again, for instance to pick up a changed
// service address.
void forgetWsdls() {
    std::lock_guard lock(wsdlMutex);
    wsdls.clear();
}

}  // namespace morva::aftersales::topups
