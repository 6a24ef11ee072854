#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/Seal.h"
#include "common/X509Certificate.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/Library.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/tests/JobFile.h"
#include "fiscal_library/tests/TempFolder.h"

// Documents generated from job files and judged by the SAT's own files: the
// original string of its stylesheet, its schema and the seal.
namespace fiscora {
namespace {

using test::JobFile;

struct CorpusEntry {
    const char* what;
    std::uint8_t kind;
    std::function<void(JobFile&)> change;
};

void fullIssuer(JobFile& job) {
    job.section("Emisor", {"Nombre=Ferretería López & Hijos", "Pais=México", "Calle=Av. Constitución", "NoExterior=120",
                           "NoInterior=B", "Colonia=Centro", "Localidad=Querétaro", "Referencia=Frente a la plaza",
                           "Municipio=Querétaro", "Estado=Querétaro", "CodigoPostal=76000",
                           "Regimen=Régimen General de Ley Personas Morales"});
    job.section("EmisorExpedidoEn", {"Pais=México", "Calle=Blvd. Bernardo Quintana", "Municipio=Querétaro",
                                     "Estado=Querétaro", "CodigoPostal=76090"});
}

void threeConcepts(JobFile& job, bool customsOffice) {
    job.section("Concepto1",
                {"Cantidad=2", "Unidad=pieza", "NoIdentificacion=TAL-01", "Descripcion=Taladro  inalámbrico | 18 V",
                 "ValorUnitario=500.00", "Importe=1000.00", "AduanaNumero=16 24 3007 6001234", "AduanaFecha=2016-11-03",
                 "Aduana=Manzanillo", "AduanaNumero1=16 24 3007 6001235", "AduanaFecha1=2016-11-04"});
    if (customsOffice) job.set("Concepto1", "Aduana1", "Lázaro Cárdenas");
    job.section("Concepto2", {"Cantidad=1", "Unidad=servicio", "Descripcion=Renta de bodega", "ValorUnitario=300.00",
                              "Importe=300.00", "Predial=QRO-001-22"});
    job.section("Concepto3", {"Cantidad=0.5", "Unidad=kg", "Descripcion=Clavos de ½ pulgada", "ValorUnitario=100.00",
                              "Importe=50.00"});
}

void allTaxes(JobFile& job) {
    job.section("Impuestos", {"TotalImpuestosRetenidos=30.00", "TotalImpuestosTrasladados=217.48", "IVARetenido=20.00",
                              "ISRRetenido=10.00", "IVATrasladado=208.00", "IVATasa=16.00", "IEPSTrasladado=8.00",
                              "IEPSTasa=8.00", "IEPSTasa2=26.50", "IEPSTrasladado2=1.48"});
}

void cfdHeader(JobFile& job, const char* version) {
    job.set("Comprobante", "Version", version)
        .set("Comprobante", "NoAprobacion", "12345")
        .set("Comprobante", "AnoAprobacion", "2010");
}

const std::vector<CorpusEntry>& corpus() {
    static const std::vector<CorpusEntry> entries = {
        {"CFDI 3.2, small", KindCFDI32, [](JobFile&) {}},
        {"CFDI 3.2 with every section", KindCFDI32,
         [](JobFile& job) {
             job.section("Comprobante",
                         {"Serie=F", "Folio=2001", "CondicionesDePago=Contado", "SubTotal=1350.00", "Descuento=50.00",
                          "MotivoDescuento=Cliente frecuente", "TipoCambio=1.00", "Moneda=MXN", "Total=1487.48",
                          "MetodoDePago=04", "LugarExpedicion=Querétaro, Qro.", "NumCtaPago=1234"});
             fullIssuer(job);
             job.section("Receptor", {"RFC=AAA010101AAA", "Nombre=José Ñúñez & Asociados", "Calle=Río Lerma",
                                      "NoExterior=5", "Colonia=Cuauhtémoc", "Municipio=Cuauhtémoc",
                                      "Estado=Ciudad de México", "Pais=México", "CodigoPostal=06500"});
             threeConcepts(job, true);
             allTaxes(job);
         }},
        {"CFDI 3.2, receiver's address of street and country only", KindCFDI32,
         [](JobFile& job) { job.set("Receptor", "Calle", "Insurgentes Sur 1").set("Receptor", "Pais", "México"); }},
        {"CFD 2.2 with every section, no receiver's address", KindCFD22,
         [](JobFile& job) {
             cfdHeader(job, "2.2");
             job.remove("Comprobante", "Serie")
                 .set("Comprobante", "TipoCambio", "13.25")
                 .set("Comprobante", "Moneda", "USD")
                 .set("Comprobante", "NumCtaPago", "9876");
             fullIssuer(job);
             job.set("Receptor", "Nombre", "Comercializadora Ñ & Cía");
             threeConcepts(job, false);
             allTaxes(job);
         }},
        {"CFD 2.2, receiver's address of district and country only", KindCFD22,
         [](JobFile& job) {
             cfdHeader(job, "2.2");
             job.set("Receptor", "Colonia", "Del Valle").set("Receptor", "Pais", "México");
         }},
        {"CFD 2.0", KindCFD20,
         [](JobFile& job) {
             cfdHeader(job, "2.0");
             fullIssuer(job);
             job.set("Concepto1", "Unidad", "")
                 .set("Concepto1", "AduanaNumero", "A1")
                 .set("Concepto1", "AduanaFecha", "2016-01-01")
                 .set("Concepto1", "Aduana", "Nuevo Laredo");
         }},
        {"CFDI 3.0", KindCFDI30,
         [](JobFile& job) {
             job.set("Comprobante", "Version", "3.0").set("Comprobante", "Moneda", "MXN");
             fullIssuer(job);
             job.set("Receptor", "Pais", "México").set("Receptor", "Estado", "Puebla");
         }},
    };
    return entries;
}

class GenerationCorpusTest : public test::TempFolderTest {};

TEST_F(GenerationCorpusTest, SatStylesheetSchemaAndSealAgreeWithOurDocuments) {
    const auto certificate = morva::crypto::X509Certificate::fromFile(test::satCertificate());
    Library library{LibrarySettings{}};
    int number = 0;
    for (const CorpusEntry& entry : corpus()) {
        const auto xml = file("cfd" + std::to_string(++number) + ".xml");
        JobFile job = test::smallInvoiceJob(xml);
        entry.change(job);
        job.save(file("job.ini"));
        const auto code = library.RunJob(GenerationJob, file("job.ini").string(), [](JobContext& context) {
            GenerateFromIniJob(context, test::kSatKeyPassword);
        });
        ASSERT_EQ(code, 0) << entry.what << ": " << library.result().LastErrorText << library.result().LastErrorDetail;
        const std::string& original = library.result().LastOriginalString;
        EXPECT_EQ(original, test::satOriginalString(xml, entry.kind)) << entry.what;
        EXPECT_TRUE(morva::crypto::sealMatches(certificate, morva::crypto::DigestAlgorithm::Sha1, original,
                                               library.result().LastSeal))
            << entry.what;
        const auto check = test::run("xmllint --noout --schema " + test::quoted(test::satSchema(entry.kind)) + " " +
                                     test::quoted(xml));
        EXPECT_EQ(check.exitCode, 0) << entry.what << "\n" << check.output;
    }
}

}  // namespace
}  // namespace fiscora
