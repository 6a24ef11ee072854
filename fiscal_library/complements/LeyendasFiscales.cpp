/*
 * Describes the tax legends complement: a root that carries the version and takes Leyenda items,
 * each holding its text and what it cites. The descriptor reaches the item type only through the
 * root.
 */
#include "fiscal_library/complements/LeyendasFiscales.h"

#include "fiscal_library/binding/Sat.h"

namespace fiscora {

// Legends write plainly: an empty provision or rule still gives its attribute.
const ElementType TXMLLeyenda{.className = "TXMLLeyenda",
                              .attributes = {{"disposicionFiscal"}, {"norma"}, {"textoLeyenda"}},
                              .textWrite = WriteRule::Plain};
// The root sets the plain rule for itself, so an empty version still gives its attribute too.
const ElementType TXMLLeyendasFiscales{.className = "TXMLLeyendasFiscales",
                                       .attributes = {{"version"}},
                                       .children = {{"Leyenda", &TXMLLeyenda}},
                                       .itemTag = "Leyenda",
                                       .textWrite = WriteRule::Plain};

// The prefix and the schema file use the short leyendasFisc, while the namespace and the schema
// folder use leyendasFiscales; keep each spelling where it is.
const ComplementType LeyendasFiscales{"LeyendasFiscales",
                                      "leyendasFisc",
                                      sat::ns("/leyendasFiscales"),
                                      &TXMLLeyendasFiscales,
                                      "version",
                                      "1.0",
                                      "leyendasFisc.xsd",
                                      sat::schema("/cfd/leyendasFiscales/leyendasFisc.xsd")};

}  // namespace fiscora
