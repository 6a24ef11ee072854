// The rules of the SAT's original-string stylesheets for the complements:
// per element its attributes in order, each required (a field even when
// absent) or optional (a field when present), then its child elements kind
// by kind, each in document order. Each version's stylesheet includes its
// own set of complement stylesheets.
#include "fiscal_library/document/ComplementFields.h"

#include <initializer_list>
#include <optional>
#include <string_view>

#include "common/XmlDocument.h"
#include "fiscal_library/binding/Sat.h"

namespace fiscora {
namespace {

// An absent required attribute still yields an empty field, so later fields keep their place; an
// absent optional one yields nothing and the later fields move up.
struct FieldRule {
    const char* attribute;
    bool required;
    // A mismatch drops the field even when it is marked required.
    const char* whenVersion = nullptr;  // a field only when the element's `version` is this
};

// One node of a rule tree. The children are plain pointers to other rules, so those must be
// defined earlier and live as long as the program; the namespace-scope constants below meet both
// needs.
struct ElementRule {
    const char* name;
    std::vector<FieldRule> fields;
    std::vector<const ElementRule*> children;
    bool anyDepth = false;  // as a child: every descendant of its name, not only children
};

// The version kinds (bits 0 to 3) whose stylesheet includes a complement's.
enum : unsigned { K20 = 1, K22 = 2, K30 = 4, K32 = 8, AllKinds = K20 | K22 | K30 | K32 };

// Ties a rule tree to a namespace and to the version kinds it serves. One namespace may have
// several entries, provided their kinds do not overlap; otherwise an element would be written
// twice.
struct ComplementRule {
    std::string namespaceURI;
    const ElementRule* root;
    unsigned kinds;
    // Compared with the capitalized `Version` of the complement's root, whereas a field's
    // whenVersion is compared with the lowercase `version` of its own element.
    const char* onlyVersion = nullptr;  // the stylesheet's test of the root's Version; null: any
};

// Short names for the required flag, so that the tables read as attribute and letter.
constexpr bool R = true, O = false;

const ElementRule IneContabilidad{"Contabilidad", {{"IdContabilidad", R}}, {}};
// An Entidad with ClaveEntidad "X", no Ambito and two Contabilidad children "1" and "2" gives the
// fields X, 1, 2.
const ElementRule IneEntidad{"Entidad", {{"ClaveEntidad", R}, {"Ambito", O}}, {&IneContabilidad}};
const ElementRule Ine{
    "INE", {{"Version", R}, {"TipoProceso", R}, {"TipoComite", O}, {"IdContabilidad", O}}, {&IneEntidad}};

const ElementRule Aieps{"acreditamientoIEPS", {{"Version", R}, {"TAR", R}}, {}};

const ElementRule UsedVehicleCustoms{"InformacionAduanera", {{"numero", R}, {"fecha", R}, {"aduana", O}}, {}};
// The order of the rows is the order of the output, so they must not be sorted or regrouped: valor
// comes last, after the three optional fields.
const ElementRule UsedVehicle{"VehiculoUsado",
                              {{"Version", R},
                               {"montoAdquisicion", R},
                               {"montoEnajenacion", R},
                               {"claveVehicular", R},
                               {"marca", R},
                               {"tipo", R},
                               {"modelo", R},
                               {"numeroMotor", O},
                               {"numeroSerie", O},
                               {"NIV", O},
                               {"valor", R}},
                              {&UsedVehicleCustoms}};

// Every customs entry of the vehicle, those of its parts included.
const ElementRule VehicleSalesCustoms{"InformacionAduanera", {{"numero", R}, {"fecha", R}, {"aduana", O}}, {}, true};
const ElementRule VehicleSales10{"VentaVehiculos", {{"version", R}, {"ClaveVehicular", R}}, {&VehicleSalesCustoms}};
// Niv counts only when the element says version "1.1". With version "1.0" this rule gives the same
// fields as the one above; with "1.1" a missing Niv gives an empty field.
const ElementRule VehicleSales11{
    "VentaVehiculos", {{"version", R}, {"ClaveVehicular", R}, {"Niv", R, "1.1"}}, {&VehicleSalesCustoms}};

const ElementRule Percepcion{
    "Percepcion",
    {{"TipoPercepcion", R}, {"Clave", R}, {"Concepto", R}, {"ImporteGravado", R}, {"ImporteExento", R}},
    {}};
// The two totals come first, then the five fields of each Percepcion in turn.
const ElementRule Percepciones{"Percepciones", {{"TotalGravado", R}, {"TotalExento", R}}, {&Percepcion}};
const ElementRule Deduccion{
    "Deduccion",
    {{"TipoDeduccion", R}, {"Clave", R}, {"Concepto", R}, {"ImporteGravado", R}, {"ImporteExento", R}},
    {}};
const ElementRule Deducciones{"Deducciones", {{"TotalGravado", R}, {"TotalExento", R}}, {&Deduccion}};
const ElementRule Incapacidad{"Incapacidad", {{"DiasIncapacidad", R}, {"TipoIncapacidad", R}, {"Descuento", R}}, {}};
// A container without fields of its own: it adds nothing itself and only leads to its children.
const ElementRule Incapacidades{"Incapacidades", {}, {&Incapacidad}};
const ElementRule HorasExtra{
    "HorasExtra", {{"Dias", R}, {"TipoHoras", R}, {"HorasExtra", R}, {"ImportePagado", R}}, {}};
const ElementRule HorasExtras{"HorasExtras", {}, {&HorasExtra}};
// The attributes are laid out in columns but read row by row, left to right: Version,
// RegistroPatronal, NumEmpleado, CURP, TipoRegimen and so on. The order of the children matters
// too, with perceptions before deductions wherever they stand in the document.
const ElementRule Nomina{
    "Nomina",
    {{"Version", R},        {"RegistroPatronal", O},      {"NumEmpleado", R},      {"CURP", R},
     {"TipoRegimen", R},    {"NumSeguridadSocial", O},    {"FechaPago", R},        {"FechaInicialPago", R},
     {"FechaFinalPago", R}, {"NumDiasPagados", R},        {"Departamento", O},     {"CLABE", O},
     {"Banco", O},          {"FechaInicioRelLaboral", O}, {"Antiguedad", O},       {"Puesto", O},
     {"TipoContrato", O},   {"TipoJornada", O},           {"PeriodicidadPago", R}, {"SalarioBaseCotApor", O},
     {"RiesgoPuesto", O},   {"SalarioDiarioIntegrado", O}},
    {&Percepciones, &Deducciones, &Incapacidades, &HorasExtras}};

const ElementRule InstEducativas{
    "instEducativas",
    {{"version", R}, {"nombreAlumno", R}, {"CURP", R}, {"nivelEducativo", R}, {"autRVOE", R}, {"rfcPago", O}},
    {}};

const ElementRule LocalWithheld{
    "RetencionesLocales", {{"ImpLocRetenido", R}, {"TasadeRetencion", R}, {"Importe", R}}, {}};
const ElementRule LocalTransferred{
    "TrasladosLocales", {{"ImpLocTrasladado", R}, {"TasadeTraslado", R}, {"Importe", R}}, {}};
// Withheld taxes precede transferred ones even when the document mixes them: children T1, R1, T2
// give the fields of R1, then T1, then T2.
const ElementRule LocalTaxes{"ImpuestosLocales",
                             {{"version", R}, {"TotaldeRetenciones", R}, {"TotaldeTraslados", R}},
                             {&LocalWithheld, &LocalTransferred}};

const ElementRule RegistroFiscal{"CFDIRegistroFiscal", {{"Version", R}, {"Folio", R}}, {}};

// The 2.0 and 3.0 stylesheets take the donees' 1.0 rule, without the legend.
const ElementRule Donees10{"Donatarias", {{"version", R}, {"noAutorizacion", R}, {"fechaAutorizacion", R}}, {}};
// The legend is required here, so a donation complement without it ends in an empty field, while
// under the rule above it is ignored even when present.
const ElementRule Donees11{
    "Donatarias", {{"version", R}, {"noAutorizacion", R}, {"fechaAutorizacion", R}, {"leyenda", R}}, {}};

// A legend with only its text gives a single field, because the two optional attributes before it
// leave no gap.
const ElementRule Legend{"Leyenda", {{"disposicionFiscal", O}, {"norma", O}, {"textoLeyenda", R}}, {}};
const ElementRule TaxLegends{"LeyendasFiscales", {{"version", R}}, {&Legend}};

const ElementRule Exchange{"Divisas", {{"version", R}, {"tipoOperacion", R}}, {}};

// Starts directly with the name: unlike its neighbours, this rule writes no version field.
const ElementRule ServiceProvider{
    "PrestadoresDeServiciosDeCFD",
    {{"nombre", R}, {"rfc", R}, {"noCertificado", R}, {"fechaAutorizacion", R}, {"noAutorizacion", R}},
    {}};

const ElementRule Charge{"Cargo", {{"CodigoCargo", R}, {"Importe", R}}, {}};
const ElementRule OtherCharges{"OtrosCargos", {{"TotalCargos", R}}, {&Charge}};
// With TUA "200", TotalCargos "50" and one Cargo of code "XX" and amount "50", the fields are the
// version, 200, 50, XX, 50.
const ElementRule Airline{"Aerolineas", {{"Version", R}, {"TUA", R}}, {&OtherCharges}};

const ElementRule TradeIssuer{"Emisor", {{"Curp", O}}, {}};
const ElementRule TradeReceiver{"Receptor", {{"Curp", O}, {"NumRegIdTrib", R}}, {}};
const ElementRule TradeAddress{"Domicilio",
                               {{"Calle", R},
                                {"NumeroExterior", O},
                                {"NumeroInterior", O},
                                {"Colonia", O},
                                {"Localidad", O},
                                {"Referencia", O},
                                {"Municipio", O},
                                {"Estado", R},
                                {"Pais", R},
                                {"CodigoPostal", R}},
                               {}};
// All four attributes are optional, so an addressee without them contributes just the fields of
// its addresses.
const ElementRule TradeAddressee{
    "Destinatario", {{"NumRegIdTrib", O}, {"Rfc", O}, {"Curp", O}, {"Nombre", O}}, {&TradeAddress}};
const ElementRule SpecificDescription{
    "DescripcionesEspecificas", {{"Marca", R}, {"Modelo", O}, {"SubModelo", O}, {"NumeroSerie", O}}, {}};
// The specific descriptions of a good follow its own fields directly, before the next good starts.
const ElementRule TradeGood{"Mercancia",
                            {{"NoIdentificacion", R},
                             {"FraccionArancelaria", O},
                             {"CantidadAduana", O},
                             {"UnidadAduana", O},
                             {"ValorUnitarioAduana", O},
                             {"ValorDolares", R}},
                            {&SpecificDescription}};
const ElementRule TradeGoods{"Mercancias", {}, {&TradeGood}};
// The optional attributes leave no empty fields, so the number of fields before the issuer's
// varies from two to eleven.
const ElementRule ForeignTrade{"ComercioExterior",
                               {{"Version", R},
                                {"TipoOperacion", R},
                                {"ClaveDePedimento", O},
                                {"CertificadoOrigen", O},
                                {"NumCertificadoOrigen", O},
                                {"NumeroExportadorConfiable", O},
                                {"Incoterm", O},
                                {"Subdivision", O},
                                {"Observaciones", O},
                                {"TipoCambioUSD", O},
                                {"TotalUSD", O}},
                               {&TradeIssuer, &TradeReceiver, &TradeAddressee, &TradeGoods}};

// The stylesheet takes the single seller (buyer) and the co-owners whenever
// they are there, whatever the co-ownership flag says.
const ElementRule Estate{"DescInmueble",
                         {{"TipoInmueble", R},
                          {"Calle", R},
                          {"NoExterior", O},
                          {"NoInterior", O},
                          {"Colonia", O},
                          {"Localidad", O},
                          {"Referencia", O},
                          {"Municipio", R},
                          {"Estado", R},
                          {"Pais", R},
                          {"CodigoPostal", R}},
                         {}};
const ElementRule Estates{"DescInmuebles", {}, {&Estate}};
const ElementRule Deed{
    "DatosOperacion",
    {{"NumInstrumentoNotarial", R}, {"FechaInstNotarial", R}, {"MontoOperacion", R}, {"Subtotal", R}, {"IVA", R}},
    {}};
const ElementRule Notary{
    "DatosNotario", {{"CURP", R}, {"NumNotaria", R}, {"EntidadFederativa", R}, {"Adscripcion", O}}, {}};
// The single seller, the single buyer and the co-owners have similar attributes but different
// flags: ApellidoPaterno and CURP are required only here. Sharing one rule among them would add or
// lose empty fields.
const ElementRule SingleSeller{
    "DatosUnEnajenante", {{"Nombre", R}, {"ApellidoPaterno", R}, {"ApellidoMaterno", O}, {"RFC", R}, {"CURP", R}}, {}};
const ElementRule CoOwnerSeller{
    "DatosEnajenanteCopSC",
    {{"Nombre", R}, {"ApellidoPaterno", O}, {"ApellidoMaterno", O}, {"RFC", R}, {"CURP", O}, {"Porcentaje", R}},
    {}};
const ElementRule CoOwnerSellers{"DatosEnajenantesCopSC", {}, {&CoOwnerSeller}};
const ElementRule Sellers{"DatosEnajenante", {{"CoproSocConyugalE", R}}, {&SingleSeller, &CoOwnerSellers}};
const ElementRule SingleBuyer{
    "DatosUnAdquiriente", {{"Nombre", R}, {"ApellidoPaterno", O}, {"ApellidoMaterno", O}, {"RFC", R}, {"CURP", O}}, {}};
const ElementRule CoOwnerBuyer{
    "DatosAdquirienteCopSC",
    {{"Nombre", R}, {"ApellidoPaterno", O}, {"ApellidoMaterno", O}, {"RFC", R}, {"CURP", O}, {"Porcentaje", R}},
    {}};
const ElementRule CoOwnerBuyers{"DatosAdquirientesCopSC", {}, {&CoOwnerBuyer}};
const ElementRule Buyers{"DatosAdquiriente", {{"CoproSocConyugalE", R}}, {&SingleBuyer, &CoOwnerBuyers}};
// The child order fixes the output: estates, deed, notary, sellers, then buyers, whatever their
// order in the document.
const ElementRule Notaries{"NotariosPublicos", {{"Version", R}}, {&Estates, &Deed, &Notary, &Sellers, &Buyers}};

// An entry applies when its kind bit, root name and namespace all fit. The two donation entries
// split the kinds between them: kind 2 has bit 4, which only K20 | K30 contains, so it takes
// Donees10, and kind 3 has bit 8 and takes Donees11. The same namespace under a kind that is not
// listed gives no fields.
const ComplementRule complements[] = {
    {sat::ns("/psgecfd"), &ServiceProvider, K20 | K22 | K32},
    {sat::ns("/donat"), &Donees10, K20 | K30},
    {sat::ns("/donat"), &Donees11, K22 | K32},
    {sat::ns("/divisas"), &Exchange, AllKinds},
    {sat::ns("/implocal"), &LocalTaxes, AllKinds},
    {sat::ns("/iedu"), &InstEducativas, AllKinds},
    {sat::ns("/ventavehiculos"), &VehicleSales10, K22},
    {sat::ns("/ventavehiculos"), &VehicleSales11, K32},
    {sat::ns("/leyendasFiscales"), &TaxLegends, K22 | K32},
    {sat::ns("/nomina"), &Nomina, K32, "1.1"},
    {sat::ns("/registrofiscal"), &RegistroFiscal, K32},
    {sat::ns("/aerolineas"), &Airline, K32},
    {sat::ns("/notariospublicos"), &Notaries, K32},
    {sat::ns("/vehiculousado"), &UsedVehicle, K32},
    {sat::ns("/acreditamiento"), &Aieps, K32},
    {sat::ns("/ComercioExterior"), &ForeignTrade, K32},
    {sat::ns("/ine"), &Ine, K32},
};

// The type is tested first, so text and comment nodes drop out before their name or namespace is
// read. An element without a namespace never matches, even when its name fits.
bool is(const xmlNode* node, std::string_view name, const std::string& namespaceURI) {
    return node->type == XML_ELEMENT_NODE && morva::xml::text(node->name) == name && node->ns &&
           morva::xml::text(node->ns->href) == namespaceURI;
}

// Tells an absent attribute (nullopt) from an empty one, the difference on which optional fields
// depend. The null namespace restricts the search to attributes without a prefix, and the
// const_cast is there only for the signature of libxml2.
std::optional<std::string> attribute(const xmlNode* node, const char* name) {
    xmlAttr* found = xmlHasNsProp(const_cast<xmlNode*>(node), reinterpret_cast<const xmlChar*>(name), nullptr);
    if (!found) return std::nullopt;
    // libxml2 allocates this string, so it is copied and then released with xmlFree.
    xmlChar* value = xmlNodeListGetString(node->doc, found->children, 1);
    std::string text = morva::xml::text(value);
    xmlFree(value);
    return text;
}

// The elements of a name below `node` in document order: its children, or
// with `anyDepth` every descendant.
void collect(std::vector<const xmlNode*>& found, const xmlNode* node, const ElementRule& rule,
             const std::string& namespaceURI) {
    for (const xmlNode* c = node->children; c; c = c->next) {
        if (is(c, rule.name, namespaceURI)) found.push_back(c);
        // Descends through elements of any name or namespace, and through matches as well, so an
        // entry nested in a part is found at its place in the document.
        if (rule.anyDepth && c->type == XML_ELEMENT_NODE) collect(found, c, rule, namespaceURI);
    }
}

// Writes the element's own fields first, then takes the child rules one after another and recurses
// into each match, so a child's whole subtree is written before its next sibling.
void append(std::vector<std::string>& fields, const xmlNode* node, const ElementRule& rule,
            const std::string& namespaceURI) {
    for (const FieldRule& field : rule.fields) {
        // A missing version is nullopt, which differs from every string, so the field is skipped
        // then too.
        if (field.whenVersion && attribute(node, "version") != field.whenVersion) continue;
        const auto value = attribute(node, field.attribute);
        // An optional attribute that is present but empty still adds an empty field.
        if (value || field.required) fields.push_back(value.value_or(""));
    }
    for (const ElementRule* child : rule.children) {
        std::vector<const xmlNode*> found;
        collect(found, node, *child, namespaceURI);
        for (const xmlNode* c : found) append(fields, c, *child, namespaceURI);
    }
}

// The retail detail stylesheet reads element texts along paths; a path's
// value is the text of its first element.
class RetailPaths {
public:
    // Keeps the pointer without owning it, so the tree must outlive this object.
    explicit RetailPaths(const xmlNode* root) : root_(root) {}

