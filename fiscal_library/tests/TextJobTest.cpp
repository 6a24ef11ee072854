/*
 * Runs the text generation job end to end: a fixture joins lines into trabajo.txt, hands it to the
 * library and keeps the outcome for the assertions. The lines come in layers: header() gives
 * name=value pairs, withBlocks() adds the concept and tax tables, and each test then alters or
 * extends that list. Successful runs are checked by loading cfdi.xml back and by comparing the
 * library's original string with one the test helper takes from the same file. Refused runs are
 * checked by return code, detail text and the absence of cfdi.xml. result() describes the latest
 * job, so it must be read after generate().
 */
#include <gtest/gtest.h>

#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/Library.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/tests/SatFiles.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora {
namespace {

// Gives exactly width characters: short text is filled with blanks, and longer text is cut without
// warning. padded("IVA", 17) is IVA and 14 blanks. A sample value wider than its column therefore
// loses its end but does not shift the columns after it.
std::string padded(const std::string& text, std::size_t width) {
    return (text + std::string(width, ' ')).substr(0, width);
}

// A concept row: quantity, unit, id, unit value, amount, property account,
// customs office, entry number, entry date, description, by their columns.
std::string conceptRow(const std::string& quantity, const std::string& unit, const std::string& value,
                       const std::string& amount, const std::string& description, const std::string& customs = "") {
    // The fixed columns start at 0, 10, 18, 38, 54, 66, 91, 107 and 118, and the description runs
    // from 130 to the end of the line. An empty customs argument leaves the office, number and
    // date columns blank together, so a row has all three or none.
    return padded(quantity, 10) + padded(unit, 8) + padded("P-1", 20) + padded(value, 16) + padded(amount, 12) +
           padded("", 25) + padded(customs.empty() ? "" : "Veracruz", 16) + padded(customs.empty() ? "" : customs, 11) +
           padded(customs.empty() ? "" : "2016-05-10", 12) + description;
}

// Each test gets its own library and, through the base class, its own folder. file() depends on
// the folder made in SetUp, so header() can be called from a test body but not while the fixture
// is being constructed.
class TextJobTest : public test::TempFolderTest {
protected:
    // Ends every line with CR LF, the last one included, and overwrites the job file of an earlier
    // call, so one test can run many cases. The return value is the job's code: 0 on success, 2 or
    // 6 in the refusals tested below.
    std::uint8_t generate(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        write(file("trabajo.txt"), text);
        return library_.RunJob(TextGenerationJob, file("trabajo.txt").string(),
                               [](JobContext& context) { GenerateFromTextJob(context, test::kSatKeyPassword); });
    }
    // Tests replace entries by position: index 3 is the version, 7 the payment form and 14 the
    // issuer's name. Adding or moving a line here shifts those edits to other values. The amounts
    // agree with the rows of withBlocks(): 125.00 + 25.00 + 12.50 = 162.50, plus 26.00 tax =
    // 188.50.
    std::vector<std::string> header() const {
        return {"par:Certificado=" + test::satCertificate().string(),
                "par:LlavePrivada=" + test::satKey().string(),
                "par:XMLDestino=" + file("cfdi.xml").string(),
                "com:Version=3.2",
                "com:serie=T",
                "com:folio=7",
                "com:fecha=2017-02-01T10:00:00",
                "com:formaDePago=PAGO EN UNA SOLA EXHIBICION",
                "com:subTotal=162.50",
                "com:total=188.50",
                "com:metodoPago=01",
                "com:tipoDeComprobante=ingreso",
                "com:LugarExpedicion=Puebla, Puebla",
                "em:rfc=EKU9003173C9",
                "em:nombre=ESCUELA KEMPER URGATE",
                "em:Regimen=601",
                "re:rfc=XAXX010101000",
                "imp:totalDeImpuestosTraslados=26.00"};
    }
    // Appends ten lines whose order other tests count from the end: end() - 5 is
    // #FinDetalleImpreso, so an insert there becomes a fourth concept row, and end()[-2] is the
    // tax row. Each table has a heading line after its start marker. The tax row holds its name in
    // columns 0 to 16, its rate in 17 to 32 and its amount from 33.
    std::vector<std::string> withBlocks(std::vector<std::string> lines) const {
        for (const std::string& line :
             {std::string("#DetalleImpreso"), std::string("Cantidad  Unidad  Clave ..."),
              conceptRow("   12.5   ", "PZA", "10.00", "125.00", "Tornillo   de   acero", "16  47 3807"),
              conceptRow("1", "kg", "25.00", "25.00", "Clavos"), conceptRow("2", "pieza", "6.25", "12.50", "Taquetes"),
              std::string("#FinDetalleImpreso"), std::string("#IniImpuestosTraslados"), std::string("Impuesto"),
              padded("IVA", 17) + padded("16.00", 16) + "26.00", std::string("#FinImpuestosTraslados")})
            lines.push_back(line);
        return lines;
    }
    const JobResult& result() const { return library_.result(); }

