/*
 * Describes the generation-service provider complement as one flat element without children or a
 * version attribute, plus the descriptor that points at it.
 */
#include "fiscal_library/complements/PSGECFD.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

// Only noAutorizacion is declared an integer; the attribute of that name in the donees complement
// keeps the default kind. Text and integers have separate write rules, so both are set to make the
// whole element plain.
const ElementType TXMLPrestadoresDeServiciosDeCFD{.className = "TXMLPrestadoresDeServiciosDeCFD",
                                                  .attributes = {{"nombre"},
                                                                 {"rfc"},
                                                                 {"noCertificado"},
                                                                 {"fechaAutorizacion"},
                                                                 {"noAutorizacion", ValueKind::Integer},
                                                                 {"selloDelPSGECFD"}},
                                                  .textWrite = WriteRule::Plain,
                                                  .integerWrite = WriteRule::Plain};

// Bound by name alone, in any namespace; Reset writes nothing.
const ComplementType PrestadoresDeServiciosDeCFD{
    "PrestadoresDeServiciosDeCFD", "psgecfd", sat::ns("/psgecfd"), &TXMLPrestadoresDeServiciosDeCFD, "", "", "", "",
    /*anyNamespace=*/true};

}  // namespace fiscora
