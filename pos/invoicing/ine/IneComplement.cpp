/*
 * Checks the INE complement and puts it into the original string and the XML. Both outputs use the
 * same order and trim the account ids alike, so the sealed text matches the written one. The state
 * part depends on `claveEntidad`: without it the scope and the state account are ignored
 * throughout.
 */
#include "pos/invoicing/ine/IneComplement.h"

#include <QRegularExpression>
#include <QString>

#include "common/XmlDocument.h"
#include "pos/invoicing/InvoiceTexts.h"
#include "pos/invoicing/OriginalString.h"
#include "pos/invoicing/SealMaterial.h"

namespace morva::invoicing {
namespace {

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

void requireAccountId(const std::string& id) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    // An empty id is allowed; otherwise it takes one to six digits, so "123456" passes and
    // "1234567" or "12a" is refused.
    if (!id.empty() && !digits.match(QString::fromStdString(id)).hasMatch()) throw InvoiceRefusal(texts::kIneAccountId);
}

}  // namespace

void IneComplement::check() const {
    if (!inUse()) return;
    requireAccountId(trimmed(idContabilidadNacional));
    // A state account without an entity isn't written, so it isn't checked either.
    if (!claveEntidad.empty()) requireAccountId(trimmed(idContabilidadEstatal));
}

void IneComplement::appendTo(OriginalString& chain) const {
    if (!inUse()) return;
    for (const std::string& value : {std::string("1.1"), tipoProceso, tipoComite, trimmed(idContabilidadNacional)})
        chain.AgregarACadenaOriginal(value);
    if (claveEntidad.empty()) return;
    chain.AgregarACadenaOriginal(claveEntidad);
    chain.AgregarACadenaOriginal(ambito);
    chain.AgregarACadenaOriginal(trimmed(idContabilidadEstatal));
}

// Doesn't test inUse() as the other two do, so the caller has to decide whether the node belongs
// in the document.
void IneComplement::writeInto(xmlNode* complemento) const {
    xmlNode* ine = xmlNewChild(complemento, nullptr, xml::chars("INE"), nullptr);
    // The node first takes its parent's namespace; this replaces it with its own, which the child
    // nodes below reuse.
    xmlSetNs(ine, xmlNewNs(ine, xml::chars(kIneNamespace), xml::chars("ine")));
    xmlNewProp(ine, xml::chars("Version"), xml::chars("1.1"));
    xmlNewProp(ine, xml::chars("TipoProceso"), xml::chars(tipoProceso));
    if (!trimmed(tipoComite).empty()) xmlNewProp(ine, xml::chars("TipoComite"), xml::chars(tipoComite));
    if (const std::string id = trimmed(idContabilidadNacional); !id.empty())
        xmlNewProp(ine, xml::chars("IdContabilidad"), xml::chars(id));
    if (claveEntidad.empty()) return;
    xmlNode* entidad = xmlNewChild(ine, ine->ns, xml::chars("Entidad"), nullptr);
    xmlNewProp(entidad, xml::chars("ClaveEntidad"), xml::chars(claveEntidad));
    if (!ambito.empty()) xmlNewProp(entidad, xml::chars("Ambito"), xml::chars(ambito));
    // The Contabilidad node exists only to hold the id, so without one it is left out.
    if (const std::string id = trimmed(idContabilidadEstatal); !id.empty())
        xmlNewProp(xmlNewChild(entidad, ine->ns, xml::chars("Contabilidad"), nullptr), xml::chars("IdContabilidad"),
                   xml::chars(id));
}

}  // namespace morva::invoicing
