/*
 * Describes the payroll complement as constant data in three levels. The root holds the employee
 * and pay period attributes and points at four list elements, and each list element names one item
 * type. The descriptor points at the root, from which the other types are reached.
 */
#include "fiscal_library/complements/Nomina.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

const ElementType TXMLPercepcion{
    .className = "TXMLPercepcion",
    .attributes = {{"TipoPercepcion"}, {"Clave"}, {"Concepto"}, {"ImporteGravado"}, {"ImporteExento"}}};
// The totals are attributes of their own beside the items; nothing in this type ties them to the
// sum of the Percepcion amounts.
const ElementType TXMLPercepciones{.className = "TXMLPercepciones",
                                   .attributes = {{"TotalGravado"}, {"TotalExento"}},
                                   .children = {{"Percepcion", &TXMLPercepcion}},
                                   .itemTag = "Percepcion"};
// Differs from TXMLPercepcion only in its first attribute, TipoDeduccion, so a change to the
// shared four belongs in both types.
const ElementType TXMLDeduccion{
    .className = "TXMLDeduccion",
    .attributes = {{"TipoDeduccion"}, {"Clave"}, {"Concepto"}, {"ImporteGravado"}, {"ImporteExento"}}};
const ElementType TXMLDeducciones{.className = "TXMLDeducciones",
                                  .attributes = {{"TotalGravado"}, {"TotalExento"}},
                                  .children = {{"Deduccion", &TXMLDeduccion}},
                                  .itemTag = "Deduccion"};
const ElementType TXMLIncapacidad{.className = "TXMLIncapacidad",
                                  .attributes = {{"DiasIncapacidad"}, {"TipoIncapacidad"}, {"Descuento"}}};
// A pure wrapper: unlike the earnings and deductions lists, it has no totals.
const ElementType TXMLIncapacidades{
    .className = "TXMLIncapacidades", .children = {{"Incapacidad", &TXMLIncapacidad}}, .itemTag = "Incapacidad"};
// HorasExtra is an attribute here and also this element's own name in the parent's children; the
// two stand in separate tables and do not clash.
const ElementType TXMLHorasExtra{.className = "TXMLHorasExtra",
                                 .attributes = {{"Dias"}, {"TipoHoras"}, {"HorasExtra"}, {"ImportePagado"}}};
const ElementType TXMLHorasExtras{
    .className = "TXMLHorasExtras", .children = {{"HorasExtra", &TXMLHorasExtra}}, .itemTag = "HorasExtra"};
// No attribute names a value kind, so even days and amounts such as NumDiasPagados take the
// default. The four children are distinct wrappers, each with its own itemTag, so the root needs
// none.
const ElementType TXMLNomina{
    .className = "TXMLNomina",
    .attributes = {{"Version"},        {"RegistroPatronal"},      {"NumEmpleado"},      {"CURP"},
                   {"TipoRegimen"},    {"NumSeguridadSocial"},    {"FechaPago"},        {"FechaInicialPago"},
                   {"FechaFinalPago"}, {"NumDiasPagados"},        {"Departamento"},     {"CLABE"},
                   {"Banco"},          {"FechaInicioRelLaboral"}, {"Antiguedad"},       {"Puesto"},
                   {"TipoContrato"},   {"TipoJornada"},           {"PeriodicidadPago"}, {"SalarioBaseCotApor"},
                   {"RiesgoPuesto"},   {"SalarioDiarioIntegrado"}},
    .children = {{"Percepciones", &TXMLPercepciones},
                 {"Deducciones", &TXMLDeducciones},
                 {"Incapacidades", &TXMLIncapacidades},
                 {"HorasExtras", &TXMLHorasExtras}}};

// The version stands twice, as 1.1 and as the 11 in nomina11.xsd, which is itself given as a file
// name and in the schema path; change them together.
const ComplementType Nomina{"Nomina",  "nomina", sat::ns("/nomina"), &TXMLNomina,
                            "Version", "1.1",    "nomina11.xsd",     sat::schema("/cfd/nomina/nomina11.xsd")};

}  // namespace fiscora
