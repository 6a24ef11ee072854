/*
 * Takes TCFD through its life: creating an empty document of a kind, loading from file or text,
 * adding and finding complements, removing the addenda and saving. Complement wrappers such as
 * Timbre() and Notarios() hold their own XML apart from the invoice. The Add methods put a
 * wrapper's content into Complemento, while HasStamp and HasComplement look in the invoice and
 * fill the wrapper from what they find. A test must therefore call the lookup before it reads a
 * wrapper of a loaded document.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fiscal_library/binding/Sat.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora {
namespace {

const std::string cfdiNs = "http://www.sat.gob.mx/cfd/3";
// schemaLocation is a blank-separated list of pairs, namespace then schema, so tests build the
// expected value by appending further pairs to this one.
const std::string cfdiLocation = "http://www.sat.gob.mx/cfd/3 http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd";
const std::string stampPair =
    "http://www.sat.gob.mx/TimbreFiscalDigital "
    "http://www.sat.gob.mx/sitio_internet/TimbreFiscalDigital/TimbreFiscalDigital.xsd";

// Only selloCFD varies between tests; the other values are fixed so that the expected original
// strings can be written out in full.
std::string stampXml(const std::string& selloCFD) {
    return "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" version=\"1.0\" "
           "UUID=\"6A1B2C3D-0000-4000-8000-00000000ABCD\" FechaTimbrado=\"2017-02-01T10:00:00\" selloCFD=\"" +
           selloCFD + "\" noCertificadoSAT=\"20001000000100005761\" selloSAT=\"SAT==\"/>";
}

// The body is pasted in as raw markup without escaping, which lets a test pass elements or even
// bytes that are not UTF-8.
std::string invoice(const std::string& version, const std::string& body = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cfdi:Comprobante xmlns:cfdi=\"" + cfdiNs +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + cfdiLocation +
           "\" version=\"" + version + "\">" + body + "</cfdi:Comprobante>\n";
}

class CFDTest : public test::TempFolderTest {};

TEST_F(CFDTest, CreatesTheEmptyDocumentOfEachKind) {
    const TCFD cfdi(KindCFDI32);
    EXPECT_EQ(cfdi.Comprobante().xml(),
              "<cfdi:Comprobante xmlns:cfdi=\"" + cfdiNs +
                  "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + cfdiLocation +
                  "\" version=\"3.2\"/>");
    const TCFD cfd(KindCFD20);
    EXPECT_EQ(cfd.Comprobante().nodeName(), "Comprobante");
    EXPECT_EQ(cfd.Comprobante().namespaceURI(), sat::CfdNamespace);
    EXPECT_EQ(cfd.Comprobante().attribute("version"), "2.0");
    EXPECT_EQ(cfd.Comprobante().attribute("xsi:schemaLocation"),
              "http://www.sat.gob.mx/cfd/2 http://www.sat.gob.mx/sitio_internet/cfd/2/cfdv2.xsd");
    // CFD 2.2 shares the namespace of 2.0 and differs in its schema, so the namespace alone cannot
    // tell the two kinds apart.
    EXPECT_EQ(TCFD(KindCFD22).Comprobante().attribute("xsi:schemaLocation"),
              "http://www.sat.gob.mx/cfd/2 http://www.sat.gob.mx/sitio_internet/cfd/2/cfdv22.xsd");
    EXPECT_EQ(TCFD(KindCFDI30).Comprobante().attribute("version"), "3.0");
    // A number that names no kind is refused at construction, so no document of an unknown kind
    // comes into being.
    EXPECT_THROW(TCFD(4), std::out_of_range);
}

TEST_F(CFDTest, AddingTheStampDeclaresItOnceAndAppendsComplemento) {
    TCFD cfd(KindCFDI32);
    cfd.Comprobante().child("Emisor").set("rfc", "E");
    // This fills the wrapper alone; the invoice has no stamp until AddTimbreFiscalDigital puts it
    // there.
    cfd.Timbre().LoadXML(stampXml("abc"));
    cfd.AddTimbreFiscalDigital();
    TXMLNode root = cfd.Comprobante();
    EXPECT_EQ(root.attribute("xsi:schemaLocation"), cfdiLocation + " " + stampPair);
    EXPECT_EQ(root.attribute("xmlns:tfd"), "http://www.sat.gob.mx/TimbreFiscalDigital");
    const auto children = root.childNodes();
    ASSERT_EQ(children.size(), 2u);
    // Emisor was added first, so Complemento in last place shows that it is appended after the
    // existing children.
    EXPECT_EQ(children.back().nodeName(), "cfdi:Complemento");
    EXPECT_EQ(children.back().childNodes().at(0).nodeName(), "tfd:TimbreFiscalDigital");

    cfd.AddTimbreFiscalDigital();  // already declared: only the element is added again
    EXPECT_EQ(root.attribute("xsi:schemaLocation"), cfdiLocation + " " + stampPair);
    // Both stamps stand under the one Complemento: a second call reuses the container and does not
    // make another.
    EXPECT_EQ(root.child("Complemento").childNodes().size(), 2u);

    cfd.SaveToFile(file("timbrado.xml"));
    const std::string saved = read(file("timbrado.xml"));
    // rfind with position 0 can match only at the start, so this is a test for the prefix: the XML
    // declaration, one line feed, then the root.
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cfdi:Comprobante", 0), 0u);
    // Starts as another kind on purpose, so the stamp that is read back can come only from the
    // file.
    TCFD reloaded(KindCFDI30);
    ASSERT_TRUE(reloaded.LoadFromFile(file("timbrado.xml")));
    // Must run before the next line, since it loads the stamp found in the document into the
    // wrapper that Timbre() returns.
    EXPECT_TRUE(reloaded.HasStamp());
    EXPECT_EQ(reloaded.Timbre().Root().get("selloCFD"), "abc");
}

TEST_F(CFDTest, LoadsFilesByTheirVersion) {
    write(file("v32.xml"), invoice("3.2"));
    write(file("v33.xml"), invoice("3.3"));
    // The byte F1 is ñ in Windows-1252 and is not valid UTF-8 here, although the declaration says
    // UTF-8. The load below must still yield "Año". The letter o is no hexadecimal digit, so it
    // ends the escape.
    write(file("cp1252.xml"), invoice("3.2", "<cfdi:Emisor nombre=\"A\xF1o\"/>"));
    write(file("noversion.xml"), "<cfdi:Comprobante xmlns:cfdi=\"" + cfdiNs + "\"/>");
    write(file("broken.xml"), "<cfdi:Comprobante");
    write(file("other.xml"), "<?xml version=\"1.0\"?><Factura/>");

    TCFD cfd(KindCFDI30);
    ASSERT_TRUE(cfd.LoadFromFile(file("v32.xml")));
    EXPECT_EQ(cfd.Kind(), KindCFDI32);

    TCFD newer(KindCFDI30);
    // Version 3.3 matches none of the kinds, yet the load succeeds: the content is replaced while
    // Kind stays as it was constructed.
    EXPECT_TRUE(newer.LoadFromFile(file("v33.xml")));
    EXPECT_EQ(newer.Kind(), KindCFDI30);
    EXPECT_EQ(newer.Comprobante().attribute("version"), "3.3");

    TCFD accented(KindCFDI30);
    ASSERT_TRUE(accented.LoadFromFile(file("cp1252.xml")));
    EXPECT_EQ(accented.Comprobante().child("Emisor").get("nombre"), "Año");

    // The last name was not written above, so a file that does not exist takes the same path as a
    // malformed one: false, with no exception.
    for (const char* name : {"noversion.xml", "broken.xml", "other.xml", "missing.xml"}) {
        TCFD failed(KindCFDI32);
        EXPECT_FALSE(failed.LoadFromFile(file(name))) << name;
        EXPECT_EQ(failed.Comprobante().attribute("version"), "3.2") << name;  // unchanged
    }
}

TEST_F(CFDTest, LoadFromXmlTakesUtf8Text) {
    TCFD cfd(KindCFDI30);
    // Empty text and broken markup both answer false, and the same object can be loaded properly
    // afterwards.
    EXPECT_FALSE(cfd.LoadFromXML(""));
    EXPECT_FALSE(cfd.LoadFromXML("<x"));
    ASSERT_TRUE(cfd.LoadFromXML(invoice("3.2", "<cfdi:Emisor nombre=\"Año\"/>")));
    EXPECT_EQ(cfd.Kind(), KindCFDI32);
    EXPECT_EQ(cfd.Comprobante().child("Emisor").get("nombre"), "Año");
    // Loading may cross from one family to the other: a CFDI object becomes a CFD 2.2 one, in a
    // different namespace.
    TCFD cfd2(KindCFDI32);
    ASSERT_TRUE(cfd2.LoadFromXML("<Comprobante xmlns=\"http://www.sat.gob.mx/cfd/2\" version=\"2.2\"/>"));
    EXPECT_EQ(cfd2.Kind(), KindCFD22);
}

TEST_F(CFDTest, FindsComplementsByNameInACopy) {
    TCFD plain(KindCFDI32);
    EXPECT_FALSE(plain.HasStamp());
    EXPECT_FALSE(plain.Comprobante().findChild("Complemento").has_value());
    // Without a stamp the result is empty text and not an error.
    EXPECT_EQ(plain.GetStampOriginalString(), "");

    TCFD stamped(KindCFDI32);
    ASSERT_TRUE(stamped.LoadFromXML(invoice("3.2", "<cfdi:Complemento>" + stampXml("") + "</cfdi:Complemento>")));
    EXPECT_TRUE(stamped.HasComplement("Timbre"));
    EXPECT_FALSE(stamped.Timbre().Root().hasAttribute("UUID"));  // a substring loads no wrapper
    EXPECT_FALSE(stamped.HasComplement("INE"));
    // Fills the wrapper that was still empty two lines above, which is what makes the next two
    // checks possible.
    EXPECT_TRUE(stamped.HasStamp());
    EXPECT_EQ(stamped.Timbre().Root().get("UUID"), "6A1B2C3D-0000-4000-8000-00000000ABCD");
    // The empty selloCFD keeps its field, hence the two bars between the date and the certificate
    // number.
    EXPECT_EQ(stamped.GetStampOriginalString(),
              "||1.0|6A1B2C3D-0000-4000-8000-00000000ABCD|2017-02-01T10:00:00||20001000000100005761||");
}

TEST_F(CFDTest, LooksUpEachComplementUnderItsNameTheLastOneWins) {
    const std::string notaries = R"(<notariospublicos:NotariosPublicos )"
                                 R"(xmlns:notariospublicos="http://www.sat.gob.mx/notariospublicos" Version="1.0"/>)";
    const auto localTaxes = [](const char* total) {
        return std::string(R"(<implocal:ImpuestosLocales xmlns:implocal="http://www.sat.gob.mx/implocal" )") +
               R"(version="1.0" TotaldeTraslados=")" + total + R"("/>)";
    };
    TCFD cfd(KindCFDI32);
    ASSERT_TRUE(cfd.LoadFromXML(invoice(
        "3.2", "<cfdi:Complemento>" + notaries + localTaxes("1.00") + localTaxes("2.00") + "</cfdi:Complemento>")));
    // Puts a value in the wrapper that differs from the document's, so that reading "1.0"
    // afterwards proves the lookup replaced it.
    cfd.Notarios().Root().set("Version", "9");
    // The lookup name need not be the element's own: "Notarios" loads the NotariosPublicos
    // element, whereas "Timbre" in the test above loads nothing.
    EXPECT_TRUE(cfd.HasComplement("Notarios"));
    EXPECT_EQ(cfd.Notarios().Root().get("Version"), "1.0");
    EXPECT_TRUE(cfd.HasComplement("ImpuestosLocales"));
    // Two elements match, with totals 1.00 and 2.00, and the wrapper ends up with the later one.
    EXPECT_EQ(cfd.ImpuestoLocal().Root().get("TotaldeTraslados"), "2.00");
    EXPECT_FALSE(cfd.HasComplement("Donatarias"));
    EXPECT_EQ(cfd.Comprobante().child("Complemento").childNodes().size(), 3u);  // the document is untouched
}

TEST_F(CFDTest, InsertionDeclaresWhatIsMissingAndAppendsInCallOrder) {
    TCFD cfd(KindCFDI32);
    cfd.Comprobante().setAttribute("xmlns:donat", "http://www.sat.gob.mx/donat");
    // Declares the donat pair beforehand with a schema path of its own. AddDonatarias must keep
    // that pair as it stands and not add a second one for the same namespace.
    cfd.Comprobante().setAttribute("xsi:schemaLocation",
                                   cfdiLocation + " http://www.sat.gob.mx/donat http://x/donat11.xsd");
    cfd.AddDonatarias();
    cfd.AddComercioExterior();
    cfd.AddNotariosPublicos();
    cfd.AddLeyendasFiscales();
    TXMLNode root = cfd.Comprobante();
    EXPECT_EQ(root.attribute("xsi:schemaLocation"),
              cfdiLocation +
                  " http://www.sat.gob.mx/donat http://x/donat11.xsd "
                  "http://www.sat.gob.mx/ComercioExterior "
                  "http://www.sat.gob.mx/sitio_internet/cfd/ComercioExterior/ComercioExterior10.xsd "
                  "http://www.sat.gob.mx/notariospublicos "
                  "http://www.sat.gob.mx/sitio_internet/cfd/notariospublicos/notariospublicos.xsd "
                  "http://www.sat.gob.mx/leyendasFiscales "
                  "http://www.sat.gob.mx/sitio_internet/cfd/leyendasFiscales/leyendasFisc.xsd");
    EXPECT_EQ(root.attribute("xmlns:cce"), "http://www.sat.gob.mx/ComercioExterior");
    std::vector<std::string> names;
    for (const TXMLNode& child : root.child("Complemento").childNodes()) names.push_back(child.nodeName());
    // The elements follow the order of the four calls; no sorting takes place at this level.
    EXPECT_EQ(names, (std::vector<std::string>{"donat:Donatarias", "cce:ComercioExterior",
                                               "notariospublicos:NotariosPublicos", "leyendasFisc:LeyendasFiscales"}));
}

TEST_F(CFDTest, StampOriginalStringIsNormalised) {
    TCFD stamped(KindCFDI32);
    ASSERT_TRUE(
        stamped.LoadFromXML(invoice("3.2", "<cfdi:Complemento>" + stampXml(" a\t b  c ") + "</cfdi:Complemento>")));
    // The value " a\t b  c " becomes "a b c": the tab turns into a blank, runs of blanks shrink to
    // one and the ends are trimmed.
    EXPECT_EQ(stamped.GetStampOriginalString(),
              "||1.0|6A1B2C3D-0000-4000-8000-00000000ABCD|2017-02-01T10:00:00|a b c|20001000000100005761||");
}

TEST_F(CFDTest, RemovesTheAddendaAndKraleUnderTheRootOnly) {
    TCFD cfd(KindCFDI32);
    // One KRALE stands inside the addenda and goes with it. The other is a direct child of the
    // root under a foreign prefix, so it is matched by its local name.
    ASSERT_TRUE(cfd.LoadFromXML(
        invoice("3.2", "<cfdi:Emisor/><cfdi:Addenda><KRALE a=\"1\"/></cfdi:Addenda><k:KRALE xmlns:k=\"urn:k\"/>")));
    EXPECT_TRUE(cfd.HasAddenda());
    cfd.RemoveAddenda();
    EXPECT_FALSE(cfd.HasAddenda());
    const auto children = cfd.Comprobante().childNodes();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].nodeName(), "cfdi:Emisor");
    cfd.RemoveAddenda();  // nothing left to remove
    EXPECT_EQ(cfd.Comprobante().childNodes().size(), 1u);
}

TEST_F(CFDTest, BlanksInsideMixedContentSurviveALoadAndSave) {
    // The single blank between the two inline elements is a text node of its own, and a parser
    // that drops blank-only text would lose it.
    const std::string addenda = "<cfdi:Addenda><p><b>a</b> <i>b</i></p></cfdi:Addenda>";
    TCFD cfd(KindCFDI32);
    ASSERT_TRUE(cfd.LoadFromXML(invoice("3.2", "<cfdi:Emisor rfc=\"AAA010101AAA\"/>" + addenda)));
    // Taken before saving, so the comparison at the end covers the whole round trip and not just
    // the addenda.
    const std::string before = cfd.GetOriginalString();
    cfd.SaveToFile(file("cfdi.xml"));
    EXPECT_NE(read(file("cfdi.xml")).find(addenda), std::string::npos) << read(file("cfdi.xml"));
    TCFD reloaded(KindCFDI32);
    ASSERT_TRUE(reloaded.LoadFromFile(file("cfdi.xml")));
    EXPECT_EQ(reloaded.GetOriginalString(), before);
}

TEST_F(CFDTest, SavingToAnUnwritablePathThrows) {
    const TCFD cfd(KindCFDI32);
    // Saving signals failure by an exception, unlike loading, which answers false.
    EXPECT_THROW(cfd.SaveToFile(file("no/such/folder/x.xml")), std::runtime_error);
}

}  // namespace
}  // namespace fiscora
