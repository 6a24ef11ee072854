/*
 * Holds a fiscal document as three things that must stay in step: the XML tree, the node bound to
 * its root and the index of its version in the kinds table. The constructor builds them from a
 * template, and both loaders hand a parsed tree to adopt, which replaces all three or none.
 * Complements live in wrappers outside the tree. The Add methods declare a wrapper's schema on the
 * root and then append its content, while HasComplement goes the other way and fills wrappers from
 * the document. HasStamp and GetStampOriginalString rely on it, so they too can overwrite the
 * stamp wrapper.
 */
#include "fiscal_library/document/CFD.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "common/Cp1252.h"
#include "common/PrivateFiles.h"
#include "fiscal_library/binding/Comprobante.h"
#include "fiscal_library/binding/Sat.h"
#include "fiscal_library/complements/AcreditamientoIEPS.h"
#include "fiscal_library/complements/Aerolineas.h"
#include "fiscal_library/complements/CFDIRegistroFiscal.h"
#include "fiscal_library/complements/ComercioExterior.h"
#include "fiscal_library/complements/Detallista.h"
#include "fiscal_library/complements/Divisas.h"
#include "fiscal_library/complements/Donatarias.h"
#include "fiscal_library/complements/INE.h"
#include "fiscal_library/complements/Iedu.h"
#include "fiscal_library/complements/ImpuestosLocales.h"
#include "fiscal_library/complements/LeyendasFiscales.h"
#include "fiscal_library/complements/Nomina.h"
#include "fiscal_library/complements/Notarios.h"
#include "fiscal_library/complements/PSGECFD.h"
#include "fiscal_library/complements/Timbre.h"
#include "fiscal_library/complements/VehiculoUsado.h"
#include "fiscal_library/complements/VentaVehiculos.h"
#include "fiscal_library/document/OriginalStringText.h"
#include "fiscal_library/frame/TextUtils.h"

