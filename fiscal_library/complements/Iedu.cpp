#include "fiscal_library/complements/Iedu.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

const ElementType TXMLInstEducativas{
    .className = "TXMLInstEducativas",
    .attributes = {{"version"}, {"nombreAlumno"}, {"CURP"}, {"nivelEducativo"}, {"autRVOE"}, {"rfcPago"}}};

// Reset leaves the version out: the job writes it.
const ComplementType Iedu{"instEducativas", "iedu", sat::ns("/iedu"), &TXMLInstEducativas,
                          "version",        "",     "iedu.xsd",       sat::schema("/cfd/iedu/iedu.xsd")};

}  // namespace fiscora
