/*
 * Exercises the typed XML binding on small in-memory documents and compares what comes out as XML
 * text. Each test parses a Document, in most cases wraps its root with GetComprobanteCFDI or
 * GetComprobanteCFD, then reads and edits through TXMLNode and TXMLCollection. The wrappers write
 * straight into the Document they were given, so xmlOf on that Document shows the edits as well as
 * the elements and attributes that a mere read created. The order of reads inside a test therefore
 * matters as much as the order of writes.
 */
#include <gtest/gtest.h>

#include "common/XmlDocument.h"
#include "fiscal_library/binding/Comprobante.h"
#include "fiscal_library/binding/Sat.h"

namespace fiscora {
namespace {

using morva::xml::Document;

// The root carries only its namespace declaration, so an exact comparison lists just what the test
// itself wrote.
Document cfdi() {
    return Document::parse("<cfdi:Comprobante xmlns:cfdi=\"" + sat::CfdiNamespace + "\"></cfdi:Comprobante>");
}

// The namespace is the default one here, so elements added below the root must come out without a
// prefix.
Document cfd() { return Document::parse("<Comprobante xmlns=\"" + sat::CfdNamespace + "\"></Comprobante>"); }

std::string xmlOf(const Document& doc) { return morva::xml::elementXml(doc.root()); }

TEST(BindingTest, ChildrenTakeThePrefixOfTheirDocument) {
    const Document a = cfdi();
    GetComprobanteCFDI(a.get()).child("Emisor").set("rfc", "AAA010101AAA");
    EXPECT_EQ(xmlOf(a),
              "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\">"
              "<cfdi:Emisor rfc=\"AAA010101AAA\"/></cfdi:Comprobante>");
    const Document b = cfd();
    GetComprobanteCFD(b.get()).child("Emisor").set("rfc", "AAA010101AAA");
    EXPECT_EQ(xmlOf(b),
              "<Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\"><Emisor rfc=\"AAA010101AAA\"/></Comprobante>");
    // A lookup by the plain name finds the prefixed element; no second one is made.
    TXMLNode root = GetComprobanteCFDI(a.get());
    EXPECT_EQ(root.child("Emisor").get("rfc"), "AAA010101AAA");
    // Compares the DOM nodes and not their contents, which shows that both spellings reach one
    // element and not two equal ones.
    EXPECT_EQ(root.child("cfdi:Emisor").dom(), root.child("Emisor").dom());
    EXPECT_EQ(root.childNodes().size(), 1u);
    EXPECT_EQ(root.child("Emisor").type(), &TXMLEmisor);
}

TEST(BindingTest, WritesFollowTheNonEmptyRuleAndKeepAttributePlaces) {
    const Document doc = cfdi();
    TXMLNode root = GetComprobanteCFDI(doc.get());
    root.set("folio", "1");
    root.set("total", "116.00");
    root.set("descuento", "");
    // Zero counts as empty, so no attribute is made. The -5 written further down does appear, so
    // the rule looks at zero and not at the sign.
    root.setInteger("noAprobacion", 0);
    root.set("folio", "");   // leaves the old value
    root.set("folio", "2");  // keeps its place
    root.setInteger("anoAprobacion", -5);
    EXPECT_EQ(xmlOf(doc),
              "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" folio=\"2\" total=\"116.00\" "
              "anoAprobacion=\"-5\"/>");
    EXPECT_EQ(root.getInteger("anoAprobacion"), -5);
    // set checks the name against the element's type before it writes, so a misplaced attribute
    // name ends in an exception.
    EXPECT_THROW(root.set("rfc", "x"), std::logic_error);  // not an attribute of Comprobante
}

TEST(BindingTest, TypedReadsCreateGenericReadsDoNot) {
    const Document doc = cfdi();
    TXMLNode root = GetComprobanteCFDI(doc.get());
    // These two generic reads must come before get, which creates the attribute they expect to be
    // missing.
    EXPECT_FALSE(root.attribute("serie").has_value());
    EXPECT_FALSE(root.hasAttribute("serie"));
    EXPECT_EQ(root.get("serie"), "");
    EXPECT_EQ(root.attribute("serie"), "");
    // The typed read first creates the missing attribute with an empty value, then fails because
    // empty text is no integer.
    EXPECT_THROW(root.getInteger("noAprobacion"), BindingError);
    EXPECT_EQ(root.attribute("noAprobacion"), "");  // left behind by the failed read
    // The results are dropped on purpose: calling child is enough to create the element, as the
    // XML below shows.
    root.child("Impuestos");
    root.child("Addenda");
    EXPECT_EQ(xmlOf(doc),
              "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" serie=\"\" noAprobacion=\"\">"
              "<cfdi:Impuestos/><cfdi:Addenda/></cfdi:Comprobante>");
}

TEST(BindingTest, CollectionsAndListsCountOnlyTheirItems) {
    const Document doc = cfdi();
    TXMLNode root = GetComprobanteCFDI(doc.get());
    TXMLNode emisor = root.child("Emisor");
    emisor.child("DomicilioFiscal").set("calle", "C");
    emisor.child("ExpedidoEn").set("pais", "Mexico");
    emisor.list("RegimenFiscal").Add().set("Regimen", "601");
    // The copy makes Emisor a root of its own, so the declaration that stood on Comprobante has to
    // reappear on it.
    EXPECT_EQ(xmlOf(Document::copyOf(emisor.dom())),
              "<cfdi:Emisor xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\"><cfdi:DomicilioFiscal calle=\"C\"/>"
              "<cfdi:ExpedidoEn pais=\"Mexico\"/><cfdi:RegimenFiscal Regimen=\"601\"/></cfdi:Emisor>");
    // Emisor has three children by now, but the list counts just those with its own name.
    EXPECT_EQ(emisor.list("RegimenFiscal").count(), 1);

    TXMLCollection conceptos = root.child("Conceptos").items();
    EXPECT_EQ(conceptos.count(), 0);
    TXMLNode concepto = conceptos.Add();
    EXPECT_EQ(concepto.nodeName(), "cfdi:Concepto");
    EXPECT_EQ(concepto.type(), &TXMLConcepto);
    concepto.list("InformacionAduanera").Add().set("numero", "1");
    TXMLNode parte = concepto.list("Parte").Add();
    parte.items().Add().set("numero", "2");
    parte.items().Add().set("numero", "3");
    EXPECT_EQ(concepto.list("InformacionAduanera").count(), 1);
    EXPECT_EQ(parte.items().count(), 2);
    EXPECT_EQ(parte.items().item(1).get("numero"), "3");
    // Conceptos now has two children and one item. The count stays 1, so index 1 is already out of
    // bounds although a second child exists.
    root.child("Conceptos").child("Otro");
    EXPECT_EQ(conceptos.count(), 1);
    try {
        conceptos.item(1);
        // Reached only if item(1) did not throw; the try block is used in place of EXPECT_THROW
        // because the message is checked too.
        FAIL();
    } catch (const BindingError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (1)");
    }
    EXPECT_THROW(root.items(), BindingError);  // Comprobante has no items
}

TEST(BindingTest, InsertPlacesAnItemAmongTheChildren) {
    const Document doc = cfd();
    TXMLNode traslados = GetComprobanteCFD(doc.get()).child("Impuestos").child("Traslados");
    traslados.items().Add().set("impuesto", "IVA");
    // With IVA present, Insert(0) gives IEPS, IVA. Insert(9) lies past the end and appends, which
    // gives IEPS, IVA, ISR.
    traslados.items().Insert(0).set("impuesto", "IEPS");
    traslados.items().Insert(9).set("impuesto", "ISR");
    EXPECT_EQ(traslados.items().item(0).get("impuesto"), "IEPS");
    EXPECT_EQ(traslados.items().item(2).get("impuesto"), "ISR");
    EXPECT_EQ(traslados.items().item(0).nodeName(), "Traslado");
}

TEST(BindingTest, RootOfAnotherNamespaceIsNotSupported) {
    const Document doc = cfdi();
    try {
        GetComprobanteCFD(doc.get());
        FAIL();
    } catch (const BindingError& e) {
        EXPECT_STREQ(e.what(), "Interface not supported");
    }
    // A document without a root is not refused: the call creates the root in the namespace asked
    // for.
    const Document empty;
    EXPECT_EQ(GetComprobanteCFD(empty.get()).namespaceURI(), sat::CfdNamespace);
}

TEST(BindingTest, NamespaceDeclarationsReadAndWriteAsAttributes) {
    const Document doc = cfdi();
    TXMLNode root = GetComprobanteCFDI(doc.get());
    EXPECT_EQ(root.attribute("xmlns:cfdi"), sat::CfdiNamespace);
    EXPECT_FALSE(root.attribute("xmlns:tfd").has_value());
    // The xsi prefix must be declared before an attribute can use it; the undeclared zz prefix
    // below is refused.
    root.setAttribute("xmlns:xsi", sat::SchemaInstance);
    root.setAttribute("xsi:schemaLocation", "a b");
    root.setAttribute("xsi:schemaLocation", "a b c d");
    EXPECT_EQ(root.attribute("xsi:schemaLocation"), "a b c d");
    EXPECT_THROW(root.setAttribute("zz:x", "1"), BindingError);
    // Passing nullopt removes the attribute altogether, so it does not stay behind as an empty
    // one.
    root.setAttribute("xsi:schemaLocation", std::nullopt);
    EXPECT_FALSE(root.hasAttribute("xsi:schemaLocation"));
}

TEST(BindingTest, ElementTextNeedsASingleTextNode) {
    const Document doc = Document::parse("<a><b>x</b><c><d/></c><e/></a>");
    // A null type leaves the node without a schema description, so child can be used with these
    // arbitrary names.
    TXMLNode a(doc.root(), nullptr);
    EXPECT_EQ(a.child("b").elementText(), "x");
    EXPECT_THROW(a.child("c").elementText(), BindingError);
    // The text is given and read back unescaped; the escapes appear only in the serialised XML.
    a.child("e").setElementText("<&>");
    EXPECT_EQ(a.child("e").elementText(), "<&>");
    EXPECT_EQ(a.child("e").xml(), "<e>&lt;&amp;&gt;</e>");
}

}  // namespace
}  // namespace fiscora
