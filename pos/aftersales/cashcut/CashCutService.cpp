/*
 * Stores what a cashier declares for a day and user, prints it against the recorded movements and
 * marks the counted rows as closed. process is the main path: declare checks the five texts,
 * upsert commits them as one row, ImprimirCorte hands that row's id to the report, and
 * clearRunningCash follows. rowOf serves both upsert and ActivarTxt, which turns the stored row
 * into box texts and locks. The declaration is committed before printing starts, so a printer
 * failure does not lose it. Closing has to come after the report is built, because shift mode
 * reads only uncounted rows.
 */
#include "pos/aftersales/cashcut/CashCutService.h"

#include <array>
#include <exception>

#include "common/Decimal.h"
#include "pos/core/DeviceSettings.h"
#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "schema/Database.h"
#include "schema/KeyLock.h"
#include "schema/SqlTime.h"

namespace morva::aftersales {

namespace {

// A typed amount a column holds; nullopt for anything else.
std::optional<double> number(const QString& text) {
    double value = 0;
    // Text that parses is still refused when storable rejects the value, and callers treat both
    // failures alike, as an incomplete entry.
    if (!parseNumber(text.trimmed().toStdString(), value) || !storable(value, Sign::Any)) return std::nullopt;
    return value;
}

QString shown(double value) { return QString::fromStdString(plainText(value)); }

// The tables whose rows a closed cut counts, in the order they are marked.
constexpr std::array kCountedTables = {
    "tbl_app_saldos",        "tbl_app_cortedecaja",      "tbl_app_KardexRetiros",        "tbl_app_credito",
    "tbl_app_kardexcredito", "tbl_app_saldoscanceladas", "tbl_app_saldospagosapartados", "tbl_app_kardex"};

}  // namespace

// Corte is not part of the condition, so a cut that is already closed is still found. With several
// rows in the day the lowest Id is taken.
std::optional<CutRow> CashCutService::rowOf(const QDate& day, int usuario) const {
    QSqlQuery q = ctx_.db.exec(
        QStringLiteral("SELECT Id, SaldoInicial, Efectivo, Dolares, Tarjeta, Cheques, TipoDeCambio "
                       "FROM tbl_app_cortedecaja WHERE Fecha BETWEEN :desde AND :hasta "
                       "AND Usuario = :usuario ORDER BY Id"),
        {{QStringLiteral("desde"), db::dayStart(day)},
         {QStringLiteral("hasta"), db::dayEnd(day)},
         {QStringLiteral("usuario"), usuario}});
    if (!q.next()) return std::nullopt;
    // The fields are filled by position, so the SELECT list and the members of CutRow must stay in
    // the same order.
    return CutRow{q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                  q.value(4).toDouble(),   q.value(5).toDouble(), q.value(6).toDouble()};
}

EntryState CashCutService::ActivarTxt(const QDate& day, int usuario) const {
    const std::optional<CutRow> row = rowOf(day, usuario);
    EntryState state;
    if (row && row->declared()) {
        state.shown = {shown(row->SaldoInicial), shown(row->Efectivo), shown(row->Dolares), shown(row->Tarjeta),
                       shown(row->Cheques)};
        state.amountsEnabled = false;
        state.fundEnabled = false;
        state.focusProcess = true;
        return state;
    }
    const QString zero = QStringLiteral("0");
    // An undeclared row holds -1 in its amounts, so zeros are shown in their place. A fund of 500
    // stored alone gives 500, 0, 0, 0, 0 with the fund box locked, while a stored fund of 0 leaves
    // that box open.
    state.shown = {row ? shown(row->SaldoInicial) : zero, zero, zero, zero, zero};
    state.fundEnabled = !row || row->SaldoInicial <= 0;
    return state;
}

qint64 CashCutService::upsert(const QDateTime& fecha, int usuario, const CutRow& v) {
    const QVariantMap values = {
        {QStringLiteral("SaldoInicial"), v.SaldoInicial}, {QStringLiteral("Efectivo"), v.Efectivo},
        {QStringLiteral("Dolares"), v.Dolares},           {QStringLiteral("Tarjeta"), v.Tarjeta},
        {QStringLiteral("Cheques"), v.Cheques},           {QStringLiteral("TipoDeCambio"), v.TipoDeCambio}};
    // The lock has to be taken before rowOf looks for the row, or two callers could both find none
    // and both insert. Its key holds the date without the time, so different hours of one day meet
    // on the same lock.
    return ctx_.db.transaction([&]() -> qint64 {
        // One row per day and user, even when two tills declare at once.
        db::lockKey(ctx_.db,
                    QStringLiteral("tbl_app_cortedecaja %1 %2").arg(fecha.date().toString(Qt::ISODate)).arg(usuario));
        if (const std::optional<CutRow> row = rowOf(fecha.date(), usuario)) {
            QVariantMap params = values;
            params.insert(QStringLiteral("id"), row->Id);
            // Corte goes back to false, so a cut declared again after closing becomes uncounted.
            // Fecha is not updated and keeps the time of the first insert.
            ctx_.db.exec(QStringLiteral("UPDATE tbl_app_cortedecaja SET SaldoInicial = :SaldoInicial, "
                                        "Efectivo = :Efectivo, Dolares = :Dolares, Tarjeta = :Tarjeta, "
                                        "Cheques = :Cheques, TipoDeCambio = :TipoDeCambio, Corte = %1 WHERE Id = :id")
                             .arg(ctx_.db.dialect().boolean(false)),
                         params);
            return row->Id;
        }
        QVariantMap row = values;
        row.insert(QStringLiteral("Fecha"), db::sqlDateTime(fecha));
        row.insert(QStringLiteral("Usuario"), usuario);
        row.insert(QStringLiteral("Corte"), false);
        return ctx_.db.insertReturningId(QStringLiteral("tbl_app_cortedecaja"), row);
    });
}

bool CashCutService::storeFund(const QDateTime& fecha, int usuario, const QString& fund) {
    const std::optional<double> saldo = number(fund);
    if (!saldo) {
        ctx_.messages.show(kCapturaIncompleta);
        return false;
    }
    // The other amounts keep the -1 of CutRow, which is how declared() tells a fund from a
    // declaration. On an existing row the update writes those -1 values too.
    CutRow row;
    row.SaldoInicial = *saldo;
    upsert(fecha, usuario, row);
    return true;
}

std::optional<CutRow> CashCutService::declare(const QDateTime& fecha, int usuario, const CutEntry& entry) {
    // The five boxes are parsed before anything is stored, so one bad box leaves the day's row as
    // it was.
    std::array<std::optional<double>, 5> v = {number(entry.fund), number(entry.cash), number(entry.dollars),
                                              number(entry.cards), number(entry.cheques)};
    for (const std::optional<double>& value : v)
        if (!value) {
            ctx_.messages.show(kCapturaIncompleta);
            return std::nullopt;
        }
    CutRow row;
    row.SaldoInicial = *v[0];
    row.Efectivo = r4(*v[1]);
    row.Dolares = *v[2];
    row.Tarjeta = r4(*v[3]);
    row.Cheques = r4(*v[4]);
    // The rate is stored with the row and the report multiplies the dollars by this stored value,
    // so a later change of the setting does not alter the declared cut.
    row.TipoDeCambio = ctx_.conf.ConfTipoCambio;
    row.Id = upsert(fecha, usuario, row);
    return row;
}

CutTotals CashCutService::ImprimirCorte(const CutFilter& filter, qint64 declaredId, const CutExclusions& exclusions,
                                        const QString& cajero) {
    // This stays outside the try, so a failed query reaches the caller instead of being shown as a
    // printing error.
    CutReport cut = buildCutReport(ctx_.db, filter, declaredId, exclusions, cajero);
    devices::PrintJob job;
    job.settings = core::printSettingsOf(ctx_.conf, core::TicketDocument::Corte);
    job.templates = core::templatesOf(core::TicketDocument::Corte);
    job.data = std::move(cut.data);
    bool asked = false;
    const auto offerToClose = [&] {
        // Set before the question is put, so an exception raised later in the printing does not
        // make the catch block ask again.
        asked = true;
        if (ctx_.messages.confirm(kCerrarCorte)) close(filter.usuario);
    };
    if (filter.porTurno) job.afterCopy = offerToClose;
    try {
        devices::applyPrintRule(ctx_.printer, job);
    } catch (const std::exception& error) {
        // The declaration is stored: the cut goes on without its report.
        ctx_.messages.show(QString::fromUtf8(error.what()), core::MessageKind::Error);
        if (filter.porTurno && !asked) offerToClose();
    }
    return cut.totals;
}

void CashCutService::close(int usuario) {
    // The tables are marked together or not at all. The condition matches the one of shift mode,
    // the exact user and Corte false on any date, so user 0 means rows stored with 0 and not
    // everybody.
    ctx_.db.transaction([&] {
        for (const char* table : kCountedTables)
            ctx_.db.exec(
                QStringLiteral("UPDATE %1 SET Corte = %2 WHERE Usuario = :usuario AND Corte = %3")
                    .arg(QLatin1String(table), ctx_.db.dialect().boolean(true), ctx_.db.dialect().boolean(false)),
                {{QStringLiteral("usuario"), usuario}});
    });
}

void CashCutService::clearRunningCash(int usuario) {
    ctx_.db.exec(QStringLiteral("DELETE FROM tbl_tmp_efectivoacumulado WHERE Usuario = :usuario"),
                 {{QStringLiteral("usuario"), usuario}});
}

std::optional<CutRow> CashCutService::process(const QDateTime& fecha, const CutFilter& filter, const CutEntry& entry,
                                              const CutExclusions& exclusions, const QString& cajero) {
    std::optional<CutRow> row = declare(fecha, filter.usuario, entry);
    if (!row) return std::nullopt;
    // A printing exception is handled inside, so the running cash is cleared even when nothing was
    // printed, or when the cashier chose not to close.
    ImprimirCorte(filter, row->Id, exclusions, cajero);
    clearRunningCash(filter.usuario);
    return row;
}

}  // namespace morva::aftersales
