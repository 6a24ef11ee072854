/*
 * Tests the CFDI 3.2 builder by producing whole sealed documents and judging them from outside.
 * Each table case alters a common input and address set, then the document is validated against
 * the schema, its original string compared with the stylesheet's output, its seal verified, and
 * the XML searched for expected and forbidden texts. Separate tests cover the series, the
 * splitting of long note summaries, and the refusals of check().
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/Seal.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/cfdi32/Cfdi32Builder.h"
#include "pos/invoicing/tests/InputFixture.h"
#include "pos/invoicing/tests/SatJudge.h"

namespace morva::invoicing::test {
namespace {

// Fixed, so that two builds in one test can differ only in what the test varies.
const std::string kFecha = "2026-12-16T10:00:00";

// The values are positional, and the empty ones are left out of the XML. No branch is set, so
// ExpedidoEn appears only in the case that fills it.
FiscalAddresses addresses() {
    FiscalAddresses a;
    a.issuer = {"Av. Reforma", "10", "", "Centro", "", "Cuauhtémoc", "Ciudad de México", "06000"};
    a.customer = {"Calle 1", "", "", "", "", "Zapopan", "Jalisco", "45000"};
    a.lugarExpedicion = "Ciudad de México, CDMX";
    return a;
}

// setUp changes the input and addresses before the builder is made. The name becomes part of the
// test's name, so it must be unique and hold only letters and digits.
struct Build32Case {
    const char* name;
    std::function<void(InvoiceInput&, FiscalAddresses&)> setUp;
    std::vector<std::string> present;  // texts the document holds
    std::vector<std::string> absent;   // texts it must not hold
};

// Long expected texts are split over adjacent literals on purpose.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const std::vector<Build32Case> kCases = {
    {"GlobalOfTwoNotes",
     [](InvoiceInput& in, FiscalAddresses&) {
         in.options.global = true;
         // Note 12 is 2 x 10 = 20, or 23.20 with 16% IVA; note 15 is 5.5, or 6.38. The subtotal is
         // 25.5 and the total 29.58.
         in.notes = {note(12, {line(12, 5, "Pan", 10, 2)}), note(15, {line(15, 6, "Leche", 5.5, 1)})};
     },
     {"cantidad=\"1\" unidad=\"N/A\" descripcion=\"Factura contiene las notas:\" valorUnitario=\"25.5\" "
      "importe=\"25.5\"",
      "cantidad=\"0\" unidad=\"N/A\" descripcion=\"12 por un total de $23.20, 15 por un total de $6.38\" "
      "valorUnitario=\"0\" importe=\"0\"",
      "<cfdi:Receptor rfc=\"XEXX010101000\" nombre=\"Cliente de Prueba\">", "subTotal=\"25.5\"", "total=\"29.58\""},
     {"Pza"}},
    {"PriceToFourDecimals",
     [](InvoiceInput& in, FiscalAddresses&) { in.notes = {note(1, {line(1, 5, "Clavo", 2.12345, 3)})}; },
     {"valorUnitario=\"2.1235\" importe=\"6.37\"", "cantidad=\"3\" unidad=\"Pieza\""},
     {}},
    {"IepsRatesEightAndZero",
     [](InvoiceInput& in, FiscalAddresses&) {
         // The zero-rate line stands on both sides of the 8% one. The expected text has IVA
         // directly after the 8% IEPS, so a 0% entry between them fails the case.
         NoteLine eight = line(1, 5, "Refresco", 10, 1), zero = line(1, 6, "Agua", 10, 1);
         eight.ieps = 8;
         eight.totalIeps = 0.8;
         in.notes = {note(1, {zero, eight, zero})};
     },
     {"<cfdi:Traslado impuesto=\"IEPS\" tasa=\"8\" importe=\"0.8\"/><cfdi:Traslado impuesto=\"IVA\" tasa=\"16\""},
     {}},
    {"NoRetention",
     [](InvoiceInput& in, FiscalAddresses&) { in.notes = {note(1, {line(1, 5, "Pan", 10, 1)})}; },
     {"totalImpuestosRetenidos=\"0\"", "condicionesDePago=\"Contado\"", "formaDePago=\"Pago en una sola exhibición\"",
      "<cfdi:DomicilioFiscal calle=\"Av. Reforma\" noExterior=\"10\" colonia=\"Centro\" municipio=\"Cuauhtémoc\""},
     {"cfdi:Retenciones", "ExpedidoEn", "NumCtaPago", "serie="}},
    {"NoDesglosar",
     [](InvoiceInput& in, FiscalAddresses&) {
         // The tax goes into the price instead of being listed: 10 x 1.16 = 11.6 each, 23.2 for
         // two, with an IVA amount of 0.
         in.options.noDesglosar = true;
         in.notes = {note(1, {line(1, 5, "Pan", 10, 2)})};
     },
     {"<cfdi:Traslado impuesto=\"IVA\" tasa=\"16\" importe=\"0\"/>", "valorUnitario=\"11.6\"", "total=\"23.2\""},
     {}},
    {"InstalmentsWithGlobal",
     [](InvoiceInput& in, FiscalAddresses&) {
         in.options.global = in.options.parcialidades = true;
         in.options.credito = true;
         in.notes = {note(1, {line(1, 5, "Pan", 10, 1)})};
     },
     {"formaDePago=\"Pago en parcialidades\"", "condicionesDePago=\"Crédito\""},
     {}},
    {"PaymentCodesBranchAndAccount",
     [](InvoiceInput& in, FiscalAddresses& a) {
         // Only the codes before the dashes are expected in metodoDePago, giving "01,04".
         in.notes = {note(1, {line(1, 5, "Pan", 10, 1)}, "01-Efectivo,04-Tarjeta de Crédito")};
         in.notes[0].cuenta = "1234";
         a.branch = {"Sucursal Norte", "5", "", "", "", "Monterrey", "Nuevo León", "64000"};
     },
     {"metodoDePago=\"01,04\"", "NumCtaPago=\"1234\"",
      "<cfdi:ExpedidoEn calle=\"Sucursal Norte\" noExterior=\"5\" municipio=\"Monterrey\""},
     {}},
    {"ShortAccountLeftOut",
     [](InvoiceInput& in, FiscalAddresses&) {
         in.notes = {note(1, {line(1, 5, "Pan", 10, 1)}, "")};
         // Three characters are too few for NumCtaPago, while the four of the case above are
         // printed. The empty payment text gives "NA".
         in.notes[0].cuenta = "123";
     },
     {"metodoDePago=\"NA\""},
     {"NumCtaPago"}},
    {"LodgingTaxWithIne",
     [](InvoiceInput& in, FiscalAddresses&) {
         NoteLine l = line(1, 5, "Hospedaje", 1000, 1);
         l.ish = 3;
         // The total is 1000 + 160 IVA + 30 lodging tax = 1190. The local taxes and the INE data
         // must share one Complemento, in that order.
         l.totalIsh = 30;
         in.notes = {note(1, {l})};
         in.options.ine = {"Campaña", "Directivo Estatal", "", "JAL", "Local", "456"};
     },
     {"<cfdi:Complemento><implocal:ImpuestosLocales", "</implocal:ImpuestosLocales><ine:INE", "TasadeTraslado=\"3\"",
      "total=\"1190\"", "ine11.xsd"},
     {}},
    {"IvaRetention",
     [](InvoiceInput& in, FiscalAddresses&) {
         in.options.retainIva = true;
         // 10.6667% of 1000 is 106.667, rounded to 106.67; the total is 1000 + 160 - 106.67 =
         // 1053.33.
         in.options.retainIvaRate = 10.6667;
         in.notes = {note(1, {line(1, 5, "Honorarios", 1000, 1)})};
     },
     {"<cfdi:Retenciones><cfdi:Retencion impuesto=\"IVA\" importe=\"106.67\"/></cfdi:Retenciones>",
      "totalImpuestosRetenidos=\"106.67\"", "total=\"1053.33\""},
     {}},
};
// NOLINTEND(bugprone-suspicious-missing-comma)

class Cfdi32BuildCases : public ::testing::TestWithParam<Build32Case> {};

TEST_P(Cfdi32BuildCases, PassesTheSatsSchemaStylesheetAndSealCheck) {
    const Build32Case& c = GetParam();
    InvoiceInput in = issuerInput();
    FiscalAddresses a = addresses();
    c.setUp(in, a);
    const Cfdi32Builder builder(in, a);
    builder.check();
    const Cfdi32Document doc = builder.build("", 125, kFecha, satSeal());

    EXPECT_EQ(schemaErrors(doc.xml, cfdi32Schema()), "") << doc.xml;
    // The builder makes its own original string, so it is compared with what the stylesheet
    // derives from the finished XML. The seal below is checked against that same string.
    EXPECT_EQ(doc.originalString, stylesheetString(morva::test::satStylesheet(3), doc.xml));
    EXPECT_TRUE(
        crypto::sealMatches(satSeal().certificate, crypto::DigestAlgorithm::Sha1, doc.originalString, doc.sello));
    for (const std::string& text : c.present)
        EXPECT_NE(doc.xml.find(text), std::string::npos) << text << "\n" << doc.xml;
    for (const std::string& text : c.absent) EXPECT_EQ(doc.xml.find(text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, Cfdi32BuildCases, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The two builds differ only in the series, which must reach the XML without changing the string
// that is sealed.
TEST(Cfdi32Builder, SeriesStaysOutOfTheOriginalString) {
    InvoiceInput in = issuerInput();
    in.notes = {note(1, {line(1, 5, "Pan", 10, 1)})};
    const FiscalAddresses a = addresses();
    const Cfdi32Document with = Cfdi32Builder(in, a).build("A", 1, kFecha, satSeal());
    const Cfdi32Document without = Cfdi32Builder(in, a).build("", 1, kFecha, satSeal());
    EXPECT_EQ(with.originalString, without.originalString);
    EXPECT_NE(with.xml.find("serie=\"A\""), std::string::npos);
}

TEST(Cfdi32Builder, SummaryChunksCloseOncePastAThousandCharacters) {
    InvoiceInput in = issuerInput();
    in.options.global = true;
    for (qint64 id = 100000; id < 100050; ++id) in.notes.push_back(note(id, {line(id, 5, "Pan", 10, 1)}));
    const Cfdi32Document doc = Cfdi32Builder(in, addresses()).build("A", 1, kFecha, satSeal());
    // Each note adds "100000 por un total de $11.60, " (31 characters): 33 notes pass 1,000.
    ASSERT_EQ(doc.noteChunks.size(), 2u);
    // 32 notes make 992 characters and the 33rd brings 1,023, so the first chunk ends with note
    // 100032. It keeps its comma but loses the space; the last chunk has neither.
    EXPECT_TRUE(doc.noteChunks[0].ends_with("100032 por un total de $11.60,"));
    EXPECT_TRUE(doc.noteChunks[1].starts_with("100033 por"));
    EXPECT_TRUE(doc.noteChunks[1].ends_with("100049 por un total de $11.60"));
    // One heading concept plus one for each of the two chunks.
    EXPECT_EQ(doc.conceptos.size(), 3u);
    EXPECT_EQ(schemaErrors(doc.xml, cfdi32Schema()), "");
}

// Calls check() alone, without build(), which is what takes the folio. Parts made only of spaces
// must count as missing, like empty ones.
TEST(Cfdi32Builder, RefusesMissingAddressPartsBeforeTheFolio) {
    const std::vector<std::pair<std::function<void(FiscalAddresses&)>, std::string>> refusals = {
        {[](FiscalAddresses& a) { a.issuer.calle = " "; }, "calle del emisor"},
        {[](FiscalAddresses& a) { a.issuer.municipio.clear(); }, "municipio del emisor"},
        {[](FiscalAddresses& a) { a.issuer.estado.clear(); }, "estado del emisor"},
        {[](FiscalAddresses& a) { a.issuer.codigoPostal.clear(); }, "codigoPostal del emisor"},
        {[](FiscalAddresses& a) { a.lugarExpedicion = "  "; }, "LugarExpedicion"},
    };
    for (const auto& [setUp, name] : refusals) {
        InvoiceInput in = issuerInput();
        in.notes = {note(1, {line(1, 5, "Pan", 10, 1)})};
        FiscalAddresses a = addresses();
        setUp(a);
        try {
            Cfdi32Builder(in, a).check();
            // Reached only if check() did not throw. It records the failure without stopping, so
            // the remaining parts are still tried.
            ADD_FAILURE() << "no refusal: " << name;
        } catch (const InvoiceRefusal& refusal) {
            EXPECT_EQ(refusal.what(), "Falta el dato " + name + " para generar la factura, gracias!");
        }
    }
}

}  // namespace
}  // namespace morva::invoicing::test
