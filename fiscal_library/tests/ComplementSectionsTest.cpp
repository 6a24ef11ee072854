/*
 * Runs complete generation jobs for each complement and judges the resulting XML with outside
 * tools. A test builds a JobFile from a small invoice plus sections, and generate saves it and
 * runs it through the Library, whose result() then holds the original string or the error detail.
 * Jobs that should pass go through generatedAndJudged. Jobs that should fail are expected to
 * return 2, name the section and key at fault, and write no file. The corpus in
 * writableComplements supplies valid sections to several tests, which then spoil one part of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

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
    {"http://www.sat.gob.mx/ventavehiculos", "ventavehiculos/ventavehiculos11.xsd"},
    {"http://www.sat.gob.mx/donat", "donat/donat11.xsd"},
    {"http://www.sat.gob.mx/leyendasFiscales", "leyendasFiscales/leyendasFisc.xsd"},
    {"http://www.sat.gob.mx/notariospublicos", "notariospublicos/notariospublicos.xsd"},
    {"http://www.sat.gob.mx/ComercioExterior", "ComercioExterior/ComercioExterior10.xsd"},
};

// A schema that imports the CFDI 3.2 schema and the complements', so the
// complements are checked where they stand in the document.
std::string documentSchema() {
    // xmllint takes a single schema, so this wrapper gathers the CFDI schema and those of the
    // complements into one.
    std::string imports = "<xs:import namespace=\"http://www.sat.gob.mx/cfd/3\" schemaLocation=\"" +
                          test::satSchema(3).string() + "\"/>";
    for (const auto& [uri, path] : complementSchemas)
        imports += "<xs:import namespace=\"" + uri + "\" schemaLocation=\"" + (test::satSite() / path).string() +
                   "\"/>";
    // The wrapper has no target namespace of its own, which is what allows it to import every one
    // of these namespaces.
    return "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">" + imports + "</xs:schema>";
}

// Added on its own by payrollJob and also listed in the corpus, so a change to these values
// reaches both.
void addPayroll(JobFile& job) {
    job.section("ComplementoNomina",
                {"RegistroPatronal=B5510768108", "NumEmpleado=120", "CURP=XEXX010101HNEXXXA4", "TipoRegimen=2",
                 "NumSeguridadSocial=56789012345", "FechaPago=2017-02-15", "FechaInicialPago=2017-02-01",
                 "FechaFinalPago=2017-02-15", "NumDiasPagados=15", "Departamento=Ventas", "PeriodicidadPago=quincenal",
                 "SalarioDiarioIntegrado=350.50"});
    job.section("nomPercepciones", {"TotalGravado=5000.00", "TotalExento=0.00"});
    // The unnumbered section holds the totals and the numbered one an item. The two blanks in the
    // concept are deliberate: a test expects them to come out as one.
    job.section("nomPercepciones1", {"TipoPercepcion=001", "Clave=001", "Concepto=Sueldo  quincenal",
                                     "ImporteGravado=5000.00", "ImporteExento=0.00"});
    job.section("nomDeducciones", {"TotalGravado=0.00", "TotalExento=600.00"});
    job.section("nomDeducciones1",
                {"TipoDeduccion=002", "Clave=002", "Concepto=ISR", "ImporteGravado=0.00", "ImporteExento=600.00"});
    job.section("nomHorasExtra1", {"Dias=1", "TipoHoras=Dobles", "HorasExtra=2", "ImportePagado=150.00"});
}
// The sections of one valid complement of each kind a job can write.
struct CorpusJob {
    // Includes the prefix, since it is both the key for sectionsOf and the text searched for in
    // the serialised document.
    const char* element;
    // Works on a job that already holds the small invoice. Some entries add sections, others only
    // add keys to Concepto1.
    std::function<void(JobFile&)> sections;
};
const std::vector<CorpusJob>& writableComplements() {
    // Built on first use and kept until the program ends, so the references that sectionsOf
    // returns stay valid.
    static const std::vector<CorpusJob> complements = {
        {"implocal:ImpuestosLocales",
         [](JobFile& job) {
             // Several taxes share one section here: the number is part of the key, whereas other
             // complements number their sections.
             job.section("ImpuestosLocales",
                         {"TotalDeRetenciones=1.00", "TotalDeTraslados=2.00", "ImpuestoRetenido1=Cedular",
                          "TasaRetencion1=1.00", "ImporteRetencion1=1.00", "ImpuestoTrasladado1=ISH",
                          "TasaTraslado1=2.00", "ImporteTraslado1=2.00"});
         }},
        {"donat:Donatarias",
         [](JobFile& job) {
             job.section("ComplementoDonatarias", {"NoAutorizacion=0123456", "FechaAutorizacion=2016-05-10"});
         }},
        {"leyendasFisc:LeyendasFiscales",
         [](JobFile& job) {
             job.section("ComplementoLeyendasFiscales1", {"DisposicionFiscal=RIF", "Norma=Artículo 112",
                                                          "TextoLeyenda=Contribuyente del régimen de incorporación"});
             // The second legend leaves out DisposicionFiscal and Norma, which shows that
             // TextoLeyenda alone is enough, and it has a double blank to be normalised.
             job.section("ComplementoLeyendasFiscales2", {"TextoLeyenda=Efectos  fiscales al pago"});
         }},
        {"vehiculousado:VehiculoUsado",
         [](JobFile& job) {
             // Identifies the vehicle by NumeroMotor; the test with two used vehicles gives NIV in
             // its place, so both forms are covered.
             job.section("ComplementoVehiculoUsado1",
                         {"MontoAdquisicion=150000.00", "MontoEnajenacion=120000.00", "ClaveVehicular=0019401",
                          "Marca=Nissan", "Tipo=Tsuru", "Modelo=2010", "NumeroMotor=GA16", "Valor=110000.00",
                          "InformacionAduaneraNumero1=10 47 3807 6000001", "InformacionAduaneraFecha1=2010-05-10",
                          "InformacionAduaneraAduana1=Nuevo Laredo"});
         }},
        {"notariospublicos:NotariosPublicos",
         [](JobFile& job) {
             job.section("notariosDescInmuebles1", {"TipoInmueble=03", "Calle=Reforma", "NoExterior=12",
                                                    "Municipio=Puebla", "Estado=21", "Pais=MEX", "CodigoPostal=72000"});
             // Has Colonia but no NoExterior, the reverse of the first estate, so both optional
             // keys are seen present and absent.
             job.section("notariosDescInmuebles2",
                         {"TipoInmueble=01", "Calle=Juárez", "Colonia=Centro", "Municipio=Cholula", "Estado=21",
                          "Pais=MEX", "CodigoPostal=72760"});
             job.section("notariosDatosOperacion", {"NumInstrumentoNotarial=4521", "FechaInstNotarial=2017-01-20",
                                                    "MontoOperacion=1500000.00", "Subtotal=100.00", "IVA=16.00"});
             job.section("notariosDatosNotario",
                         {"CURP=PEAA050101MPLRNN09", "NumNotaria=15", "EntidadFederativa=21", "Adscripcion=Puebla"});
             // "No" goes with the single seller described in the next section. The buyers below
             // say "Si" and are listed in numbered sections with shares of 60 and 40, which add up
             // to 100.
             job.section("notariosDatosEnajenante", {"CoproSocConyugalE=No"});
             job.section("notariosDatosUnEnajenante",
                         {"Nombre=Ana", "ApellidoPaterno=Ruiz", "RFC=RUAA050101AB1", "CURP=RUAA050101MPLZNN01"});
             job.section("notariosDatosAdquiriente", {"CoproSocConyugalE=Si"});
             job.section("notariosDatosAdquirientesCopSC1", {"Nombre=Luis", "RFC=LULU050101AB1", "Porcentaje=60"});
             job.section("notariosDatosAdquirientesCopSC2",
                         {"Nombre=Eva", "ApellidoPaterno=Mar", "RFC=EVMA050101AB1", "Porcentaje=40"});
         }},
        {"ine:INE",
         [](JobFile& job) {
             job.section("INE", {"TipoProceso=Ordinario", "TipoComite=Ejecutivo Nacional"});
             job.section("INEEntidad1", {"ClaveEntidad=PUE", "Ambito=Local", "Contabilidad1=12345"});
         }},
        {"cce:ComercioExterior",
         [](JobFile& job) {
             // TotalUSD agrees with the goods below: two units at 25.00 make 50.00, and the second
             // item adds another 50.00.
             job.section("ComercioExterior",
                         {"TipoOperacion=2", "ClaveDePedimento=A1", "CertificadoOrigen=0", "Incoterm=FOB",
                          "Subdivision=0", "Observaciones=Entrega  en frontera", "TipoCambioUSD=18.50",
                          "TotalUSD=100.00", "EmisorCurp=PEAA050101MPLRNN09", "ReceptorNumRegIdTrib=123456789",
                          "DestinatarioNombre=Acme Inc.", "DestinatarioDomicilioCalle=Main St",
                          "DestinatarioDomicilioNumeroExterior=100", "DestinatarioDomicilioEstado=TX",
                          "DestinatarioDomicilioPais=USA", "DestinatarioDomicilioCodigoPostal=78040"});
             job.section("ComercioExteriorMercancias1",
                         {"NoIdentificacion=TAL-01", "FraccionArancelaria=01011001", "CantidadAduana=2",
                          "UnidadAduana=1", "ValorUnitarioAduana=25.00", "ValorDolares=50.00",
                          "DescripcionesEspecificasMarca=Truper", "DescripcionesEspecificasModelo=T18"});
             // Gives just two keys, so the customs details of the first item are shown to be
             // optional.
             job.section("ComercioExteriorMercancias2", {"NoIdentificacion=CLV-02", "ValorDolares=50.00"});
         }},
        {"nomina:Nomina", addPayroll},
        {"iedu:instEducativas",
         [](JobFile& job) {
             // This complement belongs to an invoice line, so its values are keys of Concepto1 and
             // there is no section of its own.
             job.set("Concepto1", "NombreAlumno", "Ana Pérez")
                 .set("Concepto1", "CURP", "PEAA050101MPLRNN09")
                 .set("Concepto1", "NivelEducativo", "Primaria")
                 .set("Concepto1", "AutRVOE", "1234")
                 .set("Concepto1", "RfcPago", "XAXX010101000");
         }},
        {"ventavehiculos:VentaVehiculos",
         [](JobFile& job) {
             // The first customs entry has no office name and the second has one, which covers the
             // optional VentaVehiculosAduana key.
             job.set("Concepto1", "ClaveVehicular", "0019401")
                 .set("Concepto1", "NIV", "3N1EB31S0AK123456")
                 .set("Concepto1", "VentaVehiculosAduanaNumero1", "10 47 3807 6000001")
                 .set("Concepto1", "VentaVehiculosAduanaFecha1", "2010-05-10")
                 .set("Concepto1", "VentaVehiculosAduanaNumero2", "10 47 3807 6000002")
                 .set("Concepto1", "VentaVehiculosAduanaFecha2", "2010-05-11")
                 .set("Concepto1", "VentaVehiculosAduana2", "Tijuana");
         }},
        {"aieps:acreditamientoIEPS", [](JobFile& job) { job.set("Concepto1", "TAR", "617"); }},
    };
    return complements;
}

// The sections of the complement written as `element`.
const std::function<void(JobFile&)>& sectionsOf(std::string_view element) {
    for (const CorpusJob& entry : writableComplements())
        if (element == entry.element) return entry.sections;
    // A misspelt element name in a test fails here at once; otherwise the job would run without
    // the sections and the test would check something else.
    throw std::invalid_argument(std::string(element));
}

class ComplementSectionsTest : public test::TempFolderTest {
protected:
    // Returns the code of RunJob, which is 0 for a written document and 2 for a refused key in
    // these tests. Details are read from library_.result() afterwards. Each call uses the same
    // job.ini, so a test can generate repeatedly in a loop.
    std::uint8_t generate(const JobFile& job) {
        job.save(file("job.ini"));
        return library_.RunJob(GenerationJob, file("job.ini").string(),
                               [](JobContext& context) { GenerateFromIniJob(context, test::kSatKeyPassword); });
    }
    // The single place the checks look at. A job must name this path as its XMLDestino, and loops
    // delete the file before each run so that an earlier result cannot be mistaken for the current
    // one.
    std::filesystem::path xmlPath() const { return file("cfdi.xml"); }

    // Generates, then checks what the SAT checks: the original string its
    // stylesheet computes, the document's schema and each complement's.
    std::unique_ptr<TCFD> generatedAndJudged(const JobFile& job) {
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void. The checks below therefore go on after a failure.
        EXPECT_EQ(generate(job), 0) << library_.result().LastErrorDetail;
        // Compares the text the library computed with the one the stylesheet derives from the file
        // on disk, so an error in either the chain or the written XML shows.
        EXPECT_EQ(library_.result().LastOriginalString, test::satOriginalString(xmlPath(), 3));
        write(file("documento.xsd"), documentSchema());
        const auto valid = test::run("xmllint --noout --schema " + test::quoted(file("documento.xsd")) + " " +
                                     test::quoted(xmlPath()));
        EXPECT_EQ(valid.exitCode, 0) << valid.output;
        // The file is read into a fresh object, so the tests inspect what was really saved and not
        // what the job held in memory.
        auto document = std::make_unique<TCFD>(KindCFDI32);
        EXPECT_TRUE(document->LoadFromFile(xmlPath()));
        return document;
    }

    // The destination is left empty here, so a caller has to set XMLDestino in Parametros before
    // it generates.
    static JobFile payrollJob() {
        JobFile job = test::smallInvoiceJob(std::filesystem::path());
        addPayroll(job);
        return job;
    }

    // GoogleTest builds a new fixture for each test, so a result carries over only between the
    // runs within one test.
    Library library_{LibrarySettings{}};
};

TEST_F(ComplementSectionsTest, ComplementsStandInTheirOwnOrderWhateverTheSectionsOrder) {
    JobFile job = payrollJob();
    job.set("Parametros", "XMLDestino", xmlPath().string());
    // Added after the payroll sections, so the order in the job file is the opposite of the one
    // expected in the document.
    job.section("INE", {"TipoProceso=Ordinario", "TipoComite=Ejecutivo Nacional"});
    job.section("INEEntidad1", {"ClaveEntidad=PUE", "Ambito=Local", "Contabilidad1=12345", "Contabilidad2=12346"});
    job.section("INEEntidad2", {"ClaveEntidad=TLA"});
    const auto document = generatedAndJudged(job);
    const auto complements = document->Comprobante().child("Complemento").childNodes();
    ASSERT_EQ(complements.size(), 2u);
    EXPECT_EQ(complements[0].nodeName(), "ine:INE");
    EXPECT_EQ(complements[1].nodeName(), "nomina:Nomina");
    const std::string& chain = library_.result().LastOriginalString;
    // The first text is the whole INE block: process, committee, first entity with its two
    // accounting numbers, then TLA, which has neither scope nor accounts and so adds a single
    // field. It must come before the start of the payroll block.
    EXPECT_LT(chain.find("|Ordinario|Ejecutivo Nacional|PUE|Local|12345|12346|TLA|"),
              chain.find("|1.1|B5510768108|120|"));
    // The double blank from addPayroll has become a single one in the original string.
    EXPECT_NE(chain.find("|Sueldo quincenal|"), std::string::npos);
    const std::string location = document->Comprobante().attribute("xsi:schemaLocation").value_or("");
    // The schema pairs follow the same order as the complement elements.
    EXPECT_LT(location.find("ine10.xsd"), location.find("nomina11.xsd"));
}

TEST_F(ComplementSectionsTest, EachConceptWithATariffGetsItsOwnCreditingComplement) {
    JobFile job = test::smallInvoiceJob(xmlPath());
    job.set("Concepto1", "TAR", "617");
    // A second line with its own tariff; ten litres at 15.00 give the amount of 150.00.
    job.section("Concepto2", {"Cantidad=10", "Unidad=litro", "Descripcion=Diesel", "ValorUnitario=15.00",
                              "Importe=150.00", "TAR=619"});
    const auto document = generatedAndJudged(job);
    const auto concepts = document->Comprobante().child("Conceptos").items().all();
    ASSERT_EQ(concepts.size(), 2u);
    for (const auto& [index, tariff] : {std::pair{0, "617"}, std::pair{1, "619"}}) {
        // A missing ComplementoConcepto makes value() throw, which fails the test at this point.
        const auto complements = concepts[index].findChild("ComplementoConcepto").value().childNodes();
        ASSERT_EQ(complements.size(), 1u);
        EXPECT_EQ(complements[0].nodeName(), "aieps:acreditamientoIEPS");
        EXPECT_EQ(complements[0].attribute("TAR"), tariff);
    }
    const std::string location = document->Comprobante().attribute("xsi:schemaLocation").value_or("");
    // The first and last occurrence coincide, so two complements declare their schema once. Both
    // would also be equal if the text were missing, which is why the next check is needed.
    EXPECT_EQ(location.find("AcreditamientoIEPS10.xsd"), location.rfind("AcreditamientoIEPS10.xsd"));
    EXPECT_NE(location.find("AcreditamientoIEPS10.xsd"), std::string::npos);
    // The complement's version and tariff follow directly after the fields of the concept they
    // belong to.
    EXPECT_NE(library_.result().LastOriginalString.find("|Diesel|15.00|150.00|1.0|619|"), std::string::npos);
}

TEST_F(ComplementSectionsTest, EachUsedVehicleSectionMakesAComplement) {
    JobFile job = test::smallInvoiceJob(xmlPath());
    // Both sections start out identical, so the customs data added below to the second one is the
    // only difference between them.
    for (const char* section : {"ComplementoVehiculoUsado1", "ComplementoVehiculoUsado2"})
        job.section(section, {"MontoAdquisicion=150000.00", "MontoEnajenacion=120000.00", "ClaveVehicular=0019401",
                              "Marca=Nissan", "Tipo=Tsuru", "Modelo=2010", "NIV=3N1EB31S0AK123456", "Valor=110000.00"});
    job.set("ComplementoVehiculoUsado2", "InformacionAduaneraNumero1", "10 47 3807 6000001")
        .set("ComplementoVehiculoUsado2", "InformacionAduaneraFecha1", "2010-05-10");
    const auto document = generatedAndJudged(job);
    const auto complements = document->Comprobante().child("Complemento").childNodes();
    ASSERT_EQ(complements.size(), 2u);
    EXPECT_EQ(complements[1].nodeName(), "vehiculousado:VehiculoUsado");
    // The office name was not given and leaves no empty field: the date is followed at once by the
    // two bars that close the original string.
    EXPECT_NE(library_.result().LastOriginalString.find(
                  "|1.0|150000.00|120000.00|0019401|Nissan|Tsuru|2010|3N1EB31S0AK123456|110000.00|10 47 3807 "
                  "6000001|2010-05-10||"),
              std::string::npos);
}

TEST_F(ComplementSectionsTest, LocalTaxesAndAPupilsTuition) {
    JobFile job = test::smallInvoiceJob(xmlPath());
    job.set("Concepto1", "NombreAlumno", "Ana  Pérez")
        .set("Concepto1", "CURP", "PEAA050101MPLRNN09")
        .set("Concepto1", "NivelEducativo", "Primaria")
        .set("Concepto1", "AutRVOE", "1234");
    job.section("ImpuestosLocales", {"TotalDeRetenciones=0.00", "TotalDeTraslados=2.00", "ImpuestoTrasladado1=ISH",
                                     "TasaTraslado1=2.00", "ImporteTraslado1=2.00"});
    const auto document = generatedAndJudged(job);
    const auto item = document->Comprobante().child("Conceptos").items().item(0);
    const auto tuition = item.findChild("ComplementoConcepto").value().childNodes().at(0);
    EXPECT_EQ(tuition.nodeName(), "iedu:instEducativas");
    // The RfcPago key is absent from the job, so the attribute is left out altogether and not
    // written empty.
    EXPECT_FALSE(tuition.hasAttribute("rfcPago"));
    const auto local = document->Comprobante().child("Complemento").childNodes().at(0);
    EXPECT_EQ(local.nodeName(), "implocal:ImpuestosLocales");
    // The total of retentions is given as 0.00, but no ImpuestoRetenido1 exists. It is the item
    // and not the total that brings the element into the document.
    EXPECT_FALSE(local.findChild("RetencionesLocales").has_value());
    EXPECT_EQ(local.findChild("TrasladosLocales").value().attribute("ImpLocTrasladado"), "ISH");
}

TEST_F(ComplementSectionsTest, ComplementKeysAreRequiredAndCheckedAsTheDocumentsKeys) {
    struct Refusal {
        const char* section;
        const char* key;
        const char* value;  // null: the key is left out
    };
    // One case for each way to fail: a required key left out, a date in another format, words
    // where an amount belongs, and a control character. Puesto does not occur in the payroll
    // sections, so a key that may be omitted is still checked when present.
    for (const Refusal& refusal :
         {Refusal{"ComplementoNomina", "NumEmpleado", nullptr}, Refusal{"ComplementoNomina", "FechaPago", "15/02/2017"},
          Refusal{"nomPercepciones1", "ImporteGravado", "cinco mil"},
          Refusal{"ComplementoNomina", "Puesto", "Vendedor\x02"}}) {
        SCOPED_TRACE(refusal.key);
        // Without this the check for a missing file could be upset by a file from an earlier run.
        std::filesystem::remove(xmlPath());
        JobFile job = payrollJob();
        job.set("Parametros", "XMLDestino", xmlPath().string());
        if (refusal.value) job.set(refusal.section, refusal.key, refusal.value);
        else job.remove(refusal.section, refusal.key);
        EXPECT_EQ(generate(job), 2);
        // For the first case the detail is CR LF, [ComplementoNomina], CR LF, then "NumEmpleado=
        // ?". The format is the same whether the key is missing or its value is malformed.
        EXPECT_EQ(library_.result().LastErrorDetail,
                  "\r\n[" + std::string(refusal.section) + "]\r\n" + refusal.key + "= ?");
        EXPECT_FALSE(std::filesystem::exists(xmlPath()));
    }
}

// One job per complement a job can write: the SAT's stylesheet gives the
// same original string and the complement's schema accepts the document.
TEST_F(ComplementSectionsTest, EveryWritableComplementIsJudgedByTheSat) {
    for (const CorpusJob& entry : writableComplements()) {
        SCOPED_TRACE(entry.element);
        std::filesystem::remove(xmlPath());
        // Each round starts from a new small invoice, so a complement is judged alone and cannot
        // lean on the sections of another.
        JobFile job = test::smallInvoiceJob(xmlPath());
        entry.sections(job);
        const auto document = generatedAndJudged(job);
        // The blank after the name makes this match the start tag of exactly this element, one
        // with attributes, and not a longer name that begins the same way.
        EXPECT_NE(document->Document().serialize().find(std::string("<") + entry.element + " "), std::string::npos);
    }
}

TEST_F(ComplementSectionsTest, ForeignTradeLeavesOutAnEmptyAddresseeAndReadsGoodsFromTheFirstSection) {
    JobFile job = test::smallInvoiceJob(xmlPath());
    // The three empty keys count as not given: the expected XML has no element for the issuer or
    // the addressee, while the recipient is still written.
    job.section("ComercioExterior", {"TipoOperacion=A", "ReceptorNumRegIdTrib=123456789",
                                     "EmisorCurp=", "DestinatarioNombre=", "DestinatarioDomicilioCalle="});
    // Numbering starts at 1, so a section 2 without a first is not read and no goods appear.
    job.section("ComercioExteriorMercancias2", {"NoIdentificacion=X"});
    const auto document = generatedAndJudged(job);
    EXPECT_EQ(document->Comprobante().child("Complemento").childNodes().at(0).xml(),
              R"(<cce:ComercioExterior xmlns:cce="http://www.sat.gob.mx/ComercioExterior" Version="1.0" )"
              R"(TipoOperacion="A"><cce:Receptor NumRegIdTrib="123456789"/></cce:ComercioExterior>)");
}

TEST_F(ComplementSectionsTest, NotariesAndLegendsReadOnlyTheNumberedSectionsThatFollowOn) {
    JobFile job = test::smallInvoiceJob(xmlPath());
    // Brings estates 1 and 2. With no third one, reading stops there and the section numbered 4
    // below is not reached.
    sectionsOf("notariospublicos:NotariosPublicos")(job);
    job.section("notariosDescInmuebles4",
                {"TipoInmueble=01", "Calle=Cuarta", "Municipio=Puebla", "Estado=21", "Pais=MEX", "CodigoPostal=72000"});
    // There is no section 1 of this kind, so no co-owning seller is read. The single seller from
    // the corpus therefore stays valid.
    job.section("notariosDatosEnajenantesCopSC2", {"Nombre=Sin primero"});
    job.section("ComplementoDonatarias", {"NoAutorizacion=1", "FechaAutorizacion=2016-05-10", "Leyenda=Propia"});
    // Also lacks its first section, so no legends complement arises and just two complements
    // remain: donations and notaries.
    job.section("ComplementoLeyendasFiscales2", {"TextoLeyenda=Sin la primera"});
    const auto document = generatedAndJudged(job);
    const auto complements = document->Comprobante().child("Complemento").childNodes();
    ASSERT_EQ(complements.size(), 2u);
    EXPECT_EQ(complements[0].xml(), R"(<donat:Donatarias xmlns:donat="http://www.sat.gob.mx/donat" version="1.1" )"
                                    R"(leyenda="Propia" noAutorizacion="1" fechaAutorizacion="2016-05-10"/>)");
    const std::string notaries = complements[1].xml();
    EXPECT_NE(notaries.find("Reforma"), std::string::npos);
    EXPECT_EQ(notaries.find("Cuarta"), std::string::npos);  // after the gap of a third estate
    EXPECT_EQ(notaries.find("DatosEnajenantesCopSC"), std::string::npos);
}

TEST_F(ComplementSectionsTest, NewComplementsRefuseMissingAndMistypedValues) {
    struct Refusal {
        const char* section;
        const char* key;
        std::vector<std::string> lines;
    };
    // Two cases leave a value out once its section or sibling key is present: a legend without its
    // text and a vehicle key without NIV. The other three give a date or an amount in a form that
    // cannot be read.
    const std::vector<Refusal> refusals = {
        {"ComplementoDonatarias", "FechaAutorizacion", {"NoAutorizacion=1", "FechaAutorizacion=10/05/2016"}},
        {"ComplementoLeyendasFiscales1", "TextoLeyenda", {"Norma=Artículo 1"}},
        {"Concepto1", "NIV", {"ClaveVehicular=0019401"}},
        {"notariosDatosOperacion", "MontoOperacion", {"MontoOperacion=un millón"}},
        {"ComercioExteriorMercancias1", "ValorDolares", {"ValorDolares=cincuenta"}},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.key);
        std::filesystem::remove(xmlPath());
        JobFile job = test::smallInvoiceJob(xmlPath());
        // Valid notary and foreign trade sections go in first, so the last two cases spoil a value
        // in a job where those complements are present.
        sectionsOf("notariospublicos:NotariosPublicos")(job);
        sectionsOf("cce:ComercioExterior")(job);
        job.section(refusal.section, refusal.lines);
        EXPECT_EQ(generate(job), 2);
        EXPECT_EQ(library_.result().LastErrorDetail,
                  "\r\n[" + std::string(refusal.section) + "]\r\n" + refusal.key + "= ?");
        EXPECT_FALSE(std::filesystem::exists(xmlPath()));
    }
}

// A job with every complement at once is valid; an attribute the schema
// requires, left empty or out, ends the job naming its section and key, and
// so does a list the schema wants with one item at least, named by its first.
TEST_F(ComplementSectionsTest, EveryAttributeTheSchemaRequiresIsARequiredKey) {
    JobFile valid = test::smallInvoiceJob(xmlPath());
    // The entries for tuition, vehicles and tariffs all write to Concepto1, so this one line
    // carries three complements at once.
    for (const CorpusJob& entry : writableComplements()) entry.sections(valid);
    // The returned document is not needed; the checks inside are. They show that the job is valid
    // as a whole, so a refusal below comes from the one change made to it.
    generatedAndJudged(valid);
    // Key removes the line, Value keeps the key with nothing after it, and Section empties the
    // whole section. The first two are expected to lead to the same error.
    enum class Gone { Key, Value, Section };
    // Each row names the section and key to spoil, and the same pair is then expected in the
    // error. In the last row the whole item is gone and the error names TipoPercepcion in the
    // section where the first item should be.
    const struct {
        const char* section;
        const char* key;
        Gone gone;
    } cases[] = {
        {"INE", "TipoProceso", Gone::Key},
        {"INEEntidad1", "ClaveEntidad", Gone::Value},
        {"INEEntidad1", "Contabilidad1", Gone::Value},
        {"ImpuestosLocales", "ImpuestoRetenido1", Gone::Key},
        {"ImpuestosLocales", "TasaTraslado1", Gone::Value},
        {"notariosDescInmuebles2", "TipoInmueble", Gone::Key},
        {"notariosDatosOperacion", "IVA", Gone::Value},
        {"notariosDatosNotario", "EntidadFederativa", Gone::Key},
        {"notariosDatosEnajenante", "CoproSocConyugalE", Gone::Key},
        {"notariosDatosUnEnajenante", "CURP", Gone::Value},
        {"notariosDatosAdquirientesCopSC2", "Porcentaje", Gone::Key},
        {"ComercioExterior", "TipoOperacion", Gone::Key},
        {"ComercioExterior", "ReceptorNumRegIdTrib", Gone::Value},
        {"ComercioExterior", "DestinatarioDomicilioPais", Gone::Key},
        {"ComercioExteriorMercancias2", "NoIdentificacion", Gone::Value},
        {"nomPercepciones1", "TipoPercepcion", Gone::Section},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key);
        std::filesystem::remove(xmlPath());
        // A copy, so that each case spoils one thing in an otherwise valid job and the changes do
        // not add up.
        JobFile job = valid;
        if (c.gone == Gone::Key) job.remove(c.section, c.key);
        else if (c.gone == Gone::Value) job.set(c.section, c.key, "");
        else job.clear(c.section);
        EXPECT_EQ(generate(job), 2);
        EXPECT_EQ(library_.result().LastErrorDetail, "\r\n[" + std::string(c.section) + "]\r\n" + c.key + "= ?");
        EXPECT_FALSE(std::filesystem::exists(xmlPath()));
    }
}

// Customs data, a property account and complements are a choice of the
// concept's schema, as one seller and co-owners are of the notaries': the
// second asked for is refused.
TEST_F(ComplementSectionsTest, ChoicesOfTheSchemaRefuseTheirSecondPart) {
    // Returns a function that adds the keys to Concepto1. The keys are captured by value because
    // the vector passed in is gone by the time the function runs.
    const auto concept1 = [](const std::vector<std::string>& keys) {
        return [keys](JobFile& job) { job.section("Concepto1", keys); };
    };
    // The section and second fields name the part expected to be refused. It is the later one of
    // the choice, so with customs data and Predial together the error names Predial.
    const struct {
        std::function<void(JobFile&)> change;
        const char* section;
        const char* second;
    } cases[] = {
        {concept1({"AduanaNumero=10 47 3807 6000001", "AduanaFecha=2016-05-10", "Predial=QRO-001-22"}), "Concepto1",
         "Predial"},
        {concept1({"AduanaNumero1=10 47 3807 6000001", "AduanaFecha1=2016-05-10", "NombreAlumno=Ana",
                   "CURP=PEAA050101MPLRNN09", "NivelEducativo=Primaria", "AutRVOE=1234"}),
         "Concepto1", "NombreAlumno"},
        {concept1({"Predial=QRO-001-22", "TAR=617"}), "Concepto1", "TAR"},
        {concept1({"Predial=QRO-001-22", "ClaveVehicular=0019401", "NIV=3N1EB31S0AK123456"}), "Concepto1",
         "ClaveVehicular"},
        {[](JobFile& job) {
             // The corpus already describes a single seller, so the co-owner added next is the
             // second part of that choice and its first key, Nombre, is reported.
             sectionsOf("notariospublicos:NotariosPublicos")(job);
             job.section("notariosDatosEnajenantesCopSC1", {"Nombre=Luis", "RFC=LULU050101AB1", "Porcentaje=50"});
         },
         "notariosDatosEnajenantesCopSC1", "Nombre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        std::filesystem::remove(xmlPath());
        // The small invoice uses none of these parts, so both halves of a conflict come from the
        // change applied next.
        JobFile job = test::smallInvoiceJob(xmlPath());
        c.change(job);
        EXPECT_EQ(generate(job), 2);
        EXPECT_EQ(library_.result().LastErrorDetail, "\r\n[" + std::string(c.section) + "]\r\n" + c.second + "= ?");
        // A refused choice must leave no document behind, just as a missing key does.
        EXPECT_FALSE(std::filesystem::exists(xmlPath()));
    }
}

}  // namespace
}  // namespace fiscora
