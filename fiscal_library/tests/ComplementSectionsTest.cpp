#include <gtest/gtest.h>

#include <map>

#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/Library.h"
#include "fiscal_library/jobs/Jobs.h"
#include "fiscal_library/tests/JobFile.h"
#include "fiscal_library/tests/TempFolder.h"

namespace fiscora {
namespace {

using test::JobFile;

// The SAT's schema of each complement the job writes, by namespace.
const std::map<std::string, std::string> complementSchemas = {
    {"http://www.sat.gob.mx/ine", "ine/ine10.xsd"},
    {"http://www.sat.gob.mx/nomina", "nomina/nomina11.xsd"},
    {"http://www.sat.gob.mx/vehiculousado", "vehiculousado/vehiculousado.xsd"},
    {"http://www.sat.gob.mx/acreditamiento", "acreditamiento/AcreditamientoIEPS10.xsd"},
    {"http://www.sat.gob.mx/implocal", "implocal/implocal.xsd"},
    {"http://www.sat.gob.mx/iedu", "iedu/iedu.xsd"},
};

// A schema that imports the CFDI 3.2 schema and the complements', so the
// complements are checked where they stand in the document.
std::string documentSchema() {
    std::string imports = "<xs:import namespace=\"http://www.sat.gob.mx/cfd/3\" schemaLocation=\"" +
                          test::satSchema(3).string() + "\"/>";
    for (const auto& [uri, path] : complementSchemas)
        imports += "<xs:import namespace=\"" + uri + "\" schemaLocation=\"" + (test::satSite() / path).string() + "\"/>";
    return "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">" + imports + "</xs:schema>";
}

class ComplementSectionsTest : public test::TempFolderTest {
protected:
    std::uint8_t generate(const JobFile& job) {
        job.save(file("job.ini"));
        return library_.RunJob(GenerationJob, file("job.ini").string(),
                               [](JobContext& context) { GenerateFromIniJob(context, test::kSatKeyPassword); });
    }
    std::filesystem::path xmlPath() const { return file("cfdi.xml"); }

    // Generates, then checks what the SAT checks: the original string its
    // stylesheet computes, the document's schema and each complement's.
    std::unique_ptr<TCFD> generatedAndJudged(const JobFile& job) {
        EXPECT_EQ(generate(job), 0) << library_.result().LastErrorDetail;
        EXPECT_EQ(library_.result().LastOriginalString, test::satOriginalString(xmlPath(), 3));
        write(file("documento.xsd"), documentSchema());
        const auto valid = test::run("xmllint --noout --schema " + test::quoted(file("documento.xsd")) + " " +
                                     test::quoted(xmlPath()));
        EXPECT_EQ(valid.exitCode, 0) << valid.output;
        auto document = std::make_unique<TCFD>(KindCFDI32);
        EXPECT_TRUE(document->LoadFromFile(xmlPath()));
        return document;
    }

    static JobFile payrollJob() {
        JobFile job = test::smallInvoiceJob(std::filesystem::path());
        job.section("ComplementoNomina",
                    {"RegistroPatronal=B5510768108", "NumEmpleado=120", "CURP=XEXX010101HNEXXXA4", "TipoRegimen=2",
                     "NumSeguridadSocial=56789012345", "FechaPago=2017-02-15", "FechaInicialPago=2017-02-01",
                     "FechaFinalPago=2017-02-15", "NumDiasPagados=15", "Departamento=Ventas",
                     "PeriodicidadPago=quincenal", "SalarioDiarioIntegrado=350.50"});
        job.section("nomPercepciones", {"TotalGravado=5000.00", "TotalExento=0.00"});
        job.section("nomPercepciones1", {"TipoPercepcion=001", "Clave=001", "Concepto=Sueldo  quincenal",
                                         "ImporteGravado=5000.00", "ImporteExento=0.00"});
        job.section("nomDeducciones", {"TotalGravado=0.00", "TotalExento=600.00"});
        job.section("nomDeducciones1", {"TipoDeduccion=002", "Clave=002", "Concepto=ISR", "ImporteGravado=0.00",
                                        "ImporteExento=600.00"});
        job.section("nomHorasExtra1", {"Dias=1", "TipoHoras=Dobles", "HorasExtra=2", "ImportePagado=150.00"});
        return job;
    }

