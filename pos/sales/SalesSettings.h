#pragma once

#include <QString>

namespace morva::sales {

// The settings the sales cart reads, under their setting names. The program
// fills it from its application context; tests set the fields they need.
struct SalesSettings {
    double ConfIVA = 16;
    double ConfTipoCambio = 1;         // an empty or "0" setting already reads as 1
    int ConfDecimales = 2;             // 4 = amounts shown with four decimals
    int ConfInventarios = 0;           // 1 = never refuse a sale for lack of stock
    QString ConfSumarProductos = "0";  // "1" = a repeated product adds to its line
    int ConfBarrasPrioritario = 0;     // 1 = barcode first
    int ConfUtilizaCeros = 0;          // 1 = scale-label codes matched as barcodes
    int ConfCategorias = 0;            // 1 = ask for the quantity after the code
    int ConfRemAut = 0;                // not 0 = charge a loaded remission at once
    int ConfVenGraAct = 0;             // 1 = button pad shown
    QString ConfBasAct = "0";          // "1" = weighed products are read from the scale
    QString ConfEAN13 = "0";           // "1" = the layouts of tbl_app_EAN13 are decoded
    QString ConfPrecioEspecialSIVA = "0";  // "1" = typed prices are without taxes

    // Scale labels (one layout).
    int PLUAct = 0;
    int PLULong = 0;
    int PLUIdLong = 0;
    int PLUIdId = 0;
    int PLUPLUPos = 0;
    int PLUPLULong = 0;
    int PLUPesoPos = 0;
    int PLUPesoLong = 0;
    int PLUPesoEnt = 0;

    // E-wallet card codes.
    int MonAct = 0;
    int MonLonCod = 0;
    int MonPosIde = 0;
    int MonLonIde = 0;
    QString MonIde;
};

}  // namespace morva::sales
