/*
 * Describes one childless element with two text attributes, Version and TAR, to the binding layer.
 * The ComplementType points at that table by address and builds its namespace and schema location
 * from the shared bases in Sat.h.
 */
#include "fiscal_library/complements/AcreditamientoIEPS.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

const ElementType TXMLAcreditamientoIEPS{.className = "TXMLAcreditamientoIEPS", .attributes = {{"Version"}, {"TAR"}}};

// Reset leaves the version out: the job writes it.
const ComplementType AcreditamientoIEPS{"acreditamientoIEPS",
                                        "aieps",
                                        sat::ns("/acreditamiento"),
                                        &TXMLAcreditamientoIEPS,
                                        "Version",
                                        "",
                                        "AcreditamientoIEPS10.xsd",
                                        sat::schema("/cfd/acreditamiento/AcreditamientoIEPS10.xsd")};

}  // namespace fiscora
