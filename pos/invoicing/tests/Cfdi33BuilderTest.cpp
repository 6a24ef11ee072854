/*
 * Builds CFDI 3.3 documents from hand-made invoice inputs and holds them against independent
 * judges: the schema, the original string made by the stylesheet, and the seal checked with the
 * certificate. A table of cases drives one parameterised test, in which each case changes the
 * issuer's input and names the texts the XML must and must not hold. Separate tests fix the totals
 * of two notes, show that the schema judge does reject a wrong value, and check that bad input is
 * refused by check() with its exact message.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/Seal.h"
#include "pos/invoicing/Cfdi33Builder.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/tests/InputFixture.h"
#include "pos/invoicing/tests/SatJudge.h"

namespace morva::invoicing::test {
namespace {

const std::string kFecha = "2026-12-16T10:00:00";

struct BuildCase {
    const char* name;
    std::function<void(InvoiceInput&)> setUp;
    std::vector<std::string> present;  // texts the document holds
    std::vector<std::string> absent;   // texts it must not hold
    // Last and defaulted, so that cases leave it out unless they test the series itself.
    std::string serie = "A";
};

// Adds IEPS to a line and recomputes its IVA on price plus IEPS: 10.00 at 8% gives 0.80, and IVA
// is 10.80 * 0.16 = 1.73. A line without IVA stays without it.
NoteLine withIeps(NoteLine l, double rate) {
    l.ieps = rate;
    l.totalIeps = r2(l.precioSiva * l.cantidad * rate / 100);
    if (l.totalIva > 0) l.totalIva = r2((l.precioSiva * l.cantidad + l.totalIeps) * 0.16);
    return l;
}

// Texts are matched as plain substrings, so attribute order and number format count. In the first
// case 2.125 rounds to 2.13 and 1.0004 pieces to 1.
const std::vector<BuildCase> kCases = {
    {"RoundsPriceAndQuantity",
     [](InvoiceInput& in) { in.notes = {note(1, {line(1, 5, "Clavo", 2.125, 1.0004)})}; },
     {"Cantidad=\"1\"", "ValorUnitario=\"2.13\"", "Importe=\"2.13\"", "Base=\"2.13\"", "SubTotal=\"2.13\""},
     {}},
    {"IepsLineThenPlainLine",
     [](InvoiceInput& in) {
         in.notes = {note(1, {withIeps(line(1, 5, "Refresco", 10, 1), 8), line(1, 6, "Pan", 20, 1)})};
     },
     {"Impuesto=\"002\" Base=\"10.80\"", "Impuesto=\"002\" Base=\"20.00\"", "TasaOCuota=\"0.080000\"",
      "Impuesto=\"003\" TipoFactor=\"Tasa\" TasaOCuota=\"0.080000\" Importe=\"0.80\""},
     {}},
    {"GlobalWithTwoIepsRates",
     [](InvoiceInput& in) {
         // IEPS is 26.50 + 4.00 = 30.50, so the IVA base is 150 + 30.50 = 180.50 and IVA 28.88;
         // both taxes add up to 59.38.
         in.options.global = true;
         in.notes = {
             note(7, {withIeps(line(7, 5, "Cerveza", 100, 1), 26.5), withIeps(line(7, 6, "Botana", 50, 1), 8)})};
     },
     {"Rfc=\"XAXX010101000\"", "UsoCFDI=\"P01\"", "Descripcion=\"Venta\"", "ClaveUnidad=\"ACT\"",
      // IVA first on the concept, its base with both IEPS amounts, then slot 1 before slot 9.
      "Base=\"180.5\"/><cfdi:Traslado Importe=\"26.50\" TasaOCuota=\"0.265000\"",
      std::string("TasaOCuota=\"0.265000\" TipoFactor=\"Tasa\" Impuesto=\"003\" Base=\"100\"/>") +
          "<cfdi:Traslado Importe=\"4.00\" TasaOCuota=\"0.080000\"",
      "Impuesto=\"002\" Base=\"180.5\"", "TasaOCuota=\"0.265000\" TipoFactor=\"Tasa\" Impuesto=\"003\" Base=\"100\"",
      "TotalImpuestosTrasladados=\"59.38\""},
     {"CondicionesDePago"}},
    {"NoDesglosar",
     [](InvoiceInput& in) {
         // The price takes in its IVA, 10 * 1.16 = 11.6, and two pieces make 23.20; no IVA node
         // may then appear.
         in.options.noDesglosar = true;
         in.notes = {note(1, {line(1, 5, "Pan", 10, 2)})};
     },
     {"ValorUnitario=\"11.6\"", "Total=\"23.20\""},
     {"Impuesto=\"002\""}},
    {"LodgingTax",
     [](InvoiceInput& in) {
         NoteLine l = line(1, 5, "Hospedaje", 1000, 1);
         // The 3% lodging tax of 30 joins the IVA base: 1030 * 0.16 = 164.80, and the total is
         // 1000 + 30 + 164.80 = 1194.80.
         l.ish = 3;
         l.totalIsh = 30;
         in.notes = {note(1, {l})};
     },
     {"implocal:ImpuestosLocales", "implocal.xsd", "TasadeTraslado=\"3\"", "Total=\"1194.80\"",
      "TotalImpuestosTrasladados=\"164.80\"", "Impuesto=\"002\" Base=\"1030.00\""},
     {}},
    {"MissingKeysTakeDefaults",
     [](InvoiceInput& in) {
         NoteLine l = line(1, 5, "Tornillo", 1, 3);
         l.unidad = l.unidadSat = l.claveSat = "";
         in.notes = {note(1, {l})};
     },
     {"ClaveUnidad=\"XUN\"", "ClaveProdServ=\"01010101\"", "Unidad=\"NA\""},
     {}},
    {"EmptySeries",
     [](InvoiceInput& in) { in.notes = {note(1, {line(1, 5, "Pan", 10, 1)})}; },
     {"Folio=\"125\""},
     {"Serie="},
     ""},
    {"EmptyPaymentFormGives99",
     [](InvoiceInput& in) { in.notes = {note(1, {line(1, 5, "Pan", 10, 1)}, "")}; },
     {"FormaPago=\"99\""},
     {}},
    {"InstalmentsGive99",
     [](InvoiceInput& in) {
         // Instalments override the note's own payment form 04 with 99.
         in.options.parcialidades = true;
         in.notes = {note(1, {line(1, 5, "Pan", 10, 1)}, "04-Tarjeta")};
     },
     {"FormaPago=\"99\"", "MetodoPago=\"PPD\""},
     {}},
    {"BothRetentions",
     [](InvoiceInput& in) {
         // Retentions are 106.67 for IVA and 100.00 for ISR, 206.67 together; the total is 1000 +
         // 160 - 206.67 = 953.33.
         in.options.retainIva = in.options.retainIsr = true;
         in.options.retainIvaRate = 10.6667;
         in.options.retainIsrRate = 10;
         in.notes = {note(1, {line(1, 5, "Honorarios", 1000, 1)})};
     },
     {"TasaOCuota=\"0.106667\"", "TasaOCuota=\"0.100000\" TipoFactor=\"Tasa\" Impuesto=\"001\"",
      "TotalImpuestosRetenidos=\"206.67\"", "Total=\"953.33\""},
     {}},
    {"AwkwardText",
     [](InvoiceInput& in) {
         // The pipe separates fields in the original string, so it is dropped from the values and
         // leaves two spaces behind; the line break survives as character references.
         in.customer.razonSocial = "Peña & Hijos | Comercio\r\nDel  Norte";
         in.notes = {note(1, {line(1, 5, "Año | Niño & \"Cía\"", 10, 1)})};
     },
     {"Nombre=\"Peña &amp; Hijos  Comercio&#13;&#10;Del  Norte\"", "Descripcion=\"Año  Niño &amp; &quot;Cía&quot;\""},
     {}},
};

class Cfdi33BuildCases : public ::testing::TestWithParam<BuildCase> {};

TEST_P(Cfdi33BuildCases, PassesTheSatsSchemaStylesheetAndSealCheck) {
    const BuildCase& c = GetParam();
    InvoiceInput in = issuerInput();
    c.setUp(in);
    const Cfdi33Builder builder(in);
    // Throws InvoiceRefusal on bad input, which would fail the case before anything is built.
    builder.check();
    const Cfdi33Document doc = builder.build(c.serie, 125, kFecha, satSeal());

    EXPECT_EQ(schemaErrors(doc.xml), "") << doc.xml;
    // The builder makes this string itself; the stylesheet run over the finished XML must give the
    // same one, or the seal would cover other text.
    EXPECT_EQ(doc.originalString, stylesheetString(cfdi33Stylesheet(), doc.xml));
    EXPECT_TRUE(
        crypto::sealMatches(satSeal().certificate, crypto::DigestAlgorithm::Sha256, doc.originalString, doc.sello));
    EXPECT_NE(doc.xml.find("NoCertificado=\"" + morva::test::kSatCertificateNumber + "\""), std::string::npos);
    for (const std::string& text : c.present)
        EXPECT_NE(doc.xml.find(text), std::string::npos) << text << "\n" << doc.xml;
    for (const std::string& text : c.absent) EXPECT_EQ(doc.xml.find(text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, Cfdi33BuildCases, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Cfdi33Builder, DetailedTotalsOfTwoNotes) {
    InvoiceInput in = issuerInput();
    in.notes = {note(1, {line(1, 5, "Pan", 10, 2)}), note(2, {line(2, 6, "Leche", 5.5, 1)})};
    const Cfdi33Document doc = Cfdi33Builder(in).build("A", 9, kFecha, satSeal());
    EXPECT_EQ(doc.subTotal, "25.50");
    EXPECT_EQ(doc.total, "29.58");
    EXPECT_DOUBLE_EQ(doc.transferredIva, 4.08);
    // 256 signature bytes take 344 base64 characters, the last two of them padding.
    EXPECT_EQ(doc.sello.size(), 344u);
    EXPECT_TRUE(doc.sello.ends_with("=="));
}

// The catalogue schema is CFDI 3.3's: a use that only CFDI 4.0 knows fails it.
TEST(Cfdi33Builder, SchemaRefusesAUseOfCfdi40) {
    InvoiceInput in = issuerInput();
    in.notes = {note(1, {line(1, 5, "Pan", 10, 1)})};
    in.options.usoCfdi = "S01 Sin efectos fiscales";
    const Cfdi33Document doc = Cfdi33Builder(in).build("A", 9, kFecha, satSeal());
    // Makes sure the value reached the XML, so that the schema error below is about it.
    ASSERT_NE(doc.xml.find("UsoCFDI=\"S01\""), std::string::npos);
    const std::string errors = schemaErrors(doc.xml);
    EXPECT_NE(errors.find("UsoCFDI"), std::string::npos) << errors;
}

TEST(Cfdi33Builder, RefusesBeforeAnyFolioIsNeeded) {
    struct Refusal {
        std::function<void(InvoiceInput&)> setUp;
        std::string message;
    };
    const std::vector<Refusal> refusals = {
        {[](InvoiceInput& in) { in.notes = {note(1, {})}; }, texts::kNoLines},
        {[](InvoiceInput& in) { in.confIva = 116; }, "La tasa de IVA debe estar entre 0 y 100, gracias!"},
        {[](InvoiceInput& in) {
             in.options.retainIsr = true;
             in.options.retainIsrRate = -1;
         },
         "La tasa de retención de ISR debe estar entre 0 y 100, gracias!"},
        {[](InvoiceInput& in) { in.customer.rfc = " "; },
         "Falta el dato Rfc del receptor para generar la factura, gracias!"},
        {[](InvoiceInput& in) { in.notes[0].lines[0].unidad = std::string(21, 'x'); },
         "El dato Unidad excede la longitud que permite el SAT, gracias!"},
        // A rate outside the IEPS table, on a detailed or a global invoice.
        {[](InvoiceInput& in) { in.notes[0].lines.push_back(withIeps(line(1, 6, "Dulce ", 10, 1, false), 5)); },
         "La tasa de IEPS 5% del producto Dulce no está en el catálogo del SAT, por favor corrígela, gracias!"},
        {[](InvoiceInput& in) {
             in.options.global = true;
             in.notes[0].lines[0] = withIeps(in.notes[0].lines[0], 26.6);
         },
         "La tasa de IEPS 26.6% del producto Pan no está en el catálogo del SAT, por favor corrígela, gracias!"},
    };
    for (const Refusal& r : refusals) {
        // Each refusal starts from a fresh input with one plain note, so only the change made by
        // setUp can cause the message.
        InvoiceInput in = issuerInput();
        in.notes = {note(1, {line(1, 5, "Pan", 10, 1)})};
        r.setUp(in);
        try {
            Cfdi33Builder(in).check();
            // Reached only when check() did not throw; another exception type escapes the catch
            // and fails the test too.
            ADD_FAILURE() << "no refusal: " << r.message;
        } catch (const InvoiceRefusal& refusal) {
            EXPECT_EQ(refusal.what(), r.message);
        }
    }
}

}  // namespace
}  // namespace morva::invoicing::test
