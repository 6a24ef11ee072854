#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "pos/aftersales/cashcut/CutReport.h"
#include "pos/devices/PrintRule.h"

namespace morva::db {
class Database;
}
namespace morva::core {
class MessageService;
struct Settings;
}  // namespace morva::core

namespace morva::aftersales {

inline const QString kCapturaIncompleta = QStringLiteral(
    "Por favor asegurate de que han sido capturados todos los datos, gracias!");
inline const QString kCerrarCorte = QStringLiteral("Deseas cerrar este corte?");
inline const QString kCorteAbierto = QStringLiteral("La ventana de corte de caja ya se encuentra abierta, gracias!");

// The declared cut of one day and user. A fund alone is stored with -1 in
// the declared amounts.
struct CutRow {
    qint64 Id = 0;
    double SaldoInicial = 0;
    double Efectivo = -1;
    double Dolares = -1;
    double Tarjeta = -1;
    double Cheques = -1;
    double TipoDeCambio = -1;

    bool declared() const { return Efectivo != -1; }
};

// The texts of the five boxes: fund, cash, dollars, cards, cheques.
struct CutEntry {
    QString fund, cash, dollars, cards, cheques;
};

// How the window shows a day's and user's row.
struct EntryState {
    CutEntry shown;
    bool amountsEnabled = true;  // cash, dollars, cards, cheques and the fund button
    bool fundEnabled = true;
    bool focusProcess = false;  // declared: the focus goes to "Procesar Corte de Caja"
};

// The cash cut without its window: the declared row of a day and user, the
// opening fund, the declaration, its report, printing and closing.
class CashCutService {
public:
    struct Context {
        db::Database& db;
        const core::Settings& conf;
        core::MessageService& messages;
        devices::Printer printer;
    };

    explicit CashCutService(Context ctx) : ctx_(std::move(ctx)) {}

    std::optional<CutRow> rowOf(const QDate& day, int usuario) const;
    EntryState ActivarTxt(const QDate& day, int usuario) const;
    // Stores the fund alone; false (with the message) when it is not a number.
    bool storeFund(const QDateTime& fecha, int usuario, const QString& fund);
    // Stores the declaration in one transaction; nothing (with the message)
    // when a box is empty or not a number.
    std::optional<CutRow> declare(const QDateTime& fecha, int usuario, const CutEntry& entry);
    // Prints the report by the cut's print settings; in shift mode each copy
    // (or the preview) asks whether to close the cut. A printing failure is
    // shown, and in shift mode the question still comes.
    CutTotals ImprimirCorte(const CutFilter& filter, qint64 declaredId, const CutExclusions& exclusions,
                            const QString& cajero);
    // Marks the user's uncounted rows of the eight money tables as counted,
    // in one transaction.
    void close(int usuario);
    // The user's running cash starts again from zero.
    void clearRunningCash(int usuario);

    // A declaration from "Procesar Corte de Caja": stores it, prints the
    // report and clears the running cash. The row stored, if any.
    std::optional<CutRow> process(const QDateTime& fecha, const CutFilter& filter, const CutEntry& entry,
                                  const CutExclusions& exclusions, const QString& cajero);

private:
    qint64 upsert(const QDateTime& fecha, int usuario, const CutRow& values);

    Context ctx_;
};

}  // namespace morva::aftersales
