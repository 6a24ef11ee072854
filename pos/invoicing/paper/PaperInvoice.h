#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "reporting/ReportData.h"
#include "reporting/TemplateLocator.h"

namespace morva::db {
class Database;
}

namespace morva::invoicing {

// The print form of a paper invoice mode: 1 the pre-printed form, 2 the form
// with the two-dimensional code.
QString paperTemplate(int mode);

// The VAT rate printed on a paper invoice: the note's own, else `confIva`.
double paperVatRate(db::Database& db, qint64 note, double confIva);

// The data of a paper invoice's form: the lines of `notes` (Fdata, by name
// when `alphabetical`), the customer (FDCliente), the amount in words
// (FDConLetra), the totals (DSTotales, mode 1) and the variables "Notas" and
// "IVA". No notes give empty datasets with their fields.
report::ReportData paperPrintData(db::Database& db, const std::vector<qint64>& notes, qint64 customer, double vatRate,
                                  int mode, bool alphabetical);

// "Generar Factura" in the paper modes.
struct PaperRequest {
    int mode = 1;
    QString number;  // txtfactura as typed
    std::vector<qint64> notes;
    qint64 customer = 0;
    QDateTime fechaFac;
};

struct PaperOutcome {
    QString refusal;            // the message of the check that stopped it; empty once marked
    bool selectNumber = false;  // the number box takes the focus with its text selected
    report::ReportData data;    // the form's data, once the notes are marked
};

// Issues and reprints paper invoices: the notes marked with the typed number,
// the form shown from its template.
class PaperInvoicing {
public:
    PaperInvoicing(db::Database& db, report::TemplateLocator templates, double confIva, bool alphabetical)
        : db_(db), templates_(std::move(templates)), confIva_(confIva), alphabetical_(alphabetical) {}

    // Mode 2 with automatic numbering: FacturaSerie and the number taken. The
    // counter stays raised whatever follows.
    QString takeAutomaticNumber();
    // The checks; then the form's template is loaded (a missing one throws
    // report::ReportError before anything changes) and, in one transaction,
    // the notes are marked and the form's data read.
    PaperOutcome generate(const PaperRequest& request);
    // The form's data of the paper invoice `folio`, nothing changed; nothing
    // when no note carries it.
    std::optional<report::ReportData> reprint(const QString& folio, int mode);

private:
    db::Database& db_;
    report::TemplateLocator templates_;
    double confIva_;
    bool alphabetical_;
};

}  // namespace morva::invoicing