    // Widens step by step: the children that match one name become the starting nodes for the
    // next. Once a step finds nothing the result stays empty, and an empty path gives the root
    // itself.
    std::vector<const xmlNode*> all(std::initializer_list<const char*> path) const {
        std::vector<const xmlNode*> nodes{root_};
        for (const char* step : path) {
            std::vector<const xmlNode*> next;
            for (const xmlNode* node : nodes)
                for (const xmlNode* c = node->children; c; c = c->next)
                    if (is(c, step, namespace_)) next.push_back(c);
            nodes = std::move(next);
        }
        return nodes;
    }
    static std::string text(const xmlNode* node) {
        // Joins the text of all descendants, not just the element's direct text. The buffer
        // belongs to the caller and must be freed.
        xmlChar* content = xmlNodeGetContent(node);
        std::string value = morva::xml::text(content);
        xmlFree(content);
        return value;
    }
    // A field even when the path finds nothing.
    void required(std::vector<std::string>& fields, std::initializer_list<const char*> path) const {
        const auto nodes = all(path);
        fields.push_back(nodes.empty() ? std::string() : text(nodes.front()));
    }
    // A field for each element the path finds.
    void each(std::vector<std::string>& fields, std::initializer_list<const char*> path) const {
        for (const xmlNode* node : all(path)) fields.push_back(text(node));
    }

private:
    const xmlNode* root_;
    const std::string namespace_ = sat::ns("/detallista");
};

// The order of the calls is the order of the fields. Paths read with required always take one
// place, while those read with each take as many as there are elements, possibly none.
void retailDetail(std::vector<std::string>& fields, const xmlNode* root) {
    const RetailPaths paths(root);
    fields.push_back(attribute(root, "documentStructureVersion").value_or(""));
    paths.each(fields, {"orderIdentification", "referenceIdentification"});
    // At most one date is written, the first in document order, and a missing one leaves no empty
    // field.
    if (const auto dates = paths.all({"orderIdentification", "ReferenceDate"}); !dates.empty())
        fields.push_back(RetailPaths::text(dates.front()));
    paths.required(fields, {"buyer", "gln"});
    paths.required(fields, {"seller", "gln"});
    paths.required(fields, {"seller", "alternatePartyIdentification"});
    paths.required(fields, {"totalAmount", "Amount"});
    // Types and amounts are two separate passes and not pairs: entries (AA, 10) and (BB, 20) give
    // AA, BB, 10, 20.
    paths.each(fields, {"TotalAllowanceCharge", "specialServicesType"});
    paths.each(fields, {"TotalAllowanceCharge", "Amount"});
}

}  // namespace

// The kind is used as a bit number, so the K constants must keep the order of the Kind constants:
// kind 3 tests bit 8, K32. An element that no rule covers gives an empty list, not an error.
std::vector<std::string> ComplementFields(const xmlNode* element, std::uint8_t kind) {
    std::vector<std::string> fields;
    // Has no entry in the table, as its values are element texts rather than attributes, and it is
    // written for every kind.
    if (is(element, "detallista", sat::ns("/detallista"))) retailDetail(fields, element);
    for (const ComplementRule& complement : complements) {
        if (!(complement.kinds & (1u << kind))) continue;
        if (!is(element, complement.root->name, complement.namespaceURI)) continue;
        // A Nomina whose Version is not "1.1" is passed over whole and adds no fields.
        if (complement.onlyVersion && attribute(element, "Version") != complement.onlyVersion) continue;
        append(fields, element, *complement.root, complement.namespaceURI);
    }
    return fields;
}

}  // namespace fiscora
