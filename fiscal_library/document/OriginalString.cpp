// The original string of a CFD 2.0/2.2 or CFDI 3.0/3.2: the values of the
// document in a fixed order, each after a "|", framed by "||". Where a
// document of ours would otherwise give a different text than the SAT's own
// stylesheet, the stylesheet's rule is followed (marked below): the SAT
// checks the seal against its stylesheet.
#include <string>
#include <string_view>

#include "common/XmlDocument.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/document/ComplementFields.h"
#include "fiscal_library/document/OriginalStringText.h"

namespace fiscora {
namespace {

bool contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

class OriginalStringFields {
public:
    // A field only when the value is not empty.
    void plain(const std::string& value) {
        if (!value.empty()) add(value);
    }
    // A field even when the value is empty.
    void always(const std::string& value) { add(value); }
    // A field when the attribute exists and is not empty (an absent one is not created).
    void ifPresent(const TXMLNode& node, std::string_view name) {
        if (const auto value = node.attribute(name); value && !value->empty()) add(*value);
    }

    std::string text() const { return text_ + "||"; }

private:
    // Each value is normalised on its own, as the stylesheet does: blanks
    // beside a "|" inside a value stay.
    void add(std::string_view value) {
        text_ += '|';
        text_ += NormalizeOriginalStringValue(value);
    }

