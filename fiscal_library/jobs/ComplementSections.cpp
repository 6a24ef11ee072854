/*
 * Turns sections of the job file into invoice complements, at two levels: on a single concept and
 * on the document as a whole. The functions share one pattern: take a wrapper from the document,
 * reset it, copy keys into attributes, then hand it over with an Add call, which therefore comes
 * after the filling. Repeated data comes from sections or keys numbered from 1, and a series ends
 * at its first gap. In a key entry the first two texts are the job key and the attribute, followed
 * by whether it is required and its lexical type.
 */
#include "fiscal_library/jobs/ComplementSections.h"

#include <utility>
#include <vector>

#include "fiscal_library/jobs/SectionKeys.h"

namespace fiscora {
namespace {

// The lines of local taxes, one per number while its amount key is present:
// keys `tax`N, `rate`N and `amount`N fill the line's three attributes, all
// three required by the schema.
void localTaxLines(JobContext& job, TXMLNode root, const char* list, const std::string& tax, const std::string& rate,
                   const std::string& amount, const char* taxAttribute, const char* rateAttribute) {
    // Both kinds of local tax live in this one section and differ just in their key names, which
    // is why the names come in as arguments.
    const std::string s = "ImpuestosLocales";
    // The amount key alone decides how long the series is: with ImporteRetencion1 and
    // ImporteRetencion3 but no number 2, one line is written and number 3 is not looked at.
    for (int n = 1; job.jobFile().hasKey(s, numbered(amount, n)); ++n)
        fill(job, s, root.list(list).Add(),
             {{numbered(tax, n), taxAttribute, true},
              {numbered(rate, n), rateAttribute, true, Lexical::Decimal},
              {numbered(amount, n), "Importe", true, Lexical::Decimal}});
}

void localTaxes(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando impuestos Locales");
    ComplementWrapper& taxes = document.ImpuestoLocal();
    taxes.Reset();
    // Both totals are copied from the job and not summed from the lines below, so the caller has
    // to keep them in agreement.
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
    // Each numbered section becomes a complement of its own: the wrapper is reset, filled and
    // added once per round. Without the reset, values of one vehicle could carry over into the
    // next, for instance a NumeroMotor that the second section leaves out.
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
        // Customs entries are numbered keys inside the vehicle's section, not sections of their
        // own. The number key drives the loop and the date must then be there too, while the
        // customs office may be missing.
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
    // Unlike the used vehicles, all legends become items of one complement, so the reset stands
    // before the loop and the Add call after it. The caller has already seen section 1, so at
    // least one legend is written.
    for (int n = 1; present(job, numbered("ComplementoLeyendasFiscales", n)); ++n) {
        const std::string s = numbered("ComplementoLeyendasFiscales", n);
        TXMLNode legend = legends.Root().items().Add();
        // As the SAT's schema wants it: no provision or rule means no
        // attribute, not an empty one.
        for (const auto& [key, attribute] :
             {std::pair{"DisposicionFiscal", "disposicionFiscal"}, std::pair{"Norma", "norma"}})
            if (const std::string value = job.ReadJobKey(s, key, false); !value.empty()) legend.set(attribute, value);
        fill(job, s, legend, {{"TextoLeyenda", "textoLeyenda", true}});
    }
    document.AddLeyendasFiscales();
}

void electoral(JobContext& job, TCFD& document) {
    job.WriteProcessLog("Insertando Complemento INE");
    ComplementWrapper& ine = document.INE();
    ine.Reset();
    // An accounting id can stand in two places: one on the complement itself, from section INE,
    // and several below an entity, from its numbered keys.
    fill(job, "INE", ine.Root(),
         {{"TipoProceso", "TipoProceso", true},
          {"TipoComite", "TipoComite"},
          {"IdContabilidad", "IdContabilidad", false, Lexical::Int}});
    for (int n = 1; present(job, numbered("INEEntidad", n)); ++n) {
        const std::string s = numbered("INEEntidad", n);
        TXMLNode entity = ine.Root().items().Add();
        fill(job, s, entity, {{"ClaveEntidad", "ClaveEntidad", true}, {"Ambito", "Ambito"}});
        // Two levels of numbering meet here: section INEEntidad2 with Contabilidad1 and
        // Contabilidad2 gives the second entity two child items. An entity without such keys
        // simply has none.
        for (int m = 1; job.jobFile().hasKey(s, numbered("Contabilidad", m)); ++m)
            entity.items().Add().set("IdContabilidad",
                                     job.ReadJobKey(s, numbered("Contabilidad", m), true, Lexical::Int));
    }
    document.AddINE();
}

// A list of the payroll (earnings, deductions, leaves, overtime) from
// numbered sections: the series ends at the first number missing. The schema
// wants each list with at least one item.
void payrollItems(JobContext& job, TXMLNode list, const std::string& section, const std::vector<Key>& keys) {
    // Refuses a list whose header section is there but whose first item is not: nomPercepciones
    // without nomPercepciones1 is reported as the missing key TipoPercepcion, the first of `keys`.
    // `keys` must therefore not be empty, and its first entry should be the one worth naming in
    // the error.
    if (!present(job, numbered(section, 1))) job.RefuseJobKey(numbered(section, 1), keys.front().key);
    for (int n = 1; present(job, numbered(section, n)); ++n) fill(job, numbered(section, n), list.items().Add(), keys);
}

// Fills the payroll complement from one main section for the employee and the period, then from up
// to four optional lists. The wrapper is added at the very end, when the lists hang below its
// root.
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
    // Earnings and deductions have the same two totals, which go on the list element itself and
    // are taken from its section without a number; the items come from the numbered ones.
    const std::vector<Key> totals = {{"TotalGravado", "TotalGravado", true, Lexical::Decimal},
                                     {"TotalExento", "TotalExento", true, Lexical::Decimal}};
    // Items of the two lists differ in one key alone: `kind` is both the job key and the
    // attribute, TipoPercepcion or TipoDeduccion. It stands first because payrollItems names the
    // first key when it refuses a list.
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
    // Leaves and overtime have no totals and so no section without a number; the first numbered
    // section decides whether the list exists. The refusal in payrollItems therefore does not come
    // into play for these two.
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

// Adds up to three complements to one concept, each switched on by a key in the concept's own
// section. The tests are independent of one another, so a concept that carries keys of several
// gets several. `otherChosen` comes from the caller and tells that the concept already holds
// content that rules a complement out.
void FillConceptComplements(JobContext& job, TCFD& document, TXMLNode item, const std::string& section,
                            bool otherChosen) {
    // Whether the test key asks for its complement, which the concept may
    // hold only when it holds neither customs data nor a property account.
    const auto asked = [&](const char* key) {
        // An empty value counts like a missing key, so a job file may list the key without asking
        // for the complement. This test comes before the refusal, so `otherChosen` does no harm to
        // a concept that asks for nothing.
        if (job.ReadJobKey(section, key, false).empty()) return false;
        if (otherChosen) job.RefuseJobKey(section, key);
        return true;
    };
    // The name is both the switch and a value: once it is filled in, the other three keys of the
    // school complement become required.
    if (asked("NombreAlumno")) {
        ComplementWrapper& school = document.Iedu();
        school.Reset();
        school.Root().set("version", "1.0");
        fill(job, section, school.Root(),
             {{"NombreAlumno", "nombreAlumno", true},
              {"CURP", "CURP", true},
              {"NivelEducativo", "nivelEducativo", true},
              {"AutRVOE", "autRVOE", true}});
        // As the SAT reads it: no payer's tax id means no attribute, not an empty one.
        if (const std::string payer = job.ReadJobKey(section, "RfcPago", false); !payer.empty())
            school.Root().set("rfcPago", payer);
        // The item is passed along because this complement belongs to the concept, while the ones
        // filled by FillDocumentComplements go to the document.
        document.AddConceptComplement(item, school);
    }
    // This key name also occurs in the ComplementoVehiculoUsado sections, but here it is read from
    // the concept's section and leads to a different complement.
    if (asked("ClaveVehicular")) {
        ComplementWrapper& vehicle = document.VentaVehiculos();
        vehicle.Reset();
        fill(job, section, vehicle.Root(), {{"ClaveVehicular", "ClaveVehicular", true}, {"NIV", "Niv", true}});
        // Here the customs entries go into a named list, and the loop runs on the number key:
        // VentaVehiculosAduanaNumero1 needs VentaVehiculosAduanaFecha1 beside it, while
        // VentaVehiculosAduana1 may be left out.
        for (int n = 1; job.jobFile().hasKey(section, numbered("VentaVehiculosAduanaNumero", n)); ++n)
            fill(job, section, vehicle.Root().list("InformacionAduanera").Add(),
                 {{numbered("VentaVehiculosAduanaNumero", n), "numero", true},
                  {numbered("VentaVehiculosAduanaFecha", n), "fecha", true, Lexical::Date},
                  {numbered("VentaVehiculosAduana", n), "aduana"}});
        document.AddConceptComplement(item, vehicle);
    }
    if (asked("TAR")) {
        ComplementWrapper& crediting = document.AcreditamientoIEPS();
        crediting.Reset();
        crediting.Root().set("Version", "1.0");
        crediting.Root().set("TAR", job.ReadJobKey(section, "TAR", true));
        document.AddConceptComplement(item, crediting);
    }
}

// In the order they stand in Complemento, whatever the order of the sections.
void FillDocumentComplements(JobContext& job, TCFD& document) {
    // Each test looks for the section its filler reads first, so an absent complement leaves no
    // empty element behind. For numbered series that is number 1: a file that starts at
    // ComplementoLeyendasFiscales2 gets no legends. Moving one of these lines changes the order of
    // the complements in the document.
    if (present(job, "ImpuestosLocales")) localTaxes(job, document);
    if (present(job, "ComplementoDonatarias")) donees(job, document);
    if (present(job, "ComplementoLeyendasFiscales1")) taxLegends(job, document);
    if (present(job, "ComplementoVehiculoUsado1")) usedVehicles(job, document);
    if (present(job, "notariosDescInmuebles1")) FillNotaries(job, document);
    if (present(job, "INE")) electoral(job, document);
    if (present(job, "ComercioExterior")) FillForeignTrade(job, document);
    if (present(job, "ComplementoNomina")) payroll(job, document);
}

}  // namespace fiscora
