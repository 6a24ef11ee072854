#pragma once

#include <string>

namespace morva {

// Whole units of an amount in capital words: language 1 Spanish, 2 Catalan;
// mode 1 masculine, 2 feminine. The cents are not written; callers append them.
// A negative amount, one above 999,999,999,999.99, or a language or mode
// outside 1-2 throws SilentAbort("ERROR EN ARGUMENTOS").
std::string NumLetra(double amount, int idioma = 1, int modo = 1);

// The total in words as printed on documents:
// "DOSCIENTOS SESENTA Y NUEVE PESOS 58/100 M.N.".
std::string importeConLetra(double amount);

}  // namespace morva
