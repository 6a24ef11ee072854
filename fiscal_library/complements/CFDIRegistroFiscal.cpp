/*
 * Describes a single childless element with two text attributes, Version and Folio, to the binding
 * layer, and ties that table to its prefix, namespace and version in one ComplementType.
 */
#include "fiscal_library/complements/CFDIRegistroFiscal.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

const ElementType TXMLCFDIRegistroFiscal{.className = "TXMLCFDIRegistroFiscal", .attributes = {{"Version"}, {"Folio"}}};

const ComplementType CFDIRegistroFiscal{"CFDIRegistroFiscal",
                                        "registrofiscal",
                                        sat::ns("/registrofiscal"),
                                        &TXMLCFDIRegistroFiscal,
                                        "Version",
                                        "1.0",
                                        "",
                                        ""};

}  // namespace fiscora
