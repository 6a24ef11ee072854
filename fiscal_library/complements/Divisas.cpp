/*
 * Describes the currency exchange complement as one flat element with two attributes, which the
 * descriptor ties to its prefix and namespace.
 */
#include "fiscal_library/complements/Divisas.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

const ElementType TXMLDivisas{
    .className = "TXMLDivisas", .attributes = {{"version"}, {"tipoOperacion"}}, .textWrite = WriteRule::Plain};

const ComplementType Divisas{"Divisas", "divisas", sat::ns("/divisas"), &TXMLDivisas, "version", "1.0", "", ""};

}  // namespace fiscora
