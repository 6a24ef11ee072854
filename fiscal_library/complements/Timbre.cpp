/*
 * Describes the stamp as one flat element whose six attributes hold its identifier, time,
 * certificate number and both seals, with a descriptor that points at it.
 */
#include "fiscal_library/complements/Timbre.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

// The stamp writes plainly: an empty value still gives the attribute.
const ElementType TXMLTimbreFiscalDigital{
    .className = "TXMLTimbreFiscalDigital",
    .attributes = {{"version"}, {"UUID"}, {"FechaTimbrado"}, {"selloCFD"}, {"noCertificadoSAT"}, {"selloSAT"}},
    .textWrite = WriteRule::Plain};

// The schema path starts at /TimbreFiscalDigital, not under /cfd as the other schema paths here
// do; keep it so.
const ComplementType TimbreFiscalDigital{"TimbreFiscalDigital",
                                         "tfd",
                                         sat::ns("/TimbreFiscalDigital"),
                                         &TXMLTimbreFiscalDigital,
                                         "version",
                                         "1.0",
                                         "TimbreFiscalDigital.xsd",
                                         sat::schema("/TimbreFiscalDigital/TimbreFiscalDigital.xsd")};

}  // namespace fiscora
