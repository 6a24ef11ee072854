/*
 * Serializes the credentials and the invoice record into XML text for a SOAP request. Both entry
 * functions fill a Wire, a string buffer with chained calls, and pass it to helper writers for the
 * nested records. The order of the calls is the order of the elements, so moving a call changes
 * the message. Absent values take one of two forms, left out or marked nil, and the method chosen
 * for a member decides which.
 */
#include "pos/invoicing/remote/ConexionRemotaRecords.h"

#include "pos/invoicing/Soap.h"

namespace morva::invoicing::remote {
namespace {

using soap::escaped;

// Writes members in their order; each writer knows its member's form.
class Wire {
public:
    // An empty string still writes its pair of tags, as in <RFC></RFC>. The value is escaped but
    // the name is not, so names must be valid XML names.
    Wire& element(const char* name, const std::string& value) {
        out_ += "<" + std::string(name) + ">" + escaped(value) + "</" + name + ">";
        return *this;
    }
    // Absent and empty differ here: an absent text writes nothing, while one that is present but
    // empty goes on to the overload above and writes an empty element.
    Wire& element(const char* name, const Text& value) {
        if (value) element(name, *value);
        return *this;
    }
    // An absent value is stated rather than left out, as in <descuento xsi:nil="true"/>. The xsi
    // prefix is not declared here, so the XML around this text must declare it.
    Wire& nillable(const char* name, const NillableDecimal& value) {
        if (value) return element(name, *value);
        out_ += "<" + std::string(name) + " xsi:nil=\"true\"/>";
        return *this;
    }
    // Nothing tracks open tags: each open needs its close with the same name, in reverse order, or
    // the XML is not well formed.
    Wire& open(const char* name) {
        out_ += "<" + std::string(name) + ">";
        return *this;
    }
    Wire& close(const char* name) {
        out_ += "</" + std::string(name) + ">";
        return *this;
    }
    // Appended without escaping, so values must be escaped beforehand. writeConcepto meets this by
    // building its values through attribute.
    Wire& raw(const std::string& xml) {
        out_ += xml;
        return *this;
    }
    template <class Item, class Write>
    Wire& list(const char* name, const List<Item>& items, Write write) {
        // An absent list writes nothing, whereas an empty one writes its opening and closing tags
        // with nothing between.
        if (!items) return *this;
        open(name);
        for (const Item& item : *items) write(*this, item);
        return close(name);
    }
    // Returns a copy, so the text stays valid after the Wire is gone.
    std::string text() const { return out_; }

private:
    std::string out_;
};

// The leading space lets results be joined straight after a tag name: cantidad with value "2"
// gives <ConceptoR cantidad="2".
std::string attribute(const char* name, const std::string& value) {
    return " " + std::string(name) + "=\"" + escaped(value) + "\"";
}
// An absent value leaves the attribute out entirely, unlike an empty one, which gives name="".
std::string attribute(const char* name, const Text& value) { return value ? attribute(name, *value) : ""; }

// PARTIDA leaves the switch for the return below, which also serves a value outside the
// enumeration. With no default label, compilers can warn when a new enumerator is not handled.
const char* tipoCalculo(TipoCalculoPartida t) {
    switch (t) {
    case TipoCalculoPartida::IEPS_GASOLINA:
        return "IEPS_GASOLINA";
    case TipoCalculoPartida::IEPS_TABACO:
        return "IEPS_TABACO";
    case TipoCalculoPartida::PARTIDA:
        break;
    }
    return "PARTIDA";
}

// XML names are case sensitive, so the mix of "RFC", "calle" and "emailContacto" must be kept as
// written.
void writeReceptor(Wire& w, const ReceptorR& r) {
    w.open("Receptor")
        .element("NombreCliente", r.NombreCliente)
        .element("Contacto", r.Contacto)
        .element("emailContacto", r.emailContacto)
        .element("TelefonoContacto", r.TelefonoContacto)
        .element("RFC", r.RFC)
        .element("Nombre", r.Nombre)
        .element("calle", r.calle)
        .element("noExterior", r.noExterior)
        .element("noInterior", r.noInterior)
        .element("colonia", r.colonia)
        .element("localidad", r.localidad)
        .element("referencia", r.referencia)
        .element("municipio", r.municipio)
        .element("estado", r.estado)
        .element("pais", r.pais)
        .element("codigoPostal", r.codigoPostal)
        .close("Receptor");
}

// A line's own values are attributes of its tag, unlike the other records, which write theirs as
// child elements. That is why the opening tag is put together by hand, while the closing one still
// goes through close.
void writeConcepto(Wire& w, const ConceptoR& c) {
    w.raw("<ConceptoR" + attribute("cantidad", c.cantidad) + attribute("unidad", c.unidad) +
          attribute("noIdentificacion", c.noIdentificacion) + attribute("descripcion", c.descripcion) +
          attribute("valorUnitario", c.valorUnitario) + attribute("importe", c.importe) + ">");
    // The detail is the one child element and is left out when absent. Wrapping the enumeration's
    // text in std::string selects the plain text overload of element.
    if (c.DetalleConcepto)
        w.open("DetalleConcepto")
            .element("TipoCalculo", std::string(tipoCalculo(c.DetalleConcepto->TipoCalculo)))
            .element("Descuento", c.DetalleConcepto->Descuento)
            .close("DetalleConcepto");
    w.close("ConceptoR");
}

// The totals come before the two lists. Each list has a wrapper, such as Retenciones, around items
// tagged with the record's name, such as RetencionR; the wrapper comes from list and the item tag
// from the lambda.
void writeImpuestos(Wire& w, const ImpuestosR& i) {
    w.open("Impuestos")
        .element("totalImpuestosRetenidos", i.totalImpuestosRetenidos)
        .element("totalImpuestosTrasladados", i.totalImpuestosTrasladados)
        .list("Retenciones", i.Retenciones,
              [](Wire& item, const RetencionR& r) {
                  item.open("RetencionR")
                      .element("Impuesto", r.Impuesto)
                      .element("Importe", r.Importe)
                      .element("NombreImpuesto", r.NombreImpuesto)
                      .close("RetencionR");
              })
        .list("Traslados", i.Traslados,
              [](Wire& item, const TrasladoR& t) {
                  item.open("TrasladoR")
                      .element("Impuesto", t.Impuesto)
                      .element("Tasa", t.Tasa)
                      .element("Importe", t.Importe)
                      .element("NombreImpuesto", t.NombreImpuesto)
                      .close("TrasladoR");
              })
        .close("Impuestos");
}

// Has the same shape as writeImpuestos, but with its own element names and a rate in the
// retentions too, so the two cannot share their item writers.
void writeLocales(Wire& w, const ImpuestosLocalesR& l) {
    w.open("ComplementoImpuestosLocales")
        .element("TotaldeRetenciones", l.TotaldeRetenciones)
        .element("TotaldeTraslados", l.TotaldeTraslados)
        .list("RetencionesLocales", l.RetencionesLocales,
              [](Wire& item, const RetencionLocalR& r) {
                  item.open("RetencionLocalR")
                      .element("ImpLocRetenido", r.ImpLocRetenido)
                      .element("TasadeRetencion", r.TasadeRetencion)
                      .element("Importe", r.Importe)
                      .element("NombreImpuesto", r.NombreImpuesto)
                      .close("RetencionLocalR");
              })
        .list("TrasladosLocales", l.TrasladosLocales,
              [](Wire& item, const TrasladoLocalR& t) {
                  item.open("TrasladoLocalR")
                      .element("ImpLocTrasladado", t.ImpLocTrasladado)
                      .element("TasadeTraslado", t.TasadeTraslado)
                      .element("Importe", t.Importe)
                      .element("NombreImpuesto", t.NombreImpuesto)
                      .close("TrasladoLocalR");
              })
        .close("ComplementoImpuestosLocales");
}

}  // namespace

// The chain works on a temporary Wire that lives until the end of the statement, and text() copies
// the result out before then.
std::string writeCredenciales(const Credenciales& c) {
    return Wire()
        .open("credenciales")
        .element("Usuario", c.Usuario)
        .element("Cuenta", c.Cuenta)
        .element("Password", c.Password)
        .close("credenciales")
        .text();
}

std::string writeComprobante(const ComprobanteRemota& c) {
    Wire w;
    w.open("comprobante")
        .element("formaDePago", c.formaDePago)
        .element("condicionesDePago", c.condicionesDePago)
        .element("subTotal", c.subTotal)
        .nillable("descuento", c.descuento)
        .element("motivoDescuento", c.motivoDescuento)
        .element("TipoCambio", c.TipoCambio)
        .element("Moneda", c.Moneda)
        .element("total", c.total)
        .element("tipoDeComprobante", c.tipoDeComprobante)
        .element("metodoDePago", c.metodoDePago)
        .element("LugarExpedicion", c.LugarExpedicion)
        .element("NumCtaPago", c.NumCtaPago)
        .element("FolioFiscalOrig", c.FolioFiscalOrig)
        .element("SerieFolioFiscalOrig", c.SerieFolioFiscalOrig)
        .nillable("FechaFolioFiscalOrig", c.FechaFolioFiscalOrig)
        .nillable("MontoFolioFiscalOrig", c.MontoFolioFiscalOrig);
    // An absent nested record leaves out its whole element, so no empty Receptor is written. The
    // same holds for Impuestos and ComplementoImpuestosLocales.
    if (c.Receptor) writeReceptor(w, *c.Receptor);
    w.list("Conceptos", c.Conceptos, writeConcepto);
    if (c.Impuestos) writeImpuestos(w, *c.Impuestos);
    w.list("RegimenesFiscales", c.RegimenesFiscales, [](Wire& item, const RegimenFiscalR& r) {
        item.open("RegimenFiscalR").element("Regimen", r.Regimen).close("RegimenFiscalR");
    });
    if (c.ComplementoImpuestosLocales) writeLocales(w, *c.ComplementoImpuestosLocales);
    // These members follow the nested records, so they cannot be merged into the first chain
    // without changing the element order.
    w.element("Referencia", c.Referencia)
        .element("ClaveCFDI", c.ClaveCFDI)
        .element("PorcentajeDescuento", c.PorcentajeDescuento)
        .nillable("FechaTipoCambio", c.FechaTipoCambio)
        .element("ImporteConLetra", c.ImporteConLetra)
        .close("comprobante");
    return w.text();
}

}  // namespace morva::invoicing::remote
