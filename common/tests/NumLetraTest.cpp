#include <gtest/gtest.h>

#include "common/NumLetra.h"
#include "common/SilentAbort.h"

namespace morva {
namespace {

struct Case {
    double amount;
    int idioma;
    int modo;
    const char* words;
};

TEST(NumLetraTest, WritesTheWholeUnits) {
    const Case cases[] = {
        {0, 1, 1, "CERO"},
        {0.50, 1, 1, "CERO"},
        {1, 1, 1, "UN"},
        {1, 1, 2, "UNA"},
        {21, 1, 1, "VEINTIUN"},
        {100, 1, 1, "CIEN"},
        {101, 1, 1, "CIENTO UN"},
        {115, 1, 1, "CIENTO QUINCE"},
        {121, 1, 1, "CIENTO VEINTIUN"},
        {269.58, 1, 1, "DOSCIENTOS SESENTA Y NUEVE"},
        {1000, 1, 1, "MIL"},
        {1001, 1, 1, "MIL UN"},
        {21000, 1, 1, "VEINTIUN MIL"},
        {200, 1, 2, "DOSCIENTAS"},
        {200000000, 1, 2, "DOSCIENTOS MILLONES"},
        {1000000, 1, 1, "UN MILLON"},
        {2000000, 1, 1, "DOS MILLONES"},
        {1000000000, 1, 1, "MIL MILLONES"},
        {1234.56, 1, 1, "MIL DOSCIENTOS TREINTA Y CUATRO"},
        {999999999999.0, 1, 1,
         "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE "
         "MIL NOVECIENTOS NOVENTA Y NUEVE"},
        {32, 2, 1, "TRENTA-DOS"},
        {12.50, 2, 1, "DOTZE AMB"},
        {2, 2, 2, "DUES"},
        {200, 2, 2, "DOS-CENTES"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumLetra(c.amount, c.idioma, c.modo), c.words) << c.amount << " " << c.idioma << c.modo;
}

TEST(NumLetraTest, BadArgumentsStopTheCaller) {
    const Case cases[] = {{-1, 1, 1, ""}, {1000000000000.0, 1, 1, ""}, {5, 3, 1, ""}, {5, 1, 0, ""}};
    for (const auto& c : cases) {
        try {
            NumLetra(c.amount, c.idioma, c.modo);
            ADD_FAILURE() << "sin error para " << c.amount;
        } catch (const SilentAbort& e) {
            EXPECT_STREQ(e.what(), "ERROR EN ARGUMENTOS");
        }
    }
}

TEST(NumLetraTest, TotalInWordsCarriesTheCents) {
    EXPECT_EQ(importeConLetra(269.58), "DOSCIENTOS SESENTA Y NUEVE PESOS 58/100 M.N.");
    EXPECT_EQ(importeConLetra(100), "CIEN PESOS 00/100 M.N.");
    EXPECT_EQ(importeConLetra(0.999), "UN PESOS 00/100 M.N.");
}

}  // namespace
}  // namespace morva
