// The rules of the SAT's original-string stylesheets for the complements:
// per element its attributes in order, each required (a field even when
// absent) or optional (a field when present), then its child elements kind
// by kind, each in document order.
#include "fiscal_library/document/ComplementFields.h"

#include <optional>
#include <string_view>

#include "common/XmlDocument.h"
#include "fiscal_library/binding/Sat.h"

namespace fiscora {
namespace {

struct FieldRule {
    const char* attribute;
    bool required;
};

struct ElementRule {
    const char* name;
    std::vector<FieldRule> fields;
    std::vector<const ElementRule*> children;
};

struct ComplementRule {
    std::string namespaceURI;
    const ElementRule* root;
    const char* onlyVersion;  // the stylesheet's test of the root's version; null: any
};

constexpr bool R = true, O = false;

const ElementRule IneContabilidad{"Contabilidad", {{"IdContabilidad", R}}, {}};
const ElementRule IneEntidad{"Entidad", {{"ClaveEntidad", R}, {"Ambito", O}}, {&IneContabilidad}};
const ElementRule Ine{"INE", {{"Version", R}, {"TipoProceso", R}, {"TipoComite", O}, {"IdContabilidad", O}},
                      {&IneEntidad}};

const ElementRule Aieps{"acreditamientoIEPS", {{"Version", R}, {"TAR", R}}, {}};

const ElementRule UsedVehicleCustoms{"InformacionAduanera", {{"numero", R}, {"fecha", R}, {"aduana", O}}, {}};
const ElementRule UsedVehicle{"VehiculoUsado",
                              {{"Version", R}, {"montoAdquisicion", R}, {"montoEnajenacion", R},
                               {"claveVehicular", R}, {"marca", R}, {"tipo", R}, {"modelo", R}, {"numeroMotor", O},
                               {"numeroSerie", O}, {"NIV", O}, {"valor", R}},
                              {&UsedVehicleCustoms}};

const ElementRule Percepcion{"Percepcion",
                             {{"TipoPercepcion", R}, {"Clave", R}, {"Concepto", R}, {"ImporteGravado", R},
                              {"ImporteExento", R}},
                             {}};
const ElementRule Percepciones{"Percepciones", {{"TotalGravado", R}, {"TotalExento", R}}, {&Percepcion}};
const ElementRule Deduccion{"Deduccion",
                            {{"TipoDeduccion", R}, {"Clave", R}, {"Concepto", R}, {"ImporteGravado", R},
                             {"ImporteExento", R}},
                            {}};
const ElementRule Deducciones{"Deducciones", {{"TotalGravado", R}, {"TotalExento", R}}, {&Deduccion}};
const ElementRule Incapacidad{"Incapacidad", {{"DiasIncapacidad", R}, {"TipoIncapacidad", R}, {"Descuento", R}}, {}};
const ElementRule Incapacidades{"Incapacidades", {}, {&Incapacidad}};
const ElementRule HorasExtra{"HorasExtra", {{"Dias", R}, {"TipoHoras", R}, {"HorasExtra", R}, {"ImportePagado", R}},
                             {}};
const ElementRule HorasExtras{"HorasExtras", {}, {&HorasExtra}};
const ElementRule Nomina{"Nomina",
                         {{"Version", R},
                          {"RegistroPatronal", O},
                          {"NumEmpleado", R},
                          {"CURP", R},
                          {"TipoRegimen", R},
                          {"NumSeguridadSocial", O},
                          {"FechaPago", R},
                          {"FechaInicialPago", R},
                          {"FechaFinalPago", R},
                          {"NumDiasPagados", R},
                          {"Departamento", O},
                          {"CLABE", O},
                          {"Banco", O},
                          {"FechaInicioRelLaboral", O},
                          {"Antiguedad", O},
                          {"Puesto", O},
                          {"TipoContrato", O},
                          {"TipoJornada", O},
                          {"PeriodicidadPago", R},
                          {"SalarioBaseCotApor", O},
                          {"RiesgoPuesto", O},
                          {"SalarioDiarioIntegrado", O}},
                         {&Percepciones, &Deducciones, &Incapacidades, &HorasExtras}};

const ElementRule InstEducativas{"instEducativas",
                                 {{"version", R}, {"nombreAlumno", R}, {"CURP", R}, {"nivelEducativo", R},
                                  {"autRVOE", R}, {"rfcPago", O}},
                                 {}};

const ElementRule LocalWithheld{"RetencionesLocales", {{"ImpLocRetenido", R}, {"TasadeRetencion", R}, {"Importe", R}}, {}};
const ElementRule LocalTransferred{"TrasladosLocales",
                                   {{"ImpLocTrasladado", R}, {"TasadeTraslado", R}, {"Importe", R}},
                                   {}};
const ElementRule LocalTaxes{"ImpuestosLocales",
                             {{"version", R}, {"TotaldeRetenciones", R}, {"TotaldeTraslados", R}},
                             {&LocalWithheld, &LocalTransferred}};

const ElementRule RegistroFiscal{"CFDIRegistroFiscal", {{"Version", R}, {"Folio", R}}, {}};

const ComplementRule complements[] = {
    {sat::ns("/implocal"), &LocalTaxes, nullptr},
    {sat::ns("/iedu"), &InstEducativas, nullptr},
    {sat::ns("/ine"), &Ine, nullptr},
    {sat::ns("/acreditamiento"), &Aieps, nullptr},
    {sat::ns("/vehiculousado"), &UsedVehicle, nullptr},
    {sat::ns("/nomina"), &Nomina, "1.1"},
    {sat::ns("/registrofiscal"), &RegistroFiscal, nullptr},
};

bool is(const xmlNode* node, std::string_view name, const std::string& namespaceURI) {
    return node->type == XML_ELEMENT_NODE && morva::xml::text(node->name) == name && node->ns &&
           morva::xml::text(node->ns->href) == namespaceURI;
}

std::optional<std::string> attribute(const xmlNode* node, const char* name) {
    xmlAttr* found = xmlHasNsProp(const_cast<xmlNode*>(node), reinterpret_cast<const xmlChar*>(name), nullptr);
    if (!found) return std::nullopt;
    xmlChar* value = xmlNodeListGetString(node->doc, found->children, 1);
    std::string text = morva::xml::text(value);
    xmlFree(value);
    return text;
}

void append(std::vector<std::string>& fields, const xmlNode* node, const ElementRule& rule,
            const std::string& namespaceURI) {
    for (const FieldRule& field : rule.fields) {
        const auto value = attribute(node, field.attribute);
        if (value || field.required) fields.push_back(value.value_or(""));
    }
    for (const ElementRule* child : rule.children)
        for (const xmlNode* c = node->children; c; c = c->next)
            if (is(c, child->name, namespaceURI)) append(fields, c, *child, namespaceURI);
}

}  // namespace

std::vector<std::string> ComplementFields(const xmlNode* element) {
    std::vector<std::string> fields;
    for (const ComplementRule& complement : complements) {
        if (!is(element, complement.root->name, complement.namespaceURI)) continue;
        if (complement.onlyVersion && attribute(element, "Version") != complement.onlyVersion) continue;
        append(fields, element, *complement.root, complement.namespaceURI);
    }
    return fields;
}

}  // namespace fiscora
