/*
 * Describes the donation complement as constant data: one element without children, and a
 * descriptor that points at it. The two meet in the attribute name leyenda, which the descriptor
 * pairs with the default legend text.
 */
#include "fiscal_library/complements/Donatarias.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

// Adjacent literals join with no break between them, so each piece but the last must end in its
// own space, or words such as "objeto" and "social" would run together.
const char* const DefaultDoneeLegend =
    "Este comprobante ampara un donativo, el cual será destinado por la donataria a los fines propios de su objeto "
    "social. En el caso de que los bienes donados hayan sido deducidos previamente para los efectos del impuesto "
    "sobre la renta, este donativo no es deducible. La reproducción no autorizada de este comprobante constituye un "
    "delito en los términos de las disposiciones fiscales.";

// The name leyenda is also the key of the default text in the descriptor, so rename it in both
// places.
const ElementType TXMLDonatarias{.className = "TXMLDonatarias",
                                 .attributes = {{"version"}, {"noAutorizacion"}, {"fechaAutorizacion"}, {"leyenda"}}};

// Bound by name alone, in any namespace.
const ComplementType Donatarias{"Donatarias",
                                "donat",
                                sat::ns("/donat"),
                                &TXMLDonatarias,
                                "version",
                                "1.1",
                                "donat11.xsd",
                                sat::schema("/cfd/donat/donat11.xsd"),
                                /*anyNamespace=*/true,
                                {{"leyenda", DefaultDoneeLegend}}};

}  // namespace fiscora
