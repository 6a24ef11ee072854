/*
 * Pins down the exact XML that complement wrappers write and the documents they accept. The tests
 * build a ComplementWrapper from a complement type, edit its tree through the TXMLNode handles
 * that start at Root(), and compare serialised text or single attributes. The type object decides
 * the root element, its initial attributes, whether an empty value is written or skipped, and
 * which namespaces LoadXML accepts. Edits made through a handle show up in the wrapper's own
 * output, so no step is needed to write them back.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fiscal_library/binding/ComplementWrapper.h"
#include "fiscal_library/complements/Aerolineas.h"
#include "fiscal_library/complements/CFDIRegistroFiscal.h"
#include "fiscal_library/complements/ComercioExterior.h"
#include "fiscal_library/complements/Detallista.h"
#include "fiscal_library/complements/Divisas.h"
#include "fiscal_library/complements/Donatarias.h"
#include "fiscal_library/complements/INE.h"
#include "fiscal_library/complements/LeyendasFiscales.h"
#include "fiscal_library/complements/Notarios.h"
#include "fiscal_library/complements/PSGECFD.h"
#include "fiscal_library/complements/Timbre.h"
#include "fiscal_library/complements/VentaVehiculos.h"

namespace fiscora {
namespace {

// Comparing the serialised root as one string also checks attribute order, prefixes and the
// namespace declaration, which single attribute lookups would miss.
std::string rootXml(const ComplementWrapper& wrapper) { return wrapper.Root().xml(); }

TEST(ComplementTest, FreshWrappersHoldTheirRootWithTheVersion) {
    const ComplementWrapper timbre(TimbreFiscalDigital);
    const ComplementWrapper ine(INE);
    const ComplementWrapper registro(CFDIRegistroFiscal);
    // The stamp spells its attribute "version" while the other two use "Version". XML names are
    // case sensitive, so the two spellings are not interchangeable.
    EXPECT_EQ(rootXml(timbre),
              "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" version=\"1.0\"/>");
    EXPECT_EQ(rootXml(ine), "<ine:INE xmlns:ine=\"http://www.sat.gob.mx/ine\" Version=\"1.0\"/>");
    EXPECT_EQ(rootXml(registro),
              "<registrofiscal:CFDIRegistroFiscal xmlns:registrofiscal=\"http://www.sat.gob.mx/registrofiscal\" "
              "Version=\"1.0\"/>");
}

TEST(ComplementTest, StampWritesPlainlyInePassesOverEmptyValues) {
    ComplementWrapper timbre(TimbreFiscalDigital);
    // For the stamp an empty value is a real write, though this check alone cannot show it if
    // attribute() also returns "" for an absent name; the contrast is with the INE steps below.
    timbre.Root().set("selloSAT", "");
    EXPECT_EQ(timbre.Root().attribute("selloSAT"), "");

    ComplementWrapper ine(INE);
    ine.Root().set("TipoComite", "");
    EXPECT_FALSE(ine.Root().hasAttribute("TipoComite"));
    // With INE an empty value neither creates an attribute nor clears one: after "Ejecutivo",
    // setting "" leaves "Ejecutivo" in place.
    ine.Root().set("TipoComite", "Ejecutivo");
    ine.Root().set("TipoComite", "");
    EXPECT_EQ(ine.Root().attribute("TipoComite"), "Ejecutivo");
    // The element name passed to items() is implied by the parent: under the root Add() makes an
    // Entidad, and under an Entidad it makes a Contabilidad.
    TXMLNode entidad = ine.Root().items().Add();
    entidad.set("ClaveEntidad", "AGU");
    // Add() attaches the element at once, so this one appears as an empty Contabilidad ahead of
    // the one holding 123, even though nothing is set on it.
    entidad.items().Add();
    entidad.items().Add().set("IdContabilidad", "123");
    EXPECT_EQ(rootXml(ine),
              "<ine:INE xmlns:ine=\"http://www.sat.gob.mx/ine\" Version=\"1.0\" TipoComite=\"Ejecutivo\">"
              "<ine:Entidad ClaveEntidad=\"AGU\"><ine:Contabilidad/>"
              "<ine:Contabilidad IdContabilidad=\"123\"/></ine:Entidad></ine:INE>");
}

TEST(ComplementTest, LoadXmlReplacesEverythingOrNothing) {
    ComplementWrapper timbre(TimbreFiscalDigital);
    const std::string stamp =
        "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" version=\"1.0\" "
        "UUID=\"%U\" FechaTimbrado=\"2017-01-01T10:00:00\" selloCFD=\"abc\" noCertificadoSAT=\"200\" "
        "selloSAT=\"def\"/>";
    // Fills the two-character placeholder in a fresh copy of the template, so two loads differ in
    // the UUID alone and the second proves that the first was replaced.
    auto with = [&](const std::string& uuid) {
        std::string text = stamp;
        return text.replace(text.find("%U"), 2, uuid);
    };
    timbre.LoadXML(with("AAAA"));
    EXPECT_EQ(timbre.Root().get("UUID"), "AAAA");
    EXPECT_EQ(timbre.Root().get("selloSAT"), "def");
    timbre.LoadXML(with("BBBB"));
    EXPECT_EQ(timbre.Root().get("UUID"), "BBBB");

    // Well-formed XML with a different root element is refused with BindingError, whereas the
    // truncated text further down fails earlier, in the parser, with XmlError.
    const std::string invoice = "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\"/>";
    try {
        timbre.LoadXML(invoice);
        FAIL();
    } catch (const BindingError& e) {
        EXPECT_STREQ(e.what(), "Interface not supported");
    }
    EXPECT_THROW(timbre.LoadXML("<tfd:TimbreFiscalDigital"), morva::xml::XmlError);
    // Both failed loads must leave the previous tree intact, so BBBB is still readable. A load
    // that cleared the tree before checking the new text would fail here.
    EXPECT_EQ(timbre.Root().get("UUID"), "BBBB");
    timbre.Reset();
    EXPECT_FALSE(timbre.Root().hasAttribute("UUID"));
}

TEST(ComplementTest, ResetLeavesEachRootWithWhatItsTypeWrites) {
    const std::string legend = DefaultDoneeLegend;
    const std::vector<std::pair<const ComplementType*, std::string>> fresh = {
        {&LeyendasFiscales,
         R"(<leyendasFisc:LeyendasFiscales xmlns:leyendasFisc="http://www.sat.gob.mx/leyendasFiscales" version="1.0"/>)"},
        {&Divisas, R"(<divisas:Divisas xmlns:divisas="http://www.sat.gob.mx/divisas" version="1.0"/>)"},
        {&PrestadoresDeServiciosDeCFD,
         R"(<psgecfd:PrestadoresDeServiciosDeCFD xmlns:psgecfd="http://www.sat.gob.mx/psgecfd"/>)"},
        {&Detallista, R"(<detallista:detallista xmlns:detallista="http://www.sat.gob.mx/detallista"/>)"},
        {&Aerolineas, R"(<aerolineas:Aerolineas xmlns:aerolineas="http://www.sat.gob.mx/aerolineas" Version="1.0"/>)"},
        {&NotariosPublicos,
         R"(<notariospublicos:NotariosPublicos xmlns:notariospublicos="http://www.sat.gob.mx/notariospublicos" Version="1.0"/>)"},
        {&VentaVehiculos,
         R"(<ventavehiculos:VentaVehiculos xmlns:ventavehiculos="http://www.sat.gob.mx/ventavehiculos" version="1.1"/>)"},
        {&ComercioExterior,
         R"(<cce:ComercioExterior xmlns:cce="http://www.sat.gob.mx/ComercioExterior" Version="1.0"/>)"},
    };
    // Each type is checked twice: as constructed, and after a load followed by Reset(). The second
    // pass shows that Reset() rebuilds the initial root, including types such as Detallista that
    // carry no version.
    for (const auto& [type, xml] : fresh) {
        ComplementWrapper wrapper(*type);
        EXPECT_EQ(rootXml(wrapper), xml);
        wrapper.LoadXML(xml);
        wrapper.Reset();
        EXPECT_EQ(rootXml(wrapper), xml);
    }
    // The donees' version, then the standard legend of 382 characters.
    const ComplementWrapper donees(Donatarias);
    EXPECT_EQ(donees.Root().nodeName(), "donat:Donatarias");
    EXPECT_EQ(donees.Root().attribute("version"), "1.1");
    EXPECT_EQ(donees.Root().attribute("leyenda"), legend);
    // The attribute checks above ignore order, so this search requires the legend to come directly
    // after the version.
    EXPECT_NE(donees.Root().xml().find("version=\"1.1\" leyenda=\"Este comprobante"), std::string::npos);
    EXPECT_EQ(legend.size(), 385u);  // three of the characters take two bytes in UTF-8
}

TEST(ComplementTest, SmallComplementsWriteByTheirOwnRule) {
    ComplementWrapper legends(LeyendasFiscales);
    TXMLNode legend = legends.Root().items().Add();
    // Here an empty value is kept and serialised as norma="", unlike the donees below.
    legend.set("norma", "");
    EXPECT_EQ(rootXml(legends),
              R"(<leyendasFisc:LeyendasFiscales xmlns:leyendasFisc="http://www.sat.gob.mx/leyendasFiscales" )"
              R"(version="1.0"><leyendasFisc:Leyenda norma=""/></leyendasFisc:LeyendasFiscales>)");
    ComplementWrapper provider(PrestadoresDeServiciosDeCFD);
    // Zero counts as a value for this type and is written as "0"; the retail detail's line item
    // drops it instead.
    provider.Root().setInteger("noAutorizacion", 0);
    EXPECT_EQ(provider.Root().attribute("noAutorizacion"), "0");
    ComplementWrapper donees(Donatarias);
    // An empty value is skipped, so the default legend written at construction survives and
    // noAutorizacion is never created.
    donees.Root().set("leyenda", "");
    donees.Root().set("noAutorizacion", "");
    EXPECT_EQ(donees.Root().attribute("leyenda"), DefaultDoneeLegend);
    EXPECT_FALSE(donees.Root().hasAttribute("noAutorizacion"));
}

TEST(ComplementTest, DoneesAndProvidersBindInAnyNamespaceTheOthersOnlyInTheirOwn) {
    ComplementWrapper donees(Donatarias);
    // This root has no namespace at all, and the next one uses a foreign URI with another prefix.
    // Both load because these two types do not insist on their own namespace.
    donees.LoadXML(R"(<Donatarias version="1.0" noAutorizacion="9"/>)");
    EXPECT_EQ(donees.Root().get("noAutorizacion"), "9");
    ComplementWrapper provider(PrestadoresDeServiciosDeCFD);
    provider.LoadXML(R"(<x:PrestadoresDeServiciosDeCFD xmlns:x="urn:otro" noAutorizacion="12"/>)");
    EXPECT_EQ(provider.Root().getInteger("noAutorizacion"), 12);
    ComplementWrapper exchange(Divisas);
    // The local name is right in both refused documents; the namespace alone, foreign here and
    // absent for VentaVehiculos, causes the BindingError.
    EXPECT_THROW(exchange.LoadXML(R"(<Divisas xmlns="urn:otro" version="1.0"/>)"), BindingError);
    ComplementWrapper sales(VentaVehiculos);
    EXPECT_THROW(sales.LoadXML(R"(<VentaVehiculos version="1.1"/>)"), BindingError);
}

TEST(ComplementTest, RetailDetailHoldsValuesInTextOnlyChildren) {
    ComplementWrapper detail(Detallista);
    TXMLNode root = detail.Root();
    // child() yields the buyer element, creating it when missing, and the second call reuses it.
    // The empty text that follows therefore leaves the first gln unchanged instead of adding
    // another.
    root.child("buyer").setChildText("gln", "0000000000001");
    root.child("buyer").setChildText("gln", "");
    // Asking for the seller is enough to create it, so the output holds an empty seller element
    // although the empty gln is skipped.
    root.child("seller").setChildText("gln", "");
    TXMLNode first = root.list("lineItem").Add();
    // Zero is not written for this type, which is why the first lineItem comes out bare while the
    // second carries number="12".
    first.setInteger("number", 0);
    root.list("lineItem").Add().setInteger("number", 12);
    root.child("shipTo").child("nameAndAddress").list("name").Add().setElementText("Bodega norte");
    EXPECT_EQ(rootXml(detail),
              R"(<detallista:detallista xmlns:detallista="http://www.sat.gob.mx/detallista"><detallista:buyer>)"
              R"(<detallista:gln>0000000000001</detallista:gln></detallista:buyer><detallista:seller/>)"
              R"(<detallista:lineItem/><detallista:lineItem number="12"/><detallista:shipTo>)"
              R"(<detallista:nameAndAddress><detallista:name>Bodega norte</detallista:name>)"
              R"(</detallista:nameAndAddress></detallista:shipTo></detallista:detallista>)");
    // Items are indexed from zero, so index 1 is the second lineItem.
    EXPECT_EQ(root.list("lineItem").item(1).getInteger("number"), 12);
    // Reading an integer whose attribute is absent throws instead of returning 0, so the skipped
    // zero cannot be read back.
    EXPECT_THROW(first.getInteger("number"), BindingError);
    EXPECT_EQ(root.child("buyer").getChildText("gln"), "0000000000001");
}

}  // namespace
}  // namespace fiscora
