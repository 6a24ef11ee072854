/*
 * Holds the fixed choices of tax regime as display texts, each a three-digit code, a space and the
 * name, handed out through one shared list.
 */
#include "pos/config/settings/CompanyLists.h"

namespace morva::config {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. C++ runs this first build once even when threads call together.
const QStringList& taxRegimes() {
    // Position is the display order and is not numeric: 607 follows 628 and 615 comes last, so
    // sorting by code would move both entries up.
    static const QStringList regimes = {"601 General de Ley Personas Morales",
                                        "603 Personas Morales con Fines no Lucrativos",
                                        "605 Sueldos y Salarios e Ingresos Asimilados a Salarios",
                                        "606 Arrendamiento",
                                        "608 Demás ingresos",
                                        "609 Consolidación",
                                        "610 Residentes en el Extranjero sin Establecimiento Permanente en México",
                                        "611 Ingresos por Dividendos (socios y accionistas)",
                                        "612 Personas Físicas con Actividades Empresariales y Profesionales",
                                        "614 Ingresos por intereses",
                                        "616 Sin obligaciones fiscales",
                                        "620 Sociedades Cooperativas de Producción que optan por diferir sus ingresos",
                                        "621 Incorporación Fiscal",
                                        "622 Actividades Agrícolas, Ganaderas, Silvícolas y Pesqueras",
                                        "623 Opcional para Grupos de Sociedades",
                                        "624 Coordinados",
                                        "628 Hidrocarburos",
                                        "607 Régimen de Enajenación o Adquisición de Bienes",
                                        "629 De los Regímenes Fiscales Preferentes y de las Empresas Multinacionales",
                                        "630 Enajenación de acciones en bolsa de valores",
                                        "615 Régimen de los ingresos por obtención de premios"};
    return regimes;
}

}  // namespace morva::config
