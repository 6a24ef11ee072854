/*
 * Builds the small catalogue file that the step tests use in place of a full one. It creates the
 * file through createSatCatalogueFile() and then fills its three tables from literal arrays:
 * classes, product and service keys, and units. The tests compare row counts and some ids with
 * these arrays, so adding or removing a row here changes their expected numbers.
 */
#include "updater/tests/SatCatalogueFile.h"

#include "updater/steps/SatCatalogues.h"

namespace morva::updater::test {

void writeSatCatalogueFile(const QString& path) {
    // The returned pointer owns the open database and must outlive the inserts below; `file` only
    // refers to it.
    const auto catalogues = createSatCatalogueFile(path);
    db::Database& file = *catalogues;
    // Ids are kept as text so that a row fits one array of strings, and become integers on insert.
    // The highest, 4, is what a test expects from MAX(ID) after two copies.
    const char* const classes[][4] = {{"1", "Producto", "10", "Material vivo"},
                                      {"2", "Producto", "50", "Alimentos"},
                                      {"3", "Servicio", "80", "Servicios de gestión"},
                                      {"4", "Servicio", "81", "Servicios de ingeniería"}};
    for (const auto& c : classes)
        file.insert("Tbl_SAT_Clasif_ClavesProductosYServicios", {{"ID", QString::fromUtf8(c[0]).toInt()},
                                                                 {"Tipo", c[1]},
                                                                 {"cve_division", c[2]},
                                                                 {"division", QString::fromUtf8(c[3])},
                                                                 {"cve_grupo", "00"},
                                                                 {"Grupo", "General"},
                                                                 {"cve_clase", "00"},
                                                                 {"Clase", "General"}});
    // Four keys start with a division listed above: 50 twice, 80 and 81. "01010101" matches none
    // of them, and "80141600" has an empty start date.
    const char* const keys[][3] = {{"01010101", "No existe en el catálogo", "2017-01-01 00:00:00"},
                                   {"50202306", "Refrescos", "2017-01-01 00:00:00"},
                                   {"50181900", "Pan", "2017-01-01 00:00:00"},
                                   {"80141600", "Actividades de ventas", ""},
                                   {"81111500", "Ingeniería de software", "2017-01-01 00:00:00"}};
    for (const auto& k : keys)
        file.insert("Tbl_SAT_ClavesProductosYServicios", {{"ClaveProdServ", k[0]},
                                                          {"Descripcion", QString::fromUtf8(k[1])},
                                                          {"FechaDeInicioVigencia", k[2]},
                                                          {"FechaDeFinalVigencia", ""},
                                                          {"IncluirIVATrasladado", "Sí"},
                                                          {"IncluirIEPSTrasladado", "No"},
                                                          {"Complemento", ""}});
    // Id 2 must stay "KGM", as a test reads it back by id after the copy. "A75", which the steps
    // give to unit 14, is not among these rows.
    const char* const units[][3] = {
        {"1", "H87", "Pieza"}, {"2", "KGM", "Kilogramo"}, {"3", "E48", "Unidad de servicio"}};
    for (const auto& u : units)
        file.insert("Tbl_SAT_Unidades", {{"Id", QString::fromUtf8(u[0]).toInt()},
                                         {"ClaveUnidad", u[1]},
                                         {"Nombre", u[2]},
                                         {"FechaDeInicioDeVigencia", "2017-01-01"}});
}

}  // namespace morva::updater::test