    Library library_{LibrarySettings{}};
};

TEST_F(TextJobTest, ConceptAndTaxRowsByTheirColumns) {
    ASSERT_EQ(generate(withBlocks(header())), 0) << result().LastErrorDetail;
    EXPECT_EQ(result().LastOriginalString, test::satOriginalString(file("cfdi.xml"), 3));
    // An outside validator checks the written file against the schema, so the test does not rest
    // on the library's own reading of its output alone.
    const auto valid = test::run("xmllint --noout --schema " + test::quoted(test::satSchema(3)) + " " +
                                 test::quoted(file("cfdi.xml")));
    EXPECT_EQ(valid.exitCode, 0) << valid.output;
    TCFD document(KindCFDI32);
    ASSERT_TRUE(document.LoadFromFile(file("cfdi.xml")));
    const auto concepts = document.Comprobante().child("Conceptos").items().all();
    ASSERT_EQ(concepts.size(), 3u);  // the heading is no row
    // Outer blanks are trimmed, and the test below shows that runs of blanks inside a value shrink
    // to one: "16  47 3807" is written as "16 47 3807".
    EXPECT_EQ(concepts[0].attribute("cantidad"), "12.5");
    EXPECT_EQ(concepts[0].attribute("unidad"), "PZA");
    EXPECT_EQ(concepts[0].attribute("descripcion"), "Tornillo de acero");
    const auto customs = concepts[0].findChild("InformacionAduanera");
    ASSERT_TRUE(customs.has_value());
    EXPECT_EQ(customs->attribute("numero"), "16 47 3807");
    EXPECT_EQ(customs->attribute("aduana"), "Veracruz");
    // A row with blank customs columns gets no element at all, rather than one with empty
    // attributes.
    EXPECT_FALSE(concepts[1].findChild("InformacionAduanera").has_value());
    const auto transfers = document.Comprobante().child("Impuestos").child("Traslados").items().all();
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(transfers[0].attribute("tasa"), "16.00");
    EXPECT_EQ(transfers[0].attribute("importe"), "26.00");
}

TEST_F(TextJobTest, UsedVehicleMarkerAddsItsComplement) {
    std::vector<std::string> lines = withBlocks(header());
    // The marker goes in as the very first line while its cvu: values follow the tables at the
    // end, so the two need not be neighbours.
    lines.insert(lines.begin(), "#ComplementoVehiculoUsado");
    for (const char* line :
         {"cvu:MontoAdquisicion=150000.00", "cvu:MontoEnajenacion=120000.00", "cvu:ClaveVehicular=0019401",
          "cvu:Marca=Nissan", "cvu:Tipo=Tsuru", "cvu:Modelo=2010", "cvu:NIV=3N1EB31S0AK123456", "cvu:Valor=110000.00"})
        lines.push_back(line);
    ASSERT_EQ(generate(lines), 0) << result().LastErrorDetail;
    TCFD document(KindCFDI32);
    ASSERT_TRUE(document.LoadFromFile(file("cfdi.xml")));
    const auto complements = document.Comprobante().child("Complemento").childNodes();
    ASSERT_EQ(complements.size(), 1u);
    EXPECT_EQ(complements[0].nodeName(), "vehiculousado:VehiculoUsado");
    // The leading 1.0 is the complement's own version, which no cvu: line supplies. The closing
    // double bar shows that the complement's values end the original string.
    EXPECT_NE(result().LastOriginalString.find(
                  "|1.0|150000.00|120000.00|0019401|Nissan|Tsuru|2010|3N1EB31S0AK123456|110000.00||"),
              std::string::npos);
    EXPECT_EQ(result().LastOriginalString, test::satOriginalString(file("cfdi.xml"), 3));
}

TEST_F(TextJobTest, BlocksNeedTheirStartMarker) {
    // The single row carries the whole subtotal of 162.50, so the accepted case agrees with the
    // header.
    const std::string row = conceptRow("1", "kg", "162.50", "162.50", "Clavos");
    // Without a concept row the document would lack the concept its schema requires.
    const std::string noConcept = "\r\ncantidad= ?";
    const struct {
        const char* what;
        std::vector<std::string> block;
        std::string refusal;  // empty: one concept is written
    } cases[] = {
        {"end marker only: the value lines are no rows", {row, "#FinDetalleImpreso"}, noConcept},
        {"start marker only", {"#DetalleImpreso", "titulos", row}, noConcept},
        {"end before start", {"#FinDetalleImpreso", "#DetalleImpreso", "titulos", row}, noConcept},
        {"markers in any letter case", {"#detalleimpreso", "titulos", row, "#FINDETALLEIMPRESO"}, ""},
        {"a marker with a trailing blank is another line",
         {"#DetalleImpreso ", "titulos", row, "#FinDetalleImpreso"},
         noConcept},
        {"a row without the unit a CFDI 3.2 requires",
         {"#DetalleImpreso", "titulos", conceptRow("1", "", "162.50", "162.50", "Clavos"), "#FinDetalleImpreso"},
         "\r\nunidad= ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by the preceding case would make the check for a missing output fail, or let
        // a stale document be loaded.
        std::filesystem::remove(file("cfdi.xml"));
        std::vector<std::string> lines = header();
        lines.insert(lines.end(), c.block.begin(), c.block.end());
        if (!c.refusal.empty()) {
            EXPECT_EQ(generate(lines), 2);
            EXPECT_EQ(result().LastErrorDetail, c.refusal);
            EXPECT_FALSE(std::filesystem::exists(file("cfdi.xml")));
            continue;
        }
        ASSERT_EQ(generate(lines), 0) << result().LastErrorDetail;
        TCFD document(KindCFDI32);
        ASSERT_TRUE(document.LoadFromFile(file("cfdi.xml")));
        EXPECT_EQ(document.Comprobante().child("Conceptos").items().count(), 1);
        EXPECT_EQ(result().LastOriginalString, test::satOriginalString(file("cfdi.xml"), 3));
    }
}

TEST_F(TextJobTest, RefusalsNameTheValueOrTheColumn) {
    const struct {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
        std::uint8_t code;
        std::string detail;
    } cases[] = {
        {"a blank before the equals sign belongs to the name", [](auto& lines) { lines[3] = "com:Version =3.2"; }, 2,
         "\r\ncom:Version= ?"},
        {"names in any letter case", [](auto& lines) { lines[3] = "COM:VERSION=3.2"; }, 0, ""},
        {"version 3.3", [](auto& lines) { lines[3] = "com:Version=3.3"; }, 6, ""},
        {"no payment form", [](auto& lines) { lines[7] = "com:formaDePago="; }, 2, "\r\ncom:formaDePago= ?"},
        {"a name that is not XML text", [](auto& lines) { lines[14] = "em:nombre=ESCUELA\x01KEMPER"; }, 2,
         "\r\nem:nombre= ?"},
        {"a quantity that is no number",
         [](auto& lines) { lines.insert(lines.end() - 5, conceptRow("abc", "kg", "1", "1", "X")); }, 2,
         "\r\ncantidad= ?"},
        // Values the schema requires, and its choice of customs data or a property account.
        {"a row without a description",
         [](auto& lines) { lines.insert(lines.end() - 5, conceptRow("1", "kg", "1", "1", "")); }, 2,
         "\r\ndescripcion= ?"},
        {"a transfer without its rate", [](auto& lines) { lines.end()[-2] = padded("IVA", 33) + "26.00"; }, 2,
         "\r\ntasa= ?"},
        {"customs data and a property account",
         [](auto& lines) {
             // Columns 66 to 90 are the property account, which conceptRow() leaves blank.
             // Replacing 25 characters with 25 keeps the customs columns in place, so the row
             // carries both kinds of data.
             std::string row = conceptRow("1", "kg", "1", "1", "X", "16  47 3807");
             row.replace(66, 25, padded("QRO-001-22", 25));
             lines.insert(lines.end() - 5, row);
         },
         2, "\r\nCuentaPredial= ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file("cfdi.xml"));
        std::vector<std::string> lines = withBlocks(header());
        c.change(lines);
        EXPECT_EQ(generate(lines), c.code);
        EXPECT_EQ(result().LastErrorDetail, c.detail);
        // One comparison covers both outcomes: code 0 must leave a document, and any other code
        // must leave none.
        EXPECT_EQ(std::filesystem::exists(file("cfdi.xml")), c.code == 0);
    }
}

}  // namespace
}  // namespace fiscora
