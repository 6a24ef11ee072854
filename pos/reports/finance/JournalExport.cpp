/*
 * Turns sales into a fixed-width accounting journal in three steps. readJournalGroups sums the
 * sales per day, customer and kind; journalLines walks those groups day by day, adding them into
 * credit and cash totals, and writes the lines; journalFile encodes them. The day grouping relies
 * on the order of the query, so the steps fit together only while groups arrive sorted by date.
 * The summary lines come from a table that pairs an account with the total it posts.
 */
#include "pos/reports/finance/JournalExport.h"

#include <QSqlQuery>
#include <array>

#include "common/Cp1252.h"
#include "common/Decimal.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"

namespace morva::reports {

namespace {

// The day totals of one kind of sale (credit or cash).
struct Totals {
    double total = 0;  // with taxes; posted for cash sales only
    double vatBase = 0;
    double vat = 0;
    double vatCost = 0;
    double iepsBase = 0;
    double ieps = 0;
    double iepsCost = 0;
    double untaxedBase = 0;
    double untaxedCost = 0;
    // This and the next field hold the cost, not the sale amount, of groups that sold for no more
    // than they cost.
    double belowCostVat = 0;
    double belowCostNoVat = 0;
};

void classify(const JournalGroup& g, Totals& t) {
    // Compares the total with taxes against the cost, and break-even counts as below cost. A total
    // of 50 with 8 of IVA and a cost of 60 gives -10, so 60 goes to belowCostVat and nothing to
    // the VAT fields.
    if (g.TotalConImpuestos - g.Costo <= 0) {
        if (g.IVA > 0) t.belowCostVat += g.Costo;
        else if (g.IVA == 0) t.belowCostNoVat += g.Costo;
        return;
    }
    // With a profit, a total of 116 made of 100 plus 16 of IVA and a cost of 70 adds 100 to
    // vatBase, 16 to vat and 70 to vatCost.
    if (g.IVA > 0 || g.IEPS > 0) {
        if (g.IVA > 0) {
            t.vatBase += g.TotalSinImpuestos;
            t.vat += g.IVA;
            t.vatCost += g.Costo;
        }
        if (g.IEPS > 0) {
            t.iepsBase += g.TotalSinImpuestos;
            t.ieps += g.IEPS;
            t.iepsCost += g.Costo;
        }
        return;
    }
    t.untaxedBase += g.TotalSinImpuestos;
    t.untaxedCost += g.Costo;
}

// One summary line: written when `when` is above 0, for `amount` on `account`.
struct SummaryRow {
    bool credit;
    // Pointers to members let one loop read whichever field a row names, from the credit or the
    // cash totals.
    double Totals::*when;
    const char* account;
    char flag;
    double Totals::*amount;
};

using T = Totals;
// Rows are written in this order. A tax row tests its base and not the tax, so it appears whenever
// its base row does. Only cash has a row for total, since credit sales are posted by customer
// lines. The array size must equal the number of rows: a missing row would leave null pointers for
// summaryLines to follow.
constexpr std::array<SummaryRow, 35> kSummary{{
    {true, &T::vatBase, "41010101", '1', &T::vatBase},
    {true, &T::vatBase, "21050100", '1', &T::vat},
    {true, &T::iepsBase, "41010100", '1', &T::iepsBase},
    {true, &T::iepsBase, "21070100", '1', &T::ieps},
    {true, &T::belowCostNoVat, "41010200", '1', &T::belowCostNoVat},
    {true, &T::belowCostNoVat, "51050200", '0', &T::belowCostNoVat},
    {true, &T::untaxedBase, "41010200", '1', &T::untaxedBase},
    {true, &T::vatCost, "51050100", '0', &T::vatCost},
    {true, &T::iepsCost, "41010400", '0', &T::iepsCost},
    {true, &T::untaxedCost, "51050200", '0', &T::untaxedCost},
    {true, &T::belowCostVat, "51050100", '0', &T::belowCostVat},
    {true, &T::belowCostNoVat, "51050100", '0', &T::belowCostNoVat},
    {true, &T::vatCost, "11030100", '1', &T::vatCost},
    {true, &T::iepsCost, "21070100", '1', &T::iepsCost},
    {true, &T::untaxedCost, "11030200", '1', &T::untaxedCost},
    {true, &T::belowCostVat, "11030100", '1', &T::belowCostVat},
    {true, &T::belowCostNoVat, "11030100", '1', &T::belowCostNoVat},
    {false, &T::total, "11020200", '0', &T::total},
    {false, &T::vatBase, "41010101", '1', &T::vatBase},
    {false, &T::vatBase, "21050100", '1', &T::vat},
    {false, &T::iepsBase, "XXXXXXXX", '1', &T::iepsBase},
    {false, &T::iepsBase, "XXXXXXX", '1', &T::ieps},
    {false, &T::belowCostNoVat, "41010200", '1', &T::belowCostNoVat},
    {false, &T::belowCostNoVat, "51050200", '0', &T::belowCostNoVat},
    {false, &T::untaxedBase, "41010200", '1', &T::untaxedBase},
    {false, &T::vatCost, "51050100", '0', &T::vatCost},
    {false, &T::iepsCost, "XXXXXXX", '0', &T::iepsCost},
    {false, &T::untaxedCost, "51050200", '0', &T::untaxedCost},
    {false, &T::belowCostVat, "51050100", '0', &T::belowCostVat},
    {false, &T::belowCostNoVat, "51050200", '0', &T::belowCostNoVat},
    {false, &T::vatCost, "11030100", '1', &T::vatCost},
    {false, &T::iepsCost, "XXXXXXXX", '1', &T::iepsCost},
    {false, &T::untaxedCost, "11030200", '1', &T::untaxedCost},
    {false, &T::belowCostVat, "11030100", '1', &T::belowCostVat},
    {false, &T::belowCostNoVat, "11030200", '1', &T::belowCostNoVat},
}};

// Blanks; none for a count of 0 or less, so a long value pushes the rest right.
QString SPACE(qsizetype Cantidad) { return Cantidad > 0 ? QString(Cantidad, QLatin1Char(' ')) : QString(); }

QString amount(double value) { return QString::fromStdString(fixedText(value, 2)); }

QString headerLine(const QDate& day, int number, const QString& concepto) {
    // The number sits right-aligned in four places: 7 becomes three blanks and "7".
    const QString folio = QString::number(number).right(4);
    // Blanks fill the text up to 101 characters, so the closing fields stay in their columns: a
    // concepto of 20 characters is followed by 81 blanks.
    return QStringLiteral("P  ") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("    3") + SPACE(6) +
           SPACE(4 - folio.size()) + folio + QStringLiteral(" 1") + SPACE(12) + concepto +
           SPACE(101 - concepto.trimmed().size()) + QStringLiteral("11 0 0");
}

QString summaryLine(const QString& account, char flag, double value) {
    const QString text = amount(value);
    // Account and amount are left-aligned in 42 and 20 places: "41010101" gets 34 blanks,
    // "1234.50" gets 13.
    return QStringLiteral("M  ") + account + SPACE(42 - account.size()) + QLatin1Char(flag) + QLatin1Char(' ') + text +
           SPACE(20 - text.size()) + QStringLiteral(" 0 ") + SPACE(9) + QStringLiteral("0.0");
}

QString customerLine(const JournalGroup& g) {
    const QString total = amount(g.TotalConImpuestos);
    // IdNom appears twice, first without its first character and later whole; "E1234" gives "1234"
    // and five blanks, then "E1234". The segment code is right-aligned in 98 places. A customer
    // missing from the clients table has empty codes, and blanks fill their room.
    return QStringLiteral("M  ") + g.CodContable + SPACE(29 - g.CodContable.trimmed().size()) + SPACE(3) +
           g.IdNom.mid(1) + SPACE(10 - g.IdNom.trimmed().size()) + QStringLiteral(" 0 ") + total +
           SPACE(21 - total.size()) + QLatin1Char('0') + SPACE(10) + QStringLiteral("0.0") + SPACE(18) + g.IdNom +
           SPACE(98 - g.CodSegmento.size()) + g.CodSegmento;
}

void summaryLines(const Totals& credit, const Totals& cash, QStringList& lines) {
    for (const SummaryRow& row : kSummary) {
        const Totals& t = row.credit ? credit : cash;
        // A total of zero or less writes no line, so a day without credit sales has no credit
        // rows.
        if (t.*row.when > 0) lines << summaryLine(QLatin1String(row.account), row.flag, t.*row.amount);
    }
}

}  // namespace

QList<JournalGroup> readJournalGroups(db::Database& db, const QDate& from, const QDate& to) {
    const db::Dialect& d = db.dialect();
    // Fecha carries a time, so grouping by it directly would split a day; year, month and day
    // together keep it whole.
    const QString day = QStringList{d.datePart(db::DatePart::Year, QStringLiteral("v.Fecha")),
                                    d.datePart(db::DatePart::Month, QStringLiteral("v.Fecha")),
                                    d.datePart(db::DatePart::Day, QStringLiteral("v.Fecha"))}
                            .join(QStringLiteral(", "));
    // A group's latest sale lies within its own day, so ordering by it keeps all groups of a day
    // together, as journalLines needs. The LEFT JOIN keeps sales whose customer is not in the
    // clients table.
    QSqlQuery rows = db.exec(
        QStringLiteral("SELECT MAX(v.Fecha), v.Cliente, SUM(v.Total), c.CodigoContable, c.IdNomina, "
                       "c.CodigoSegmentoNegocio, SUM(v.CostoNota), SUM(v.TotalIVA), SUM(v.TotalIEPS), SUM(v.SubTotal), "
                       "v.Credito FROM View_App_SaldosConCosto v LEFT JOIN tbl_app_clientes c ON v.Cliente = c.Id "
                       "WHERE v.Tipo = 'Venta' AND v.Fecha BETWEEN :fecha1 AND :fecha2 "
                       "GROUP BY %1, v.Cliente, v.Credito, c.CodigoContable, c.IdNomina, c.CodigoSegmentoNegocio "
                       "ORDER BY MAX(v.Fecha), v.Cliente")
            .arg(day),
        {{QStringLiteral("fecha1"), db::dayStart(from)}, {QStringLiteral("fecha2"), db::dayEnd(to)}});
    QList<JournalGroup> groups;
    while (rows.next()) {
        // Filled by position: the selected columns must stay in the order of JournalGroup's
        // fields.
        groups.append({db::dateTimeOf(rows.value(0)), rows.value(1).toInt(), rows.value(2).toDouble(),
                       rows.value(3).toString(), rows.value(4).toString(), rows.value(5).toString(),
                       rows.value(6).toDouble(), rows.value(7).toDouble(), rows.value(8).toDouble(),
                       rows.value(9).toDouble(), rows.value(10).toBool()});
    }
    return groups;
}

QStringList journalLines(const QList<JournalGroup>& groups, const QString& empresa,
                         const std::function<void(int done)>& progress) {
    const QString concepto = QStringLiteral("POL.CONS.ALMACEN ") + empresa;
    QStringList lines;
    QDate open;  // the day of the journal being written
    int number = 1;
    Totals credit;
    Totals cash;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const JournalGroup& g = groups[i];
        const QDate day = g.FechaVen.date();
        // A new date closes the day before and opens the next. The first group finds no open day,
        // so it writes just a header.
        if (day != open) {
            if (open.isValid()) {
                summaryLines(credit, cash, lines);
                // Without this reset the next day would post the earlier day's sums again.
                credit = cash = Totals{};
            }
            open = day;
            lines << headerLine(day, number++, concepto);
        }
        if (g.Credito) {
            lines << customerLine(g);
            classify(g, credit);
        } else {
            // Added here because classify leaves total alone; it covers every cash group, those
            // below cost included, and is posted as one sum for the day.
            cash.total += g.TotalConImpuestos;
            classify(g, cash);
        }
        if (progress) progress(int(i) + 1);
    }
    // No later group closes the last day, so its summary is written here. With no groups at all
    // the result is empty.
    if (open.isValid()) summaryLines(credit, cash, lines);
    return lines;
}

QByteArray journalFile(const QStringList& lines) {
    QByteArray file;
    for (const QString& line : lines) {
        // Windows-1252 uses one byte per character, so the widths counted in characters hold in
        // the file; in UTF-8 an accented letter would shift the rest of its line.
        const std::string bytes = cp1252::fromUtf8((line + QStringLiteral("\r\n")).toStdString());
        file.append(bytes.data(), qsizetype(bytes.size()));
    }
    return file;
}

}  // namespace morva::reports
