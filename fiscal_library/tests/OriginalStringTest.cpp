/*
 * Checks the original string, the bar-separated text of a tax document's fields, that the library
 * derives from an invoice's XML. Small XML fragments are joined into a document of the wanted
 * version, and its text is compared with a written-out expectation, with the output of the SAT's
 * own stylesheet, or with both. Tables of cases cover the differences between versions, the
 * treatment of absent and empty fields, and the complements. The last test does the same for the
 * separate string of the fiscal stamp. The stylesheet comparisons need the SAT's files on disk,
 * and the stamp test also runs xsltproc.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fiscal_library/document/CFD.h"
#include "fiscal_library/tests/SatFiles.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora {
namespace {

// A document of the kind; the body is written with the "cfdi:" prefix, which
// a CFD 2.x (default namespace) simply drops.
std::string documentText(std::uint8_t kind, const std::string& rootAttributes, std::string body) {
    // The kinds are used as numbers: those below KindCFDI30 are CFD, and the value also indexes
    // the version table, so the constants must run from 0 to 3 in the table's order.
    const bool cfdi = kind >= KindCFDI30;
    static const char* const versions[] = {"2.0", "2.2", "3.0", "3.2"};
    // Removes each "cfdi:" wherever it stands, so "<cfdi:Emisor/>" becomes "<Emisor/>" and closing
    // tags follow suit. The body is taken by value because it is edited here. Prefixes of
    // complements, such as "donat:", are left alone.
    if (!cfdi)
        for (std::size_t at; (at = body.find("cfdi:")) != std::string::npos;) body.erase(at, 5);
    const std::string root = cfdi ? "cfdi:Comprobante" : "Comprobante";
    const std::string ns = cfdi ? "xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\""
                                : "xmlns=\"http://www.sat.gob.mx/cfd/2\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + " " + ns + " version=\"" + versions[kind] + "\" " +
           rootAttributes + ">" + body + "</" + root + ">";
}

// Many values are single letters so that each can be recognised by its position in the result. The
// serie and folio are there to show that CFDI 3.2 leaves them out.
const std::string workedExampleRoot =
    R"(serie="A" folio="1" fecha="F" tipoDeComprobante="ingreso" formaDePago="PAGO EN UNA SOLA EXHIBICION" )"
    R"(subTotal="100.00" total="116.00" metodoDePago="01" LugarExpedicion="L")";
const std::string workedExampleBody =
    R"(<cfdi:Emisor rfc="E" nombre="N"><cfdi:DomicilioFiscal calle="C" municipio="M" estado="S" pais="Mexico" )"
    R"(codigoPostal="P"/><cfdi:RegimenFiscal Regimen="601"/></cfdi:Emisor><cfdi:Receptor rfc="R"/>)"
    R"(<cfdi:Conceptos><cfdi:Concepto cantidad="1" unidad="pieza" descripcion="Producto" valorUnitario="100.00" )"
    R"(importe="100.00"/></cfdi:Conceptos><cfdi:Impuestos totalImpuestosTrasladados="16.00"><cfdi:Traslados>)"
    R"(<cfdi:Traslado impuesto="IVA" tasa="16.00" importe="16.00"/></cfdi:Traslados></cfdi:Impuestos>)";
// Has no serie, so a case can put one in front or append further attributes without repeating a
// name, which would make the XML malformed.
const std::string cfd22Root =
    R"(folio="15" fecha="F" noAprobacion="12" anoAprobacion="2010" tipoDeComprobante="ingreso" formaDePago="P" )"
    R"(subTotal="10" total="11" metodoDePago="M" LugarExpedicion="L")";
// The least content the cases share: issuer and receiver without names or addresses, one concept
// and an empty tax element that adds no field.
const std::string shortBody =
    R"(<cfdi:Emisor rfc="E"/><cfdi:Receptor rfc="R"/><cfdi:Conceptos><cfdi:Concepto cantidad="1" unidad="u" )"
    R"(descripcion="D" valorUnitario="1" importe="1"/></cfdi:Conceptos><cfdi:Impuestos/>)";

class OriginalStringTest : public test::TempFolderTest {
protected:
    // Loads the text into a fresh document of the same kind and returns the library's string. A
    // failed load is reported as a test failure, but the string is still requested, since a
    // function returning a value cannot use the ASSERT macros.
    static std::string ours(std::uint8_t kind, const std::string& xml) {
        TCFD document(kind);
        EXPECT_TRUE(document.LoadFromXML(xml));
        return document.GetOriginalString();
    }
    // The stylesheet works on a file, so the XML is first written to the test's own folder; each
    // call replaces the previous document.
    std::string sats(std::uint8_t kind, const std::string& xml) {
        const auto path = file("cfd.xml");
        write(path, xml);
        return test::satOriginalString(path, kind);
    }
};

TEST_F(OriginalStringTest, WorkedExample) {
    const std::string xml = documentText(KindCFDI32, workedExampleRoot, workedExampleBody);
    // The fields follow the stylesheet's order, not that of the attributes in the XML. The tax
    // part reads tax, rate, amount and then the total transferred: IVA, 16.00, 16.00, 16.00. Two
    // bars open and close the whole string.
    const std::string expected =
        "||3.2|F|ingreso|PAGO EN UNA SOLA EXHIBICION|100.00|116.00|01|L|E|N|C|M|S|Mexico|P|"
        "601|R|1|pieza|Producto|100.00|100.00|IVA|16.00|16.00|16.00||";
    EXPECT_EQ(ours(KindCFDI32, xml), expected);
    EXPECT_EQ(sats(KindCFDI32, xml), expected);
}

// Each case is checked against our text and against the SAT's stylesheet.
struct Case {
    // Printed when a comparison fails, so that the case can be found in the table.
    const char* what;
    std::uint8_t kind;
    // Everything on the root except the namespace and the version, which documentText adds from
    // the kind.
    std::string rootAttributes;
    std::string body;
    // Written out in full, so that an error shared by the library and the stylesheet setup would
    // still be seen.
    std::string expected;
};

TEST_F(OriginalStringTest, AgreesWithTheSatStylesheet) {
    // The cases turn on whether a missing value leaves an empty field or nothing at all. In a CFD
    // 2.2 an empty serie gives "2.2||15" and an absent one "2.2|15". A receiver without address
    // adds an empty country there, "R||1", but nothing in a CFDI, "R|1"; a CFDI address that lacks
    // only its country does keep the empty field, "Sur 4||01000". A transfer without rate gives
    // "IEPS||1", while a customs entry without its office simply ends after the date.
    const std::vector<Case> cases = {
        {"CFD serie present but empty leaves an empty field", KindCFD22, R"(serie="" )" + cfd22Root, shortBody,
         "||2.2||15|F|12|2010|ingreso|P|10|11|M|L|E|R||1|u|D|1|1||"},
        {"CFD without serie, receiver without address: its country is still a field", KindCFD22, cfd22Root, shortBody,
         "||2.2|15|F|12|2010|ingreso|P|10|11|M|L|E|R||1|u|D|1|1||"},
        {"CFD 2.2 exchange rate and currency after NumCtaPago", KindCFD22,
         cfd22Root + R"( NumCtaPago="1234" TipoCambio="13.50" Moneda="USD")", shortBody,
         "||2.2|15|F|12|2010|ingreso|P|10|11|M|L|1234|13.50|USD|E|R||1|u|D|1|1||"},
        {"CFDI 3.2 exchange rate and currency before total, serie and folio left out", KindCFDI32,
         R"(serie="A" folio="9" fecha="F" tipoDeComprobante="ingreso" formaDePago="P" subTotal="10" descuento="1" )"
         R"(TipoCambio="13.50" Moneda="USD" total="11" metodoDePago="M" LugarExpedicion="L")",
         shortBody, "||3.2|F|ingreso|P|10|1|13.50|USD|11|M|L|E|R|1|u|D|1|1||"},
        {"CFDI 3.2 without formaDePago keeps its empty field", KindCFDI32,
         R"(fecha="F" tipoDeComprobante="ingreso" subTotal="10" total="11" metodoDePago="M" LugarExpedicion="L")",
         shortBody, "||3.2|F|ingreso||10|11|M|L|E|R|1|u|D|1|1||"},
        {"blanks of a value: trimmed, TAB as blank, runs shrunk; a bar inside keeps its blanks", KindCFDI32,
         R"(fecha="F" tipoDeComprobante="ingreso" formaDePago="P" subTotal="10" total="11" metodoDePago="M" )"
         R"(LugarExpedicion="L")",
         R"(<cfdi:Emisor rfc="E" nombre="A | B"/><cfdi:Receptor rfc="R"/><cfdi:Conceptos><cfdi:Concepto )"
         R"(cantidad="1" unidad="u" descripcion="  Tornillo&#9;de   acero " valorUnitario="1" importe="1"/>)"
         R"(</cfdi:Conceptos>)",
         "||3.2|F|ingreso|P|10|11|M|L|E|A | B|R|1|u|Tornillo de acero|1|1||"},
        {"two fiscal regimes after the place of issue", KindCFDI32, workedExampleRoot,
         R"(<cfdi:Emisor rfc="E"><cfdi:ExpedidoEn calle="X" pais="MX"/><cfdi:RegimenFiscal Regimen="601"/>)"
         R"(<cfdi:RegimenFiscal Regimen="612"/></cfdi:Emisor><cfdi:Receptor rfc="R"/>)",
         "||3.2|F|ingreso|PAGO EN UNA SOLA EXHIBICION|100.00|116.00|01|L|E|X|MX|601|612|R||"},
        {"CFDI 3.0 has no regimes", KindCFDI30,
         R"(fecha="F" tipoDeComprobante="ingreso" formaDePago="P" )"
         R"(subTotal="10" total="11")",
         R"(<cfdi:Emisor rfc="E" nombre="N"><cfdi:RegimenFiscal Regimen="601"/></cfdi:Emisor><cfdi:Receptor rfc="R"/>)",
         "||3.0|F|ingreso|P|10|11|E|N|R||"},
        {"receiver's address without country in a CFDI", KindCFDI32, workedExampleRoot,
         R"(<cfdi:Emisor rfc="E"/><cfdi:Receptor rfc="R" nombre="Cliente"><cfdi:Domicilio calle="Sur 4" )"
         R"(codigoPostal="01000"/></cfdi:Receptor>)",
         "||3.2|F|ingreso|PAGO EN UNA SOLA EXHIBICION|100.00|116.00|01|L|E|R|Cliente|Sur 4||01000||"},
        {"customs data, property account, taxes withheld and transferred, a rate missing", KindCFDI32,
         workedExampleRoot,
         R"(<cfdi:Emisor rfc="E"/><cfdi:Receptor rfc="R"/><cfdi:Conceptos><cfdi:Concepto cantidad="2" )"
         R"(unidad="u" noIdentificacion="A-1" descripcion="D" valorUnitario="5" importe="10">)"
         R"(<cfdi:InformacionAduanera numero="N1" fecha="2016-01-02" aduana="Veracruz"/>)"
         R"(<cfdi:InformacionAduanera numero="N2" fecha="2016-01-03"/></cfdi:Concepto>)"
         R"(<!-- nota --><cfdi:Concepto cantidad="1" unidad="u" descripcion="Renta" valorUnitario="7" importe="7">)"
         R"(<cfdi:CuentaPredial numero="CP-77"/></cfdi:Concepto></cfdi:Conceptos>)"
         R"(<cfdi:Impuestos totalImpuestosRetenidos="3" totalImpuestosTrasladados="4"><cfdi:Retenciones>)"
         R"(<cfdi:Retencion impuesto="IVA" importe="1"/><cfdi:Retencion impuesto="ISR" importe="2"/>)"
         R"(</cfdi:Retenciones><cfdi:Traslados><cfdi:Traslado impuesto="IVA" tasa="16.00" importe="3"/>)"
         R"(<cfdi:Traslado impuesto="IEPS" importe="1"/></cfdi:Traslados></cfdi:Impuestos>)",
         "||3.2|F|ingreso|PAGO EN UNA SOLA EXHIBICION|100.00|116.00|01|L|E|R|2|u|A-1|D|5|10|N1|2016-01-02|Veracruz|"
         "N2|2016-01-03|1|u|Renta|7|7|CP-77|IVA|1|ISR|2|3|IVA|16.00|3|IEPS||1|4||"},
        {"the stamp is never part of the string", KindCFDI32, workedExampleRoot,
         workedExampleBody +
             R"(<cfdi:Complemento><tfd:TimbreFiscalDigital xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" )"
             R"(version="1.0" UUID="U"/></cfdi:Complemento>)",
         "||3.2|F|ingreso|PAGO EN UNA SOLA EXHIBICION|100.00|116.00|01|L|E|N|C|M|S|Mexico|P|601|R|1|pieza|"
         "Producto|100.00|100.00|IVA|16.00|16.00|16.00||"},
        {"approval numbers keep their text", KindCFD20,
         R"(serie="B" folio="15" fecha="F" noAprobacion="007" anoAprobacion="2010" tipoDeComprobante="egreso" )"
         R"(formaDePago="P" subTotal="10" total="11")",
         R"(<cfdi:Emisor rfc="E" nombre="N"/><cfdi:Receptor rfc="R"><cfdi:Domicilio pais="MX"/></cfdi:Receptor>)",
         "||2.0|B|15|F|007|2010|egreso|P|10|11|E|N|R|MX||"},
    };
    // Both comparisons use the same XML. If only the first fails the library is off; if both fail,
    // the expected text itself is the first suspect.
    for (const Case& c : cases) {
        const std::string xml = documentText(c.kind, c.rootAttributes, c.body);
        EXPECT_EQ(ours(c.kind, xml), c.expected) << c.what;
        EXPECT_EQ(sats(c.kind, xml), c.expected) << c.what;
    }
}

// Complements a document may carry, each checked against the SAT's
// stylesheet of the document's version, which includes its own set of them.
TEST_F(OriginalStringTest, ComplementsFollowTheStylesheetOfTheDocumentsVersion) {
    struct ComplementCase {
        const char* what;
        std::uint8_t kind;
        // Each complement declares its own namespace, since the root declares only that of the
        // document.
        std::string complements;  // the children of Complemento
        // Starts with its own bar, because it is inserted directly in front of the closing pair.
        std::string fields;       // what they add after the taxes; "" for nothing
    };
    // Used under two versions to show that the same complement reads differently: the 3.2 string
    // ends with one more bar, for the absent legend, than the 2.0 string.
    const std::string donees10 = R"(<donat:Donatarias xmlns:donat="http://www.sat.gob.mx/donat" version="1.0" )"
                                 R"(noAutorizacion="123" fechaAutorizacion="2016-01-01"/>)";
    // Paired with a CFD 2.2, whose string must come out the same with and without this complement.
    const std::string payroll =
        R"(<nomina:Nomina xmlns:nomina="http://www.sat.gob.mx/nomina" Version="1.1" NumEmpleado="7" CURP="C" )"
        R"(TipoRegimen="2" FechaPago="2017-01-15" FechaInicialPago="2017-01-01" FechaFinalPago="2017-01-15" )"
        R"(NumDiasPagados="15" PeriodicidadPago="quincenal"/>)";
    // Not every value in the XML reaches the string. The retail detail contributes its structure
    // version and element texts but not its type attributes, and the text "  PO 2 " is trimmed
    // like an attribute. The service provider's selloDelPSGECFD is left out. In the tax legends an
    // empty norma still gives a field, hence "1.0||Uno", while an absent disposicionFiscal gives
    // none.
    const std::vector<ComplementCase> cases = {
        {"donees 1.0 under the 2.0 stylesheet: no legend", KindCFD20, donees10, "|1.0|123|2016-01-01"},
        {"donees 1.0 under the 3.2 stylesheet: the legend is a field even when absent", KindCFDI32, donees10,
         "|1.0|123|2016-01-01|"},
        {"payroll in a CFD 2.2: its stylesheet has no rule for it", KindCFD22, payroll, ""},
        {"retail detail: element texts along its paths", KindCFDI32,
         R"(<detallista:detallista xmlns:detallista="http://www.sat.gob.mx/detallista" type="SimpleInvoiceType" )"
         R"(documentStructureVersion="AMC8.1"><detallista:orderIdentification><detallista:referenceIdentification )"
         R"(type="ON">PO-1</detallista:referenceIdentification><detallista:referenceIdentification type="ON">  PO )"
         R"(2 </detallista:referenceIdentification><detallista:ReferenceDate>2017-01-02</detallista:ReferenceDate>)"
         R"(</detallista:orderIdentification><detallista:buyer><detallista:gln>0000000000001</detallista:gln>)"
         R"(</detallista:buyer><detallista:seller><detallista:gln>0000000000002</detallista:gln>)"
         R"(<detallista:alternatePartyIdentification type="SELLER_ASSIGNED_IDENTIFIER_FOR_A_PARTY">P-9)"
         R"(</detallista:alternatePartyIdentification></detallista:seller><detallista:totalAmount>)"
         R"(<detallista:Amount>116.00</detallista:Amount></detallista:totalAmount><detallista:TotalAllowanceCharge )"
         R"(allowanceOrChargeType="ALLOWANCE"><detallista:specialServicesType>AJ</detallista:specialServicesType>)"
         R"(<detallista:Amount>5.00</detallista:Amount></detallista:TotalAllowanceCharge>)"
         R"(<detallista:TotalAllowanceCharge allowanceOrChargeType="CHARGE"><detallista:Amount>2.00)"
         R"(</detallista:Amount></detallista:TotalAllowanceCharge></detallista:detallista>)",
         "|AMC8.1|PO-1|PO 2|2017-01-02|0000000000001|0000000000002|P-9|116.00|AJ|5.00|2.00"},
        {"airline charges", KindCFDI32,
         R"(<aerolineas:Aerolineas xmlns:aerolineas="http://www.sat.gob.mx/aerolineas" Version="1.0" TUA="250.00">)"
         R"(<aerolineas:OtrosCargos TotalCargos="80.00"><aerolineas:Cargo CodigoCargo="XD" Importe="30.00"/>)"
         R"(<aerolineas:Cargo CodigoCargo="YQ" Importe="50.00"/></aerolineas:OtrosCargos></aerolineas:Aerolineas>)",
         "|1.0|250.00|80.00|XD|30.00|YQ|50.00"},
        {"currency exchange in a CFDI 3.0", KindCFDI30,
         R"(<divisas:Divisas xmlns:divisas="http://www.sat.gob.mx/divisas" version="1.0" tipoOperacion="venta"/>)",
         "|1.0|venta"},
        {"service provider in a CFD 2.2", KindCFD22,
         R"(<psgecfd:PrestadoresDeServiciosDeCFD xmlns:psgecfd="http://www.sat.gob.mx/psgecfd" nombre="PAC" )"
         R"(rfc="AAA010101AAA" noCertificado="00001" fechaAutorizacion="2010-01-01T00:00:00" noAutorizacion="77" )"
         R"(selloDelPSGECFD="S=="/>)",
         "|PAC|AAA010101AAA|00001|2010-01-01T00:00:00|77"},
        {"notaries: the single seller is read whatever the co-ownership flag says", KindCFDI32,
         R"(<notariospublicos:NotariosPublicos xmlns:notariospublicos="http://www.sat.gob.mx/notariospublicos" )"
         R"(Version="1.0"><notariospublicos:DescInmuebles><notariospublicos:DescInmueble TipoInmueble="03" )"
         R"(Calle="Reforma" Municipio="Puebla" Estado="21" Pais="MEX" CodigoPostal="72000"/>)"
         R"(</notariospublicos:DescInmuebles><notariospublicos:DatosOperacion NumInstrumentoNotarial="10" )"
         R"(FechaInstNotarial="2017-01-01" MontoOperacion="1000" Subtotal="100" IVA="16"/>)"
         R"(<notariospublicos:DatosNotario CURP="N" NumNotaria="5" EntidadFederativa="21"/>)"
         R"(<notariospublicos:DatosEnajenante CoproSocConyugalE="Si"><notariospublicos:DatosUnEnajenante )"
         R"(Nombre="Ana" ApellidoPaterno="Ruiz" RFC="R1" CURP="C1"/></notariospublicos:DatosEnajenante>)"
         R"(<notariospublicos:DatosAdquiriente CoproSocConyugalE="No"/></notariospublicos:NotariosPublicos>)",
         "|1.0|03|Reforma|Puebla|21|MEX|72000|10|2017-01-01|1000|100|16|N|5|21|Si|Ana|Ruiz|R1|C1|No"},
        {"tax legends in a CFD 2.2", KindCFD22,
         R"(<leyendasFisc:LeyendasFiscales xmlns:leyendasFisc="http://www.sat.gob.mx/leyendasFiscales" )"
         R"(version="1.0"><leyendasFisc:Leyenda norma="" textoLeyenda="Uno"/><leyendasFisc:Leyenda )"
         R"(disposicionFiscal="LIVA" textoLeyenda="Dos"/></leyendasFisc:LeyendasFiscales>)",
         "|1.0||Uno|LIVA|Dos"},
    };
    // Every version has an issuer's name.
    const std::string body = R"(<cfdi:Emisor rfc="E" nombre="N"/>)" +
                             shortBody.substr(shortBody.find("<cfdi:Receptor"));
    for (const ComplementCase& c : cases) {
        const bool cfd = c.kind < KindCFDI30;
        // One root serves both CFD versions and another both CFDI versions. Fields that a version
        // does not use do no harm, because the expectation is built from the same document without
        // its complement.
        const std::string root = cfd ? cfd22Root : workedExampleRoot;
        const std::string plain = documentText(c.kind, root, body);
        const std::string xml = documentText(c.kind, root,
                                             body + "<cfdi:Complemento>" + c.complements + "</cfdi:Complemento>");
        // The string of the document without the complement is the baseline, so the table needs to
        // state only what the complement adds.
        const std::string without = ours(c.kind, plain);
        // Cuts off the two closing bars, appends the complement's fields and closes again:
        // "...|1|1||" with "|1.0|venta" becomes "...|1|1|1.0|venta||". An empty addition therefore
        // demands an unchanged string.
        EXPECT_EQ(ours(c.kind, xml), without.substr(0, without.size() - 2) + c.fields + "||") << c.what;
        // The baseline comes from the library itself, so this second comparison is what ties the
        // whole string, and not just the added part, to the SAT's result.
        EXPECT_EQ(ours(c.kind, xml), sats(c.kind, xml)) << c.what;
    }
}

TEST_F(OriginalStringTest, VehicleSalesTakeEveryCustomsEntryOfTheirConcept) {
    // One customs entry belongs to the vehicle and one to a part inside it, so a lookup limited to
    // direct children would miss P1. The vehicle's entry has no aduana, which adds no field.
    const std::string body =
        R"(<cfdi:Emisor rfc="E"/><cfdi:Receptor rfc="R"/><cfdi:Conceptos><cfdi:Concepto cantidad="1" unidad="u" )"
        R"(descripcion="Auto" valorUnitario="1" importe="1"><cfdi:ComplementoConcepto><ventavehiculos:VentaVehiculos )"
        R"(xmlns:ventavehiculos="http://www.sat.gob.mx/ventavehiculos" version="1.1" ClaveVehicular="0019401" )"
        R"(Niv="NIV1"><ventavehiculos:InformacionAduanera numero="A1" fecha="2017-01-01"/><ventavehiculos:Parte )"
        R"(cantidad="1" descripcion="Rin"><ventavehiculos:InformacionAduanera numero="P1" fecha="2017-01-02" )"
        R"(aduana="Tijuana"/></ventavehiculos:Parte></ventavehiculos:VentaVehiculos></cfdi:ComplementoConcepto>)"
        R"(</cfdi:Concepto></cfdi:Conceptos>)";
    // The two versions differ in one field: the Niv value appears under 3.2 and is missing from
    // the CFD 2.2 string. Both entries take the form A1 with its date, then P1 with its date and
    // office. The pairs hold the texts as plain pointers, which gives both elements one type
    // despite their different lengths.
    for (const auto& [kind, fields] : {std::pair{KindCFDI32, "|1.1|0019401|NIV1|A1|2017-01-01|P1|2017-01-02|Tijuana"},
                                       std::pair{KindCFD22, "|1.1|0019401|A1|2017-01-01|P1|2017-01-02|Tijuana"}}) {
        const std::string xml = documentText(kind, kind == KindCFD22 ? cfd22Root : workedExampleRoot, body);
        // Anchored on both sides: the fields must come straight after the concept's amount and be
        // followed by the end of the string. The part before the concept differs between versions
        // and is left to the stylesheet comparison.
        EXPECT_NE(ours(kind, xml).find("|Auto|1|1" + std::string(fields) + "||"), std::string::npos);
        EXPECT_EQ(ours(kind, xml), sats(kind, xml));
    }
}

TEST_F(OriginalStringTest, BareRootsAndUnreadableApprovalYears) {
    // Of the five bars after the version, the last two close the string and the other three stand
    // for empty fields. A CFDI with nothing in it is thus still readable.
    EXPECT_EQ(ours(KindCFDI32, documentText(KindCFDI32, "", "")), "||3.2|||||");
    // A bare CFD is refused with an exception where the bare CFDI above gave a string.
    EXPECT_THROW(ours(KindCFD20, documentText(KindCFD20, "", "")), BindingError);
    // The folio and approval number are filled in and the year is a word, so a year that is
    // present but not numeric has to fail as well, and not turn into some default.
    const std::string noYear = documentText(KindCFD22, R"(folio="1" noAprobacion="1" anoAprobacion="dos")", "");
    EXPECT_THROW(ours(KindCFD22, noYear), BindingError);
}

// Building the string must be a pure read. Anything that added an absent node while looking for
// it, such as the receiver's missing address, or trimmed values in place, would change the
// serialized document, which must match the earlier text exactly.
TEST_F(OriginalStringTest, LeavesTheDocumentAsItWas) {
    TCFD document(KindCFD22);
    ASSERT_TRUE(document.LoadFromXML(documentText(KindCFD22, cfd22Root, shortBody)));
    const std::string before = document.Document().serialize();
    document.GetOriginalString();
    EXPECT_EQ(document.Document().serialize(), before);
}

TEST_F(OriginalStringTest, StampStringAgreesWithTheSatStylesheet) {
    for (const std::string selloCFD : {"aBc+/12==", ""}) {
        const std::string stamp =
            R"(<tfd:TimbreFiscalDigital xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" version="1.0" )"
            R"(UUID="6A1B2C3D-0000-4000-8000-00000000ABCD" FechaTimbrado="2017-02-01T10:00:00" selloCFD=")" +
            selloCFD + R"(" noCertificadoSAT="20001000000100005761" selloSAT="SAT=="/>)";
        // The stamp is parsed into the document's stamp object and then attached to the document
        // before its string is requested. The rest of the document stays empty, so this string
        // depends on the stamp alone.
        TCFD document(KindCFDI32);
        document.Timbre().LoadXML(stamp);
        document.AddTimbreFiscalDigital();
        write(file("tfd.xml"), stamp);
        const auto sheet = test::satFolder() / "www.sat.gob.mx" / "sitio_internet" / "timbrefiscaldigital" /
                           "cadenaoriginal_TFD_1_0.xslt";
        // The stylesheet runs directly on the stamp's XML as its own document, not on an invoice
        // that contains it.
        const auto sats = test::run("xsltproc " + test::quoted(sheet) + " " + test::quoted(file("tfd.xml")), false);
        // The output is compared whole, so even a trailing line break on either side would count
        // as a difference.
        EXPECT_EQ(document.GetStampOriginalString(), sats.output);
        // Version, UUID, date, selloCFD and certificate number make up the string. The selloSAT
        // value is in the XML but must not appear, and characters such as "+", "/" and "=" pass
        // through unchanged.
        EXPECT_EQ(document.GetStampOriginalString(), "||1.0|6A1B2C3D-0000-4000-8000-00000000ABCD|2017-02-01T10:00:00|" +
                                                         selloCFD + "|20001000000100005761||");
    }
}

}  // namespace
}  // namespace fiscora
