/*
 * Builds the two state lists from one shared list of 31 names, adding the capital under the name
 * and at the place each list wants. Each list is made on its first call and the same object is
 * returned from then on, so callers share it and cannot change it.
 */
#include "pos/core/FederalEntities.h"

namespace morva::core {
namespace {

// In alphabetical order without the capital, which each list places itself.
QStringList statesWith(const QString& capital, const QString& before) {
    QStringList states = {"Aguascalientes",
                          "Baja California",
                          "Baja California Sur",
                          "Campeche",
                          "Chiapas",
                          "Chihuahua",
                          "Coahuila de Zaragoza",
                          "Colima",
                          "Durango",
                          "Estado de México",
                          "Guanajuato",
                          "Guerrero",
                          "Hidalgo",
                          "Jalisco",
                          "Michoacán",
                          "Morelos",
                          "Nayarit",
                          "Nuevo León",
                          "Oaxaca",
                          "Puebla",
                          "Querétaro",
                          "Quintana Roo",
                          "San Luis Potosí",
                          "Sinaloa",
                          "Sonora",
                          "Tabasco",
                          "Tamaulipas",
                          "Tlaxcala",
                          "Veracruz",
                          "Yucatán",
                          "Zacatecas"};
    // The name in before must be spelled exactly as above, since indexOf gives -1 for one it does
    // not find. Coahuila de Zaragoza stands at index 6, so Ciudad de México takes 6 and pushes it
    // to 7; Distrito Federal takes 8 from Durango.
    states.insert(states.indexOf(before), capital);
    return states;
}

}  // namespace

const QStringList& companyStates() {
    static const QStringList states = statesWith("Ciudad de México", "Coahuila de Zaragoza");
    return states;
}

const QStringList& branchStates() {
    static const QStringList states = statesWith("Distrito Federal", "Durango");
    return states;
}

}  // namespace morva::core
