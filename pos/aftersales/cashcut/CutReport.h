#pragma once

#include <QString>

#include "pos/aftersales/cashcut/CutFilter.h"
#include "reporting/ReportData.h"

namespace morva::db {
class Database;
}

namespace morva::aftersales {

// Parts of the report the cashier leaves out ("Excluir los siguientes datos").
struct CutExclusions {
    bool notas = false;  // "Conteo de notas"
    bool iva = false;    // "Desglose de IVA"
    bool ieps = false;   // "Desglose de IEPS"
    bool ish = false;    // "Desglose de ISH"
};

// What the records say was taken in, and how the declaration differs.
struct CutTotals {
    double totalefectivo = 0;
    double totaltarjetas = 0;
    double totalcheques = 0;
    double difefectivo = 0;
    double diftarjetas = 0;
    double difcheques = 0;
};

struct CutReport {
    report::ReportData data;  // the cut template's datasets and variables
    CutTotals totals;
};

// The cut's report for the rows of `filter`, compared with the declared row
// `declaredId` (the one just stored, never an older uncounted one).
CutReport buildCutReport(db::Database& db, const CutFilter& filter, qint64 declaredId, const CutExclusions& exclusions,
                         const QString& cajero);

}  // namespace morva::aftersales
