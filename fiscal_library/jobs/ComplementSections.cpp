#include "fiscal_library/jobs/ComplementSections.h"

#include <utility>
#include <vector>

namespace fiscora {
namespace {

// One key of a section and the attribute it fills; values are checked
// against the lexical type of the complement's schema.
struct Key {
    std::string key;
    const char* attribute;
    bool required = false;
    Lexical type = Lexical::Text;
};

void fill(JobContext& job, const std::string& section, TXMLNode node, const std::vector<Key>& keys) {
    for (const Key& key : keys) node.set(key.attribute, job.ReadJobKey(section, key.key, key.required, key.type));
}

bool present(JobContext& job, const std::string& section) { return job.jobFile().sectionExists(section); }

std::string numbered(const std::string& name, int n) { return name + std::to_string(n); }

// The lines of local taxes, one per number while its amount key is present:
// keys `tax`N, `rate`N and `amount`N fill the line's three attributes.
void localTaxLines(JobContext& job, TXMLNode root, const char* list, const std::string& tax, const std::string& rate,
                   const std::string& amount, const char* taxAttribute, const char* rateAttribute) {
    const std::string s = "ImpuestosLocales";
    for (int n = 1; job.jobFile().hasKey(s, numbered(amount, n)); ++n)
        fill(job, s, root.list(list).Add(),
             {{numbered(tax, n), taxAttribute},
              {numbered(rate, n), rateAttribute, false, Lexical::Decimal},
              {numbered(amount, n), "Importe", false, Lexical::Decimal}});
}

void localTaxes(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando impuestos Locales");
    ComplementWrapper& taxes = document.ImpuestoLocal();
    taxes.Reset();
    fill(job, "ImpuestosLocales", taxes.Root(),
         {{"TotalDeRetenciones", "TotaldeRetenciones", true, Lexical::Decimal},
          {"TotalDeTraslados", "TotaldeTraslados", true, Lexical::Decimal}});
    localTaxLines(job, taxes.Root(), "RetencionesLocales", "ImpuestoRetenido", "TasaRetencion", "ImporteRetencion",
                  "ImpLocRetenido", "TasadeRetencion");
    localTaxLines(job, taxes.Root(), "TrasladosLocales", "ImpuestoTrasladado", "TasaTraslado", "ImporteTraslado",
                  "ImpLocTrasladado", "TasadeTraslado");
    document.AddImpuestosLocales();
}

void usedVehicles(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento Vehiculo Usado");
    for (int n = 1; present(job, numbered("ComplementoVehiculoUsado", n)); ++n) {
        const std::string s = numbered("ComplementoVehiculoUsado", n);
        ComplementWrapper& vehicle = document.VehiculoUsado();
        vehicle.Reset();
        fill(job, s, vehicle.Root(),
             {{"MontoAdquisicion", "montoAdquisicion", true, Lexical::Decimal},
              {"MontoEnajenacion", "montoEnajenacion", true, Lexical::Decimal},
              {"ClaveVehicular", "claveVehicular", true},
              {"Marca", "marca", true},
              {"Tipo", "tipo", true},
              {"Modelo", "modelo", true},
              {"NumeroMotor", "numeroMotor"},
              {"NumeroSerie", "numeroSerie"},
              {"NIV", "NIV"},
              {"Valor", "valor", true, Lexical::Decimal}});
        for (int m = 1; job.jobFile().hasKey(s, numbered("InformacionAduaneraNumero", m)); ++m) {
            const std::string number = std::to_string(m);
            fill(job, s, vehicle.Root().items().Add(),
                 {{"InformacionAduaneraNumero" + number, "numero", true},
                  {"InformacionAduaneraFecha" + number, "fecha", true, Lexical::Date},
                  {"InformacionAduaneraAduana" + number, "aduana"}});
        }
        document.AddVehiculoUsado();
    }
}

void donees(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento Donatarias");
    ComplementWrapper& donees = document.Donatarias();
    donees.Reset();
    // Without a legend of its own the complement keeps the standard one.
    fill(job, "ComplementoDonatarias", donees.Root(),
         {{"NoAutorizacion", "noAutorizacion", true},
          {"FechaAutorizacion", "fechaAutorizacion", true, Lexical::Date},
          {"Leyenda", "leyenda"}});
    document.AddDonatarias();
}

void taxLegends(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento Leyendas Fiscales ");
    ComplementWrapper& legends = document.LeyendasFiscales();
    legends.Reset();
    for (int n = 1; present(job, numbered("ComplementoLeyendasFiscales", n)); ++n) {
        const std::string s = numbered("ComplementoLeyendasFiscales", n);
        TXMLNode legend = legends.Root().items().Add();
        // As the SAT's schema wants it: no provision or rule means no
        // attribute, not an empty one.
        for (const auto& [key, attribute] : {std::pair{"DisposicionFiscal", "disposicionFiscal"},
                                             std::pair{"Norma", "norma"}})
            if (const std::string value = job.ReadJobKey(s, key, false); !value.empty()) legend.set(attribute, value);
        fill(job, s, legend, {{"TextoLeyenda", "textoLeyenda", true}});
    }
    document.AddLeyendasFiscales();
}

// A party of the deed (seller or buyer): its co-ownership flag, the single
// person when that section is there, and the co-owners of the numbered sections.
void deedParty(JobContext& job, TXMLNode party, const std::string& side, const char* single, const char* owners) {
    const std::string s = "notariosDatos" + side;
    fill(job, s, party, {{"CoproSocConyugalE", "CoproSocConyugalE"}});
    const std::vector<Key> person = {{"Nombre", "Nombre"}, {"ApellidoPaterno", "ApellidoPaterno"},
                                     {"ApellidoMaterno", "ApellidoMaterno"}, {"RFC", "RFC"}, {"CURP", "CURP"}};
    if (present(job, "notariosDatosUn" + side)) fill(job, "notariosDatosUn" + side, party.child(single), person);
    std::vector<Key> coOwner = person;
    coOwner.push_back({"Porcentaje", "Porcentaje", false, Lexical::Decimal});
    const std::string section = std::string("notarios") + owners;
    for (int n = 1; present(job, numbered(section, n)); ++n)
        fill(job, numbered(section, n), party.child(owners).items().Add(), coOwner);
}

void notaries(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento Notarios Publicos");
    ComplementWrapper& notaries = document.Notarios();
    notaries.Reset();
    TXMLNode root = notaries.Root();
    TXMLNode estates = root.list("DescInmuebles").Add();
    for (int n = 1; present(job, numbered("notariosDescInmuebles", n)); ++n)
        fill(job, numbered("notariosDescInmuebles", n), estates.items().Add(),
             {{"TipoInmueble", "TipoInmueble"}, {"Calle", "Calle"}, {"NoExterior", "NoExterior"},
              {"NoInterior", "NoInterior"}, {"Colonia", "Colonia"}, {"Localidad", "Localidad"},
              {"Referencia", "Referencia"}, {"Municipio", "Municipio"}, {"Estado", "Estado"}, {"Pais", "Pais"},
              {"CodigoPostal", "CodigoPostal"}});
    fill(job, "notariosDatosOperacion", root.child("DatosOperacion"),
         {{"NumInstrumentoNotarial", "NumInstrumentoNotarial", false, Lexical::Int},
          {"FechaInstNotarial", "FechaInstNotarial", false, Lexical::Date},
          {"MontoOperacion", "MontoOperacion", false, Lexical::Decimal},
          {"Subtotal", "Subtotal", false, Lexical::Decimal},
          {"IVA", "IVA", false, Lexical::Decimal}});
    fill(job, "notariosDatosNotario", root.child("DatosNotario"),
         {{"CURP", "CURP"}, {"NumNotaria", "NumNotaria", false, Lexical::Int},
          {"EntidadFederativa", "EntidadFederativa"}, {"Adscripcion", "Adscripcion"}});
    deedParty(job, root.child("DatosEnajenante"), "Enajenante", "DatosUnEnajenante", "DatosEnajenantesCopSC");
    deedParty(job, root.child("DatosAdquiriente"), "Adquiriente", "DatosUnAdquiriente", "DatosAdquirientesCopSC");
    document.AddNotariosPublicos();
}

void electoral(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento INE");
    ComplementWrapper& ine = document.INE();
    ine.Reset();
    fill(job, "INE", ine.Root(),
         {{"TipoProceso", "TipoProceso"}, {"TipoComite", "TipoComite"},
          {"IdContabilidad", "IdContabilidad", false, Lexical::Int}});
    for (int n = 1; present(job, numbered("INEEntidad", n)); ++n) {
        const std::string s = numbered("INEEntidad", n);
        TXMLNode entity = ine.Root().items().Add();
        fill(job, s, entity, {{"ClaveEntidad", "ClaveEntidad"}, {"Ambito", "Ambito"}});
        for (int m = 1; job.jobFile().hasKey(s, numbered("Contabilidad", m)); ++m)
            entity.items().Add().set("IdContabilidad", job.ReadJobKey(s, numbered("Contabilidad", m), false, Lexical::Int));
    }
    document.AddINE();
}

void foreignTrade(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento de Comercio Exterior");
    ComplementWrapper& trade = document.ComercioExterior();
    trade.Reset();
    TXMLNode root = trade.Root();
    const std::string s = "ComercioExterior";
    fill(job, s, root,
         {{"TipoOperacion", "TipoOperacion"},
          {"ClaveDePedimento", "ClaveDePedimento"},
          {"CertificadoOrigen", "CertificadoOrigen", false, Lexical::Int},
          {"NumCertificadoOrigen", "NumCertificadoOrigen"},
          {"NumeroExportadorConfiable", "NumeroExportadorConfiable"},
          {"Incoterm", "Incoterm"},
          {"Subdivision", "Subdivision", false, Lexical::Int},
          {"Observaciones", "Observaciones"},
          {"TipoCambioUSD", "TipoCambioUSD", false, Lexical::Decimal},
          {"TotalUSD", "TotalUSD", false, Lexical::Decimal}});
    // The issuer's element only with its CURP; the receiver's and the
    // addressee's with its address always.
    if (const std::string curp = job.ReadJobKey(s, "EmisorCurp", false); !curp.empty())
        root.child("Emisor").set("Curp", curp);
    fill(job, s, root.child("Receptor"), {{"ReceptorCurp", "Curp"}, {"ReceptorNumRegIdTrib", "NumRegIdTrib"}});
    TXMLNode addressee = root.child("Destinatario");
    fill(job, s, addressee,
         {{"DestinatarioNumRegIdTrib", "NumRegIdTrib"}, {"DestinatarioRfc", "Rfc"}, {"DestinatarioCurp", "Curp"},
          {"DestinatarioNombre", "Nombre"}});
    std::vector<Key> address;
    for (const char* attribute : {"Calle", "NumeroExterior", "NumeroInterior", "Colonia", "Localidad", "Referencia",
                                  "Municipio", "Estado", "Pais", "CodigoPostal"})
        address.push_back({std::string("DestinatarioDomicilio") + attribute, attribute});
    fill(job, s, addressee.child("Domicilio"), address);
    for (int n = 1; present(job, numbered("ComercioExteriorMercancias", n)); ++n) {
        const std::string goods = numbered("ComercioExteriorMercancias", n);
        TXMLNode item = root.child("Mercancias").items().Add();
        fill(job, goods, item,
             {{"NoIdentificacion", "NoIdentificacion"},
              {"FraccionArancelaria", "FraccionArancelaria"},
              {"CantidadAduana", "CantidadAduana", false, Lexical::Decimal},
              {"UnidadAduana", "UnidadAduana"},
              {"ValorUnitarioAduana", "ValorUnitarioAduana", false, Lexical::Decimal},
              {"ValorDolares", "ValorDolares", false, Lexical::Decimal}});
        if (!job.ReadJobKey(goods, "DescripcionesEspecificasMarca", false).empty())
            fill(job, goods, item.items().Add(),
                 {{"DescripcionesEspecificasMarca", "Marca"},
                  {"DescripcionesEspecificasModelo", "Modelo"},
                  {"DescripcionesEspecificasSubModelo", "SubModelo"},
                  {"DescripcionesEspecificasNumeroSerie", "NumeroSerie"}});
    }
    document.AddComercioExterior();
}

// A list of the payroll (earnings, deductions, leaves, overtime) from
// numbered sections: the series ends at the first number missing.
void payrollItems(JobContext& job, TXMLNode list, const std::string& section, const std::vector<Key>& keys) {
    for (int n = 1; present(job, numbered(section, n)); ++n) fill(job, numbered(section, n), list.items().Add(), keys);
}

void payroll(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento Nomina");
    ComplementWrapper& nomina = document.Nomina();
    nomina.Reset();
    TXMLNode root = nomina.Root();
    fill(job, "ComplementoNomina", root,
         {{"RegistroPatronal", "RegistroPatronal"},
          {"NumEmpleado", "NumEmpleado", true},
          {"CURP", "CURP", true},
          {"TipoRegimen", "TipoRegimen", true, Lexical::Int},
          {"NumSeguridadSocial", "NumSeguridadSocial"},
          {"FechaPago", "FechaPago", true, Lexical::Date},
          {"FechaInicialPago", "FechaInicialPago", true, Lexical::Date},
          {"FechaFinalPago", "FechaFinalPago", true, Lexical::Date},
          {"NumDiasPagados", "NumDiasPagados", true, Lexical::Decimal},
          {"Departamento", "Departamento"},
          {"CLABE", "CLABE", false, Lexical::Integer},
          {"Banco", "Banco", false, Lexical::Int},
          {"FechaInicioRelLaboral", "FechaInicioRelLaboral", false, Lexical::Date},
          {"Antiguedad", "Antiguedad", false, Lexical::Int},
          {"Puesto", "Puesto"},
          {"TipoContrato", "TipoContrato"},
          {"TipoJornada", "TipoJornada"},
          {"PeriodicidadPago", "PeriodicidadPago", true},
          {"SalarioBaseCotApor", "SalarioBaseCotApor", false, Lexical::Decimal},
          {"RiesgoPuesto", "RiesgoPuesto", false, Lexical::Int},
          {"SalarioDiarioIntegrado", "SalarioDiarioIntegrado", false, Lexical::Decimal}});
    const std::vector<Key> totals = {{"TotalGravado", "TotalGravado", true, Lexical::Decimal},
                                     {"TotalExento", "TotalExento", true, Lexical::Decimal}};
    const auto lines = [](const char* kind) {
        return std::vector<Key>{{kind, kind, true, Lexical::Int},
                                {"Clave", "Clave", true},
                                {"Concepto", "Concepto", true},
                                {"ImporteGravado", "ImporteGravado", true, Lexical::Decimal},
                                {"ImporteExento", "ImporteExento", true, Lexical::Decimal}};
    };
    if (present(job, "nomPercepciones")) {
        fill(job, "nomPercepciones", root.child("Percepciones"), totals);
        payrollItems(job, root.child("Percepciones"), "nomPercepciones", lines("TipoPercepcion"));
    }
    if (present(job, "nomDeducciones")) {
        fill(job, "nomDeducciones", root.child("Deducciones"), totals);
        payrollItems(job, root.child("Deducciones"), "nomDeducciones", lines("TipoDeduccion"));
    }
    if (present(job, "nomIncapacidad1"))
        payrollItems(job, root.child("Incapacidades"), "nomIncapacidad",
                     {{"DiasIncapacidad", "DiasIncapacidad", true, Lexical::Decimal},
                      {"TipoIncapacidad", "TipoIncapacidad", true, Lexical::Int},
                      {"Descuento", "Descuento", true, Lexical::Decimal}});
    if (present(job, "nomHorasExtra1"))
        payrollItems(job, root.child("HorasExtras"), "nomHorasExtra",
                     {{"Dias", "Dias", true, Lexical::Int},
                      {"TipoHoras", "TipoHoras", true},
                      {"HorasExtra", "HorasExtra", true, Lexical::Int},
                      {"ImportePagado", "ImportePagado", true, Lexical::Decimal}});
    document.AddNomina();
}

}  // namespace

void FillConceptComplements(JobContext& job, TCFD& document, TXMLNode item, const std::string& section) {
    if (!job.ReadJobKey(section, "NombreAlumno", false).empty()) {
        ComplementWrapper& school = document.Iedu();
        school.Reset();
        school.Root().set("version", "1.0");
        fill(job, section, school.Root(),
             {{"NombreAlumno", "nombreAlumno", true}, {"CURP", "CURP", true}, {"NivelEducativo", "nivelEducativo", true},
              {"AutRVOE", "autRVOE", true}});
        // As the SAT reads it: no payer's tax id means no attribute, not an empty one.
        if (const std::string payer = job.ReadJobKey(section, "RfcPago", false); !payer.empty())
            school.Root().set("rfcPago", payer);
        document.AddConceptComplement(item, school);
    }
    if (!job.ReadJobKey(section, "ClaveVehicular", false).empty()) {
        ComplementWrapper& vehicle = document.VentaVehiculos();
        vehicle.Reset();
        fill(job, section, vehicle.Root(), {{"ClaveVehicular", "ClaveVehicular", true}, {"NIV", "Niv", true}});
        for (int n = 1; job.jobFile().hasKey(section, numbered("VentaVehiculosAduanaNumero", n)); ++n)
            fill(job, section, vehicle.Root().list("InformacionAduanera").Add(),
                 {{numbered("VentaVehiculosAduanaNumero", n), "numero", true},
                  {numbered("VentaVehiculosAduanaFecha", n), "fecha", true, Lexical::Date},
                  {numbered("VentaVehiculosAduana", n), "aduana"}});
        document.AddConceptComplement(item, vehicle);
    }
    if (!job.ReadJobKey(section, "TAR", false).empty()) {
        ComplementWrapper& crediting = document.AcreditamientoIEPS();
        crediting.Reset();
        crediting.Root().set("Version", "1.0");
        crediting.Root().set("TAR", job.ReadJobKey(section, "TAR", true));
        document.AddConceptComplement(item, crediting);
    }
}

// In the order they stand in Complemento, whatever the order of the sections.
void FillDocumentComplements(JobContext& job, TCFD& document) {
    if (present(job, "ImpuestosLocales")) localTaxes(job, document);
    if (present(job, "ComplementoDonatarias")) donees(job, document);
    if (present(job, "ComplementoLeyendasFiscales1")) taxLegends(job, document);
    if (present(job, "ComplementoVehiculoUsado1")) usedVehicles(job, document);
    if (present(job, "notariosDescInmuebles1")) notaries(job, document);
    if (present(job, "INE")) electoral(job, document);
    if (present(job, "ComercioExterior")) foreignTrade(job, document);
    if (present(job, "ComplementoNomina")) payroll(job, document);
}

}  // namespace fiscora
