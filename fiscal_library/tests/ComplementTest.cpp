#include <gtest/gtest.h>

#include "fiscal_library/binding/ComplementWrapper.h"
#include "fiscal_library/complements/CFDIRegistroFiscal.h"
#include "fiscal_library/complements/INE.h"
#include "fiscal_library/complements/Timbre.h"

namespace fiscora {
namespace {

std::string rootXml(const ComplementWrapper& wrapper) { return wrapper.Root().xml(); }

TEST(ComplementTest, FreshWrappersHoldTheirRootWithTheVersion) {
    const ComplementWrapper timbre(TimbreFiscalDigital);
    const ComplementWrapper ine(INE);
    const ComplementWrapper registro(CFDIRegistroFiscal);
    EXPECT_EQ(rootXml(timbre),
              "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" version=\"1.0\"/>");
    EXPECT_EQ(rootXml(ine), "<ine:INE xmlns:ine=\"http://www.sat.gob.mx/ine\" Version=\"1.0\"/>");
    EXPECT_EQ(rootXml(registro),
              "<registrofiscal:CFDIRegistroFiscal xmlns:registrofiscal=\"http://www.sat.gob.mx/registrofiscal\" "
              "Version=\"1.0\"/>");
}

TEST(ComplementTest, StampWritesPlainlyInePassesOverEmptyValues) {
    ComplementWrapper timbre(TimbreFiscalDigital);
    timbre.Root().set("selloSAT", "");
    EXPECT_EQ(timbre.Root().attribute("selloSAT"), "");

    ComplementWrapper ine(INE);
    ine.Root().set("TipoComite", "");
    EXPECT_FALSE(ine.Root().hasAttribute("TipoComite"));
    ine.Root().set("TipoComite", "Ejecutivo");
    ine.Root().set("TipoComite", "");
    EXPECT_EQ(ine.Root().attribute("TipoComite"), "Ejecutivo");
    TXMLNode entidad = ine.Root().items().Add();
    entidad.set("ClaveEntidad", "AGU");
    entidad.items().Add();
    entidad.items().Add().set("IdContabilidad", "123");
    EXPECT_EQ(rootXml(ine), "<ine:INE xmlns:ine=\"http://www.sat.gob.mx/ine\" Version=\"1.0\" TipoComite=\"Ejecutivo\">"
                            "<ine:Entidad ClaveEntidad=\"AGU\"><ine:Contabilidad/>"
                            "<ine:Contabilidad IdContabilidad=\"123\"/></ine:Entidad></ine:INE>");
}

TEST(ComplementTest, LoadXmlReplacesEverythingOrNothing) {
    ComplementWrapper timbre(TimbreFiscalDigital);
    const std::string stamp =
        "<tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" version=\"1.0\" "
        "UUID=\"%U\" FechaTimbrado=\"2017-01-01T10:00:00\" selloCFD=\"abc\" noCertificadoSAT=\"200\" selloSAT=\"def\"/>";
    auto with = [&](const std::string& uuid) {
        std::string text = stamp;
        return text.replace(text.find("%U"), 2, uuid);
    };
    timbre.LoadXML(with("AAAA"));
    EXPECT_EQ(timbre.Root().get("UUID"), "AAAA");
    EXPECT_EQ(timbre.Root().get("selloSAT"), "def");
    timbre.LoadXML(with("BBBB"));
    EXPECT_EQ(timbre.Root().get("UUID"), "BBBB");

    const std::string invoice = "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\"/>";
    try {
        timbre.LoadXML(invoice);
        FAIL();
    } catch (const BindingError& e) {
        EXPECT_STREQ(e.what(), "Interface not supported");
    }
    EXPECT_THROW(timbre.LoadXML("<tfd:TimbreFiscalDigital"), morva::xml::XmlError);
    EXPECT_EQ(timbre.Root().get("UUID"), "BBBB");
    timbre.Reset();
    EXPECT_FALSE(timbre.Root().hasAttribute("UUID"));
}

}  // namespace
}  // namespace fiscora