namespace fiscora {
namespace {

struct VersionKind {
    const char* version;
    bool cfdi;
    const char* schemaPath;
};

// The position in this table is the kind itself, so the order must match the Kind constants of the
// header: index 3 is "3.2", KindCFDI32. The range check in the constructor and the loop in adopt
// both use the literal 4 and must grow with the table.
constexpr VersionKind kinds[] = {
    {"2.0", false, "/cfd/2/cfdv2.xsd"},
    {"2.2", false, "/cfd/2/cfdv22.xsd"},
    {"3.0", true, "/cfd/3/cfdv3.xsd"},
    {"3.2", true, "/cfd/3/cfdv32.xsd"},
};

std::string templateOf(const VersionKind& kind) {
    const std::string root = kind.cfdi ? "cfdi:Comprobante" : "Comprobante";
    const std::string declaration = kind.cfdi ? "xmlns:cfdi=\"" + sat::CfdiNamespace + "\""
                                              : "xmlns=\"" + sat::CfdNamespace + "\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><" + root + " " + declaration + "></" + root + ">";
}

// Only a BindingError from the first attempt leads to the second. When the CFDI attempt fails as
// well, its exception reaches adopt, which answers false.
TXMLNode bindEither(xmlDoc* doc) {
    try {
        return GetComprobanteCFD(doc);
    } catch (const BindingError&) {
        return GetComprobanteCFDI(doc);
    }
}

// Binary mode keeps the bytes untranslated, because the Windows-1252 fallback has to decode
// exactly what is on disk.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("No se pudo leer " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The kind is checked inside the first initializer, before anything indexes the table with it: 4
// throws std::out_of_range. Members are initialized in declaration order, so document_ exists
// before comprobante_ is bound to it, and bind may index the table unchecked.
TCFD::TCFD(std::uint8_t kind)
    : document_(morva::xml::Document::parse(templateOf(kinds[kind < 4 ? kind : throw std::out_of_range("Kind")]))),
      comprobante_(bind(document_.get(), kind)),
      kind_(kind) {
    comprobante_.setAttribute("xmlns:xsi", sat::SchemaInstance);
    // The attribute is a list of pairs, namespace then schema address, parted by spaces. declare
    // later appends further pairs to it.
    comprobante_.setAttribute("xsi:schemaLocation", (kinds[kind].cfdi ? sat::CfdiNamespace : sat::CfdNamespace) + " " +
                                                        sat::schema(kinds[kind].schemaPath));
    comprobante_.set("version", kinds[kind].version);
    // The fiscora:: prefix is needed where an accessor has the same name: inside a member
    // function, plain Iedu would find the method and not the complement type.
    const auto wrapper = [](const ComplementType& type) { return std::make_unique<ComplementWrapper>(type); };
    iedu_ = wrapper(fiscora::Iedu);
    ventaVehiculos_ = wrapper(fiscora::VentaVehiculos);
    acreditamientoIEPS_ = wrapper(fiscora::AcreditamientoIEPS);
    psgecfd_ = wrapper(PrestadoresDeServiciosDeCFD);
    detallista_ = wrapper(fiscora::Detallista);
    impuestoLocal_ = wrapper(ImpuestosLocales);
    donatarias_ = wrapper(fiscora::Donatarias);
    divisas_ = wrapper(fiscora::Divisas);
    leyendasFiscales_ = wrapper(fiscora::LeyendasFiscales);
    nomina_ = wrapper(fiscora::Nomina);
    notarios_ = wrapper(NotariosPublicos);
    aerolineas_ = wrapper(fiscora::Aerolineas);
    vehiculoUsado_ = wrapper(fiscora::VehiculoUsado);
    comercioExterior_ = wrapper(fiscora::ComercioExterior);
    ine_ = wrapper(fiscora::INE);
    registroFiscal_ = wrapper(fiscora::CFDIRegistroFiscal);
    timbre_ = wrapper(TimbreFiscalDigital);
    // Holds raw pointers to wrappers owned by the members above, so replacing one of them would
    // leave its entry dangling. Iedu, VentaVehiculos and AcreditamientoIEPS have no entry, hence
    // HasComplement never loads them.
    lookup_ = {{"PrestadoresDeServiciosDeCFD", psgecfd_.get()},
               {"detallista", detallista_.get()},
               {"ImpuestosLocales", impuestoLocal_.get()},
               {"Donatarias", donatarias_.get()},
               {"Divisas", divisas_.get()},
               {"LeyendasFiscales", leyendasFiscales_.get()},
               {"Nomina", nomina_.get()},
               {"Notarios", notarios_.get()},
               {"Aerolineas", aerolineas_.get()},
               {"VehiculoUsado", vehiculoUsado_.get()},
               {"ComercioExterior", comercioExterior_.get()},
               {"INE", ine_.get()},
               {"CFDIRegistroFiscal", registroFiscal_.get()},
               {"TimbreFiscalDigital", timbre_.get()}};
}

TXMLNode TCFD::bind(xmlDoc* doc, std::uint8_t kind) const {
    return kinds[kind].cfdi ? GetComprobanteCFDI(doc) : GetComprobanteCFD(doc);
}

// Binds a freshly parsed document and takes it; the kind follows its version
// when that is one of the four. On a binding failure nothing changes.
bool TCFD::adopt(morva::xml::Document loaded) {
    try {
        TXMLNode root = bindEither(loaded.get());
        const std::string version = root.attribute("version").value_or("");
        std::uint8_t kind = kind_;
        for (std::uint8_t k = 0; k < 4; ++k) {
            if (version == kinds[k].version) {
                kind = k;
                // Binds again by the kind the version calls for: "3.2" gives kind 3 and so the
                // CFDI binding. A binding error here also ends in false, with the members still
                // untouched.
                root = bind(loaded.get(), kind);
            }
        }
        // The members change only after the bindings have succeeded. The root was bound before the
        // move, which relies on the move handing over the same tree.
        document_ = std::move(loaded);
        comprobante_ = root;
        kind_ = kind;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TCFD::LoadFromFile(const std::filesystem::path& path) {
    try {
        if (!std::filesystem::is_regular_file(path)) return false;
        // Kept beside the decoded text because the fallback below must start from the original
        // bytes.
        const std::string bytes = readBytes(path);
        std::string text = LoadTextFile(path);
        std::optional<morva::xml::Document> loaded;
        try {
            loaded = morva::xml::Document::parse(text);
        } catch (const morva::xml::XmlError&) {
            // A Windows-1252 file that claims another encoding.
            text = morva::cp1252::toUtf8(bytes);
            try {
                // The converted text still carries its old encoding declaration, so UTF-8 is named
                // explicitly to the parser.
                loaded = morva::xml::Document::parse(text, "UTF-8");
            } catch (const morva::xml::XmlError&) {
                return false;
            }
        }
        // A quick test on whichever text was parsed. The words may stand anywhere in it, so the
        // real decision stays with the binding in adopt.
        if (text.find("Comprobante") == std::string::npos || text.find("version") == std::string::npos) return false;
        return adopt(std::move(*loaded));
    } catch (const std::exception&) {
        return false;
    }
}

bool TCFD::LoadFromXML(std::string_view xml) {
    if (xml.empty()) return false;
    try {
        return adopt(morva::xml::Document::parse(xml, "UTF-8"));
    } catch (const std::exception&) {
        return false;
    }
}

// File system errors become a runtime_error with a message that names the path; other exceptions
// pass through unchanged.
void TCFD::SaveToFile(const std::filesystem::path& path) const {
    try {
        morva::privatefiles::writeFile(path, document_.serialize());
    } catch (const std::filesystem::filesystem_error&) {
        throw std::runtime_error("No se pudo guardar " + path.string());
    }
}

bool TCFD::HasComplement(std::string_view name) {
    // The search runs on a copy, so nothing that child("Complemento") does to the tree can reach
    // the document. The copy must outlive the nodes taken from it.
    const morva::xml::Document copy = morva::xml::Document::copyOf(comprobante_.dom());
    TXMLNode root = bind(copy.get(), kind_);
    bool found = false;
    for (const TXMLNode& child : root.child("Complemento").childNodes()) {
        // A substring test on the node name, prefix included: "Nomina" finds "nomina:Nomina", and
        // an empty name finds every child.
        if (child.nodeName().find(name) == std::string::npos) continue;
        // Only the complement's own root loads: a look-alike of another
        // name or namespace is found by name but left alone.
        for (const auto& [lookupName, wrapper] : lookup_) {
            // Loading is stricter than finding: the name asked for must equal the table's name in
            // full. Asking for "Aero" finds an Aerolineas node but loads nothing.
            const ComplementType& type = wrapper->type();
            if (lookupName == name && child.localName() == type.name &&
                (type.anyNamespace || child.namespaceURI() == type.namespaceURI))
                wrapper->LoadXML(child.xml());
        }
        found = true;
    }
    return found;
}

// Not a pure query: a stamp found here is also loaded into timbre_, which GetStampOriginalString
// depends on.
bool TCFD::HasStamp() { return HasComplement(TimbreFiscalDigital.name); }

bool TCFD::HasAddenda() const { return comprobante_.findChild("Addenda").has_value(); }

void TCFD::RemoveAddenda() {
    comprobante_.deleteChild("Addenda", comprobante_.namespaceURI());
    comprobante_.deleteChild("KRALE", "");
}

// Safe to repeat for one type: the pair is added only when the schema's file name is not yet in
// the location list, and the prefix only when undeclared. Two concepts with the same complement
// thus share one declaration.
void TCFD::declare(const ComplementType& type) {
    const std::string pair = type.namespaceURI + " " + type.schemaURL;
    const auto location = comprobante_.attribute("xsi:schemaLocation");
    if (!location) {
        if (!comprobante_.hasAttribute("xmlns:xsi")) comprobante_.setAttribute("xmlns:xsi", sat::SchemaInstance);
        comprobante_.setAttribute("xsi:schemaLocation", pair);
    } else if (location->find(type.schemaFile) == std::string::npos) {
        comprobante_.setAttribute("xsi:schemaLocation", *location + " " + pair);
    }
    if (!comprobante_.hasAttribute("xmlns:" + type.prefix))
        comprobante_.setAttribute("xmlns:" + type.prefix, type.namespaceURI);
}

void TCFD::addComplement(const ComplementWrapper& wrapper) {
    declare(wrapper.type());
    comprobante_.child("Complemento").appendChild(wrapper.Root());
}

// The element goes under the concept, but its namespace and schema are still declared on the
// document's root.
void TCFD::AddConceptComplement(TXMLNode item, const ComplementWrapper& wrapper) {
    declare(wrapper.type());
    item.child("ComplementoConcepto").appendChild(wrapper.Root());
}

void TCFD::AddImpuestosLocales() { addComplement(*impuestoLocal_); }
void TCFD::AddDonatarias() { addComplement(*donatarias_); }
void TCFD::AddLeyendasFiscales() { addComplement(*leyendasFiscales_); }
void TCFD::AddNomina() { addComplement(*nomina_); }
void TCFD::AddNotariosPublicos() { addComplement(*notarios_); }
void TCFD::AddVehiculoUsado() { addComplement(*vehiculoUsado_); }
void TCFD::AddComercioExterior() { addComplement(*comercioExterior_); }
void TCFD::AddINE() { addComplement(*ine_); }
void TCFD::AddTimbreFiscalDigital() { addComplement(*timbre_); }

std::string TCFD::GetStampOriginalString() {
    // Must come first, since it refreshes the wrapper read below from the document.
    if (!HasStamp()) return {};
    TXMLNode stamp = timbre_->Root();
    // Each field brings its own closing bar, so one more bar at the end makes the double one:
    // fields 1.0, A, B, C and D give "||1.0|A|B|C|D||".
    std::string text = "||";
    for (const char* field : {"version", "UUID", "FechaTimbrado", "selloCFD", "noCertificadoSAT"})
        text += stamp.get(field) + "|";
    return NormalizeOriginalString(text + "|");
}

}  // namespace fiscora
