/*
 * Builds an XML-DSig Signature element for a document and returns it as text. The input is parsed
 * into a private tree, digested in canonical form, and then given a Signature child under its
 * root. SignedInfo is filled in first, canonicalised in that place and sealed with the private
 * key; the signature value and the certificate data follow. SignatureBuilder holds bare pointers
 * into the tree, so the document must outlive it. Failures in parsing, canonicalization or writing
 * are thrown as CryptoError.
 */
#include "common/XmlSignature.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <climits>
#include <memory>

#include "common/Base64.h"
#include "common/CryptoError.h"
#include "common/Digest.h"
#include "common/Seal.h"
#include "common/X509Certificate.h"
#include "common/XmlDocument.h"

namespace morva::crypto {
namespace {

constexpr const char* kSignatureNamespace = "http://www.w3.org/2000/09/xmldsig#";
constexpr const char* kCanonicalXml = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr const char* kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr const char* kEnvelopedTransform = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr const char* kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";

using DocumentPtr = std::unique_ptr<xmlDoc, xml::DocFree>;

// Whitespace between elements is kept: it is part of what a verifier digests.
DocumentPtr parse(std::string_view text) {
    if (text.size() > INT_MAX) throw CryptoError("XML document too large.");
    DocumentPtr document(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document || !xmlDocGetRootElement(document.get())) throw CryptoError("Invalid XML document.");
    return document;
}

// C14N visibility: the apex element and everything inside it. Attribute and
// namespace nodes count as inside when their element is.
int insideApex(void* apex, xmlNode* node, xmlNode* parent) {
    // libxml2 passes namespace declarations as xmlNs cast to xmlNode, which has a type but no
    // parent field to follow. For those, and for attributes, the walk therefore starts at the
    // element given in parent.
    const bool ownsItself = node && node->type != XML_NAMESPACE_DECL && node->type != XML_ATTRIBUTE_NODE;
    for (const xmlNode* at = ownsItself ? node : parent; at; at = at->parent)
        if (at == apex) return 1;
    return 0;
}

// Canonical XML 1.0 without comments of the whole document, or of the
// subtree of `apex` in its place in the document.
std::string canonical(xmlDoc* document, xmlNode* apex = nullptr) {
    std::unique_ptr<xmlOutputBuffer, decltype(&xmlOutputBufferClose)> out(xmlAllocOutputBuffer(nullptr),
                                                                          &xmlOutputBufferClose);
    if (!out) throw CryptoError("Out of memory.");
    // Without a callback every node is visible. With one, the subtree is canonicalised without
    // being detached, so the namespaces in scope from its ancestors still count.
    const int result = xmlC14NExecute(document, apex ? &insideApex : nullptr, apex, XML_C14N_1_0, nullptr, 0,
                                      out.get());
    if (result < 0) throw CryptoError("XML canonicalization failed.");
    return std::string(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out.get())),
                       xmlOutputBufferGetSize(out.get()));
}

class SignatureBuilder {
public:
    // signature_ is declared before namespace_ and so is initialised first, as xmlNewNs needs the
    // node. The null prefix makes this the default namespace, and elements added with it are
    // written without a prefix. Once attached to parent, the node is freed along with the
    // document.
    SignatureBuilder(xmlDoc* document, xmlNode* parent)
        : signature_(xmlNewDocNode(document, nullptr, xml::chars("Signature"), nullptr)),
          namespace_(xmlNewNs(signature_, xml::chars(kSignatureNamespace), nullptr)) {
        xmlSetNs(signature_, namespace_);
        xmlAddChild(parent, signature_);
    }

    xmlNode* signature() const { return signature_; }

    // xmlNewTextChild escapes characters such as & in the text, which matters for issuer names.
    // Empty text is passed as null, so the element gets no text node.
    xmlNode* add(xmlNode* parent, const char* name, const std::string& text = {}) {
        return xmlNewTextChild(parent, namespace_, xml::chars(name), text.empty() ? nullptr : xml::chars(text));
    }
    xmlNode* addMethod(xmlNode* parent, const char* name, const char* algorithm) {
        xmlNode* method = add(parent, name);
        xmlNewProp(method, xml::chars("Algorithm"), xml::chars(algorithm));
        return method;
    }

    std::string text() const {
        std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), &xmlBufferFree);
        // Empty elements are written as a start and end tag pair, which is also how Canonical XML
        // writes them.
        xmlSaveCtxt* save = xmlSaveToBuffer(buffer.get(), "UTF-8", XML_SAVE_NO_EMPTY | XML_SAVE_NO_DECL);
        if (!save) throw CryptoError("Out of memory.");
        const long written = xmlSaveTree(save, signature_);
        xmlSaveClose(save);
        if (written < 0) throw CryptoError("Unable to write the XML signature.");
        return xml::text(xmlBufferContent(buffer.get()));
    }

private:
    xmlNode* signature_;
    xmlNs* namespace_;
};

}  // namespace

std::string envelopedSignature(std::string_view unsignedDocument, const X509Certificate& certificate,
                               const PrivateKey& key) {
    const DocumentPtr document = parse(unsignedDocument);
    // This must run before the builder attaches Signature to the root. A verifier applies the
    // enveloped-signature transform, which removes that element, and so digests the document as it
    // is here.
    const std::string digestValue = base64::encode(digest(DigestAlgorithm::Sha1, canonical(document.get())));

    SignatureBuilder builder(document.get(), xmlDocGetRootElement(document.get()));
    xmlNode* signedInfo = builder.add(builder.signature(), "SignedInfo");
    builder.addMethod(signedInfo, "CanonicalizationMethod", kCanonicalXml);
    builder.addMethod(signedInfo, "SignatureMethod", kRsaSha1);
    xmlNode* reference = builder.add(signedInfo, "Reference");
    xmlNewProp(reference, xml::chars("URI"), xml::chars(""));
    builder.addMethod(builder.add(reference, "Transforms"), "Transform", kEnvelopedTransform);
    builder.addMethod(reference, "DigestMethod", kSha1);
    builder.add(reference, "DigestValue", digestValue);

    // SignedInfo must be complete by now, since any later change to it would no longer match the
    // sealed value. What is added from here on lies outside SignedInfo and does not alter its
    // canonical form.
    builder.add(builder.signature(), "SignatureValue",
                seal(key, DigestAlgorithm::Sha1, canonical(document.get(), signedInfo)));
    xmlNode* data = builder.add(builder.add(builder.signature(), "KeyInfo"), "X509Data");
    xmlNode* issuerSerial = builder.add(data, "X509IssuerSerial");
    builder.add(issuerSerial, "X509IssuerName", certificate.issuerName());
    builder.add(issuerSerial, "X509SerialNumber", certificate.certificateNumber());
    builder.add(data, "X509Certificate", certificate.base64());
    return builder.text();
}

}  // namespace morva::crypto
