#pragma once

#include <libxml/tree.h>

#include <string>

namespace morva::invoicing {

class OriginalString;

inline constexpr const char* kIneNamespace = "http://www.sat.gob.mx/ine";
inline constexpr const char* kIneLocation = "http://www.sat.gob.mx/sitio_internet/cfd/ine/ine11.xsd";

// The INE 1.1 complement as chosen in "Complemento INE": the texts of its
// controls, empty when nothing is chosen or typed.
struct IneComplement {
    std::string tipoProceso, tipoComite, idContabilidadNacional, claveEntidad, ambito, idContabilidadEstatal;

    // Written whenever a process type is chosen.
    bool inUse() const { return !tipoProceso.empty(); }
    // The accounting ids must be 1 to 6 digits; throws InvoiceRefusal.
    void check() const;
    // Its values in the original string's order.
    void appendTo(OriginalString& chain) const;
    // `ine:INE` under `complemento` (a cfdi:Complemento element).
    void writeInto(xmlNode* complemento) const;
};

}  // namespace morva::invoicing