    Library library_{LibrarySettings{}};
};

TEST_F(ComplementSectionsTest, ComplementsStandInTheirOwnOrderWhateverTheSectionsOrder) {
    JobFile job = payrollJob();
    job.set("Parametros", "XMLDestino", xmlPath().string());
    job.section("INE", {"TipoProceso=Ordinario", "TipoComite=Ejecutivo Nacional"});
    job.section("INEEntidad1", {"ClaveEntidad=PUE", "Ambito=Local", "Contabilidad1=12345", "Contabilidad2=12346"});
    job.section("INEEntidad2", {"ClaveEntidad=TLA"});
    const auto document = generatedAndJudged(job);
    const auto complements = document->Comprobante().child("Complemento").childNodes();
    ASSERT_EQ(complements.size(), 2u);
    EXPECT_EQ(complements[0].nodeName(), "ine:INE");
    EXPECT_EQ(complements[1].nodeName(), "nomina:Nomina");
    const std::string& chain = library_.result().LastOriginalString;
    EXPECT_LT(chain.find("|Ordinario|Ejecutivo Nacional|PUE|Local|12345|12346|TLA|"),
              chain.find("|1.1|B5510768108|120|"));
    EXPECT_NE(chain.find("|Sueldo quincenal|"), std::string::npos);
    const std::string location = document->Comprobante().attribute("xsi:schemaLocation").value_or("");
    EXPECT_LT(location.find("ine10.xsd"), location.find("nomina11.xsd"));
}

TEST_F(ComplementSectionsTest, EachConceptWithATariffGetsItsOwnCreditingComplement) {
    JobFile job = test::smallInvoiceJob(xmlPath());
    job.set("Concepto1", "TAR", "617");
    job.section("Concepto2", {"Cantidad=10", "Unidad=litro", "Descripcion=Diesel", "ValorUnitario=15.00",
                              "Importe=150.00", "TAR=619"});
    const auto document = generatedAndJudged(job);
    const auto concepts = document->Comprobante().child("Conceptos").items().all();
    ASSERT_EQ(concepts.size(), 2u);
    for (const auto& [index, tariff] : {std::pair{0, "617"}, std::pair{1, "619"}}) {
        const auto complements = concepts[index].findChild("ComplementoConcepto").value().childNodes();
        ASSERT_EQ(complements.size(), 1u);
        EXPECT_EQ(complements[0].nodeName(), "aieps:acreditamientoIEPS");
        EXPECT_EQ(complements[0].attribute("TAR"), tariff);
    }
    const std::string location = document->Comprobante().attribute("xsi:schemaLocation").value_or("");
    EXPECT_EQ(location.find("AcreditamientoIEPS10.xsd"), location.rfind("AcreditamientoIEPS10.xsd"));
    EXPECT_NE(location.find("AcreditamientoIEPS10.xsd"), std::string::npos);
    EXPECT_NE(library_.result().LastOriginalString.find("|Diesel|15.00|150.00|1.0|619|"), std::string::npos);
}

TEST_F(ComplementSectionsTest, EachUsedVehicleSectionMakesAComplement) {
    JobFile job = test::smallInvoiceJob(xmlPath());
    for (const char* section : {"ComplementoVehiculoUsado1", "ComplementoVehiculoUsado2"})
        job.section(section, {"MontoAdquisicion=150000.00", "MontoEnajenacion=120000.00", "ClaveVehicular=0019401",
                              "Marca=Nissan", "Tipo=Tsuru", "Modelo=2010", "NIV=3N1EB31S0AK123456",
                              "Valor=110000.00"});
    job.set("ComplementoVehiculoUsado2", "InformacionAduaneraNumero1", "10 47 3807 6000001")
        .set("ComplementoVehiculoUsado2", "InformacionAduaneraFecha1", "2010-05-10");
    const auto document = generatedAndJudged(job);
    const auto complements = document->Comprobante().child("Complemento").childNodes();
    ASSERT_EQ(complements.size(), 2u);
    EXPECT_EQ(complements[1].nodeName(), "vehiculousado:VehiculoUsado");
    EXPECT_NE(library_.result().LastOriginalString.find(
                  "|1.0|150000.00|120000.00|0019401|Nissan|Tsuru|2010|3N1EB31S0AK123456|110000.00|10 47 3807 "
                  "6000001|2010-05-10||"),
              std::string::npos);
}

TEST_F(ComplementSectionsTest, LocalTaxesAndAPupilsTuition) {
    JobFile job = test::smallInvoiceJob(xmlPath());
    job.set("Concepto1", "NombreAlumno", "Ana  Pérez").set("Concepto1", "CURP", "PEAA050101MPLRNN09")
        .set("Concepto1", "NivelEducativo", "Primaria").set("Concepto1", "AutRVOE", "1234");
    job.section("ImpuestosLocales", {"TotalDeRetenciones=0.00", "TotalDeTraslados=2.00", "ImpuestoTrasladado1=ISH",
                                     "TasaTraslado1=2.00", "ImporteTraslado1=2.00"});
    const auto document = generatedAndJudged(job);
    const auto item = document->Comprobante().child("Conceptos").items().item(0);
    const auto tuition = item.findChild("ComplementoConcepto").value().childNodes().at(0);
    EXPECT_EQ(tuition.nodeName(), "iedu:instEducativas");
    EXPECT_FALSE(tuition.hasAttribute("rfcPago"));
    const auto local = document->Comprobante().child("Complemento").childNodes().at(0);
    EXPECT_EQ(local.nodeName(), "implocal:ImpuestosLocales");
    EXPECT_FALSE(local.findChild("RetencionesLocales").has_value());
    EXPECT_EQ(local.findChild("TrasladosLocales").value().attribute("ImpLocTrasladado"), "ISH");
}

TEST_F(ComplementSectionsTest, ComplementKeysAreRequiredAndCheckedAsTheDocumentsKeys) {
    struct Refusal {
        const char* section;
        const char* key;
        const char* value;  // null: the key is left out
    };
    for (const Refusal& refusal : {Refusal{"ComplementoNomina", "NumEmpleado", nullptr},
                                   Refusal{"ComplementoNomina", "FechaPago", "15/02/2017"},
                                   Refusal{"nomPercepciones1", "ImporteGravado", "cinco mil"},
                                   Refusal{"ComplementoNomina", "Puesto", "Vendedor\x02"}}) {
        SCOPED_TRACE(refusal.key);
        std::filesystem::remove(xmlPath());
        JobFile job = payrollJob();
        job.set("Parametros", "XMLDestino", xmlPath().string());
        if (refusal.value) job.set(refusal.section, refusal.key, refusal.value);
        else job.remove(refusal.section, refusal.key);
        EXPECT_EQ(generate(job), 2);
        EXPECT_EQ(library_.result().LastErrorDetail,
                  "\r\n[" + std::string(refusal.section) + "]\r\n" + refusal.key + "= ?");
        EXPECT_FALSE(std::filesystem::exists(xmlPath()));
    }
}

}  // namespace
}  // namespace fiscora