    std::string text_ = "|";
};

void address(OriginalStringFields& fields, TXMLNode place, bool countryAlways) {
    for (const char* name :
         {"calle", "noExterior", "noInterior", "colonia", "localidad", "referencia", "municipio", "estado"})
        fields.plain(place.get(name));
    if (countryAlways) fields.always(place.get("pais"));
    else fields.plain(place.get("pais"));
    fields.plain(place.get("codigoPostal"));
}

void customs(OriginalStringFields& fields, TXMLNode customsData) {
    for (const char* name : {"numero", "fecha", "aduana"}) fields.plain(customsData.get(name));
}

void comprobante(OriginalStringFields& fields, TXMLNode root, std::uint8_t kind) {
    const bool cfd = kind == KindCFD20 || kind == KindCFD22;
    const bool withPlace = kind == KindCFD22 || kind == KindCFDI32;
    fields.plain(root.get("version"));
    if (cfd) {
        // A serie that is there but empty still leaves its (empty) field.
        if (const auto serie = root.attribute("serie")) fields.always(*serie);
        fields.plain(root.get("folio"));
    }
    fields.plain(root.get("fecha"));
    if (cfd) {
        // Stylesheet: noAprobacion is a field even when absent. Both numbers
        // keep their text as written; anoAprobacion must still be a whole number.
        fields.always(root.attribute("noAprobacion").value_or(""));
        root.getInteger("anoAprobacion");
        fields.always(root.attribute("anoAprobacion").value_or(""));
    }
    fields.plain(root.get("tipoDeComprobante"));
    fields.always(root.get("formaDePago"));
    fields.plain(root.get("condicionesDePago"));
    fields.plain(root.get("subTotal"));
    fields.plain(root.get("descuento"));
    if (!cfd) {
        fields.ifPresent(root, "TipoCambio");
        fields.ifPresent(root, "Moneda");
    }
    fields.plain(root.get("total"));
    if (withPlace) {
        fields.always(root.get("metodoDePago"));
        fields.always(root.get("LugarExpedicion"));
        fields.plain(root.get("NumCtaPago"));
    }
    if (kind == KindCFD22) {
        fields.ifPresent(root, "TipoCambio");
        fields.ifPresent(root, "Moneda");
    }
    if (withPlace)
        for (const char* name :
             {"FolioFiscalOrig", "SerieFolioFiscalOrig", "FechaFolioFiscalOrig", "MontoFolioFiscalOrig"})
            fields.plain(root.get(name));
}

void emisor(OriginalStringFields& fields, TXMLNode emisor, std::uint8_t kind) {
    fields.plain(emisor.get("rfc"));
    fields.plain(emisor.get("nombre"));
    address(fields, emisor.child("DomicilioFiscal"), false);
    address(fields, emisor.child("ExpedidoEn"), false);
    if (kind == KindCFD22 || kind == KindCFDI32) {
        for (TXMLNode regime : emisor.list("RegimenFiscal").all()) fields.plain(regime.get("Regimen"));
    }
}

void receptor(OriginalStringFields& fields, TXMLNode receptor, std::uint8_t kind) {
    fields.plain(receptor.get("rfc"));
    fields.plain(receptor.get("nombre"));
    // Stylesheet: the country of the receiver's address is always a field in
    // a CFD, and in a CFDI whenever the address is there.
    const bool cfd = kind == KindCFD20 || kind == KindCFD22;
    const bool hasAddress = receptor.findChild("Domicilio").has_value();
    address(fields, receptor.child("Domicilio"), cfd || hasAddress);
}

// The known complements among the element's children, in document order.
void complementFields(OriginalStringFields& fields, const TXMLNode& parent, std::uint8_t kind) {
    for (const TXMLNode& child : parent.childNodes())
        for (const std::string& value : ComplementFields(child.dom(), kind)) fields.always(value);
}

void concepto(OriginalStringFields& fields, TXMLNode item, std::uint8_t kind) {
    // Stylesheet: the required values are fields even when missing (a text
    // job's row may leave them out); the unit is required from 2.2 and 3.2 on.
    fields.always(item.get("cantidad"));
    if (kind == KindCFD22 || kind == KindCFDI32) fields.always(item.get("unidad"));
    else fields.plain(item.get("unidad"));
    fields.plain(item.get("noIdentificacion"));
    for (const char* name : {"descripcion", "valorUnitario", "importe"}) fields.always(item.get(name));
    for (TXMLNode child : item.childNodes()) {
        const std::string name = child.nodeName();
        if (contains(name, "InformacionAduanera")) customs(fields, child);
        if (contains(name, "Parte")) {
            const auto parts = child.childNodes();
            if (!parts.empty() && contains(parts.front().nodeName(), "InformacionAduanera")) {
                for (const char* attribute : {"numero", "fecha", "aduana"}) {
                    const auto value = parts.front().attribute(attribute);
                    if (!value) throw BindingError(std::string("Parte sin ") + attribute + " en InformacionAduanera");
                    fields.plain(*value);
                }
            }
        }
        if (contains(name, "CuentaPredial")) fields.plain(child.get("numero"));
    }
    // Stylesheet: every complement of the concept, not only the first.
    if (const auto complements = item.findChild("ComplementoConcepto")) complementFields(fields, *complements, kind);
}

void impuestos(OriginalStringFields& fields, TXMLNode taxes) {
    // Stylesheet: every value of a retention or transfer is a field, even when missing.
    for (TXMLNode tax : taxes.child("Retenciones").items().all()) {
        fields.always(tax.get("impuesto"));
        fields.always(tax.get("importe"));
    }
    fields.plain(taxes.get("totalImpuestosRetenidos"));
    for (TXMLNode tax : taxes.child("Traslados").items().all()) {
        for (const char* name : {"impuesto", "tasa", "importe"}) fields.always(tax.get(name));
    }
    fields.plain(taxes.get("totalImpuestosTrasladados"));
}

}  // namespace

std::string TCFD::GetOriginalString() {
    // Reads create what they read: they go to a copy, never to the document.
    const morva::xml::Document copy = morva::xml::Document::copyOf(comprobante_.dom());
    TXMLNode root = bind(copy.get(), kind_);
    OriginalStringFields fields;
    comprobante(fields, root, kind_);
    emisor(fields, root.child("Emisor"), kind_);
    receptor(fields, root.child("Receptor"), kind_);
    for (TXMLNode item : root.child("Conceptos").items().all()) concepto(fields, item, kind_);
    impuestos(fields, root.child("Impuestos"));
    // The stamp is no part of the string: it has no rule among the complements.
    if (const auto complements = root.findChild("Complemento")) complementFields(fields, *complements, kind_);
    return fields.text();
}

}  // namespace fiscora
