/*
 * Applies a percentage discount to every line of one credit note and carries the new total through
 * to its balance. After the user confirms, one transaction locks the credit row, checks it against
 * the row shown, computes all new line amounts in memory, and only then writes lines, note and
 * credit. Both refusals are thrown before the first UPDATE and become messages outside the
 * transaction.
 */
#include <QSqlQuery>
#include <cmath>

#include "common/Decimal.h"
#include "pos/aftersales/credit/CreditService.h"
#include "pos/aftersales/credit/CreditTexts.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"

// The prompt-payment discount: lower prices, totals and balance of one note.
namespace morva::aftersales {

namespace {

// Thrown when the discount exceeds what is still owed. It carries no data, as its type alone
// selects the message.
struct NegativeBalance {};
// The note is not the one the user saw: another workstation discounted or
// cancelled it meanwhile.
struct NoteChanged {};

}  // namespace

// True only once the transaction has ended without an exception. Declining the question returns
// false with no further message; the other failures show one.
bool CreditService::Descuento(int descuentoId, const CreditRow& row) {
    namespace t = credit_text;
    const int nota = row.Documento;
    // Asked before the transaction begins, so no row stays locked while the dialog waits for an
    // answer.
    if (!messages().confirm(t::confirmaDescuento(nota))) return false;
    db::Database& db = database();
    try {
        db.transaction([&] {
            // The credit row is held to the end: a discount or a payment of the
            // note at another workstation waits, and one applied meanwhile
            // left a total other than the one shown, or a lower balance.
            QSqlQuery credit = db.exec(
                QStringLiteral("SELECT Cantidad, Saldo FROM tbl_app_credito WHERE Id = :id") + db.dialect().forUpdate(),
                {{QStringLiteral("id"), row.Id}});
            // The tolerance is half a unit of the fourth decimal, so noise in the doubles does not
            // count as a change. A credit row that no longer exists is treated like a changed one.
            if (!credit.next() || std::abs(credit.value(0).toDouble() - row.Cantidad) >= 0.00005) throw NoteChanged{};
            const double cantidad = credit.value(0).toDouble();
            const double saldo = credit.value(1).toDouble();
            const double P = db.scalar(QStringLiteral("SELECT Descuento FROM tbl_app_descuentos WHERE Id = :id"),
                                       {{QStringLiteral("id"), descuentoId}})
                                 .toDouble();
            QSqlQuery lines = db.exec(QStringLiteral("SELECT Id, PrecioSIVA, Cantidad, Iva, IEPS, TotalIVA, TotalIEPS "
                                                     "FROM tbl_app_kardex WHERE Saldo = :n ORDER BY Id"),
                                      {{QStringLiteral("n"), nota}});
            struct Line {
                QVariant id;
                double p, precio, totalIva, totalIeps, subtotal;
            };
            // Results are held here because the balance check needs the total of all lines before
            // any of them is written.
            QList<Line> changed;
            double T = 0;
            while (lines.next()) {
                const double I = lines.value(3).toDouble();
                const double E = lines.value(4).toDouble();
                // With a price of 100, quantity 2, a discount of 10 percent, Iva 16 and IEPS 0, p
                // is 90, b is 180, the IVA is 28.80 and the subtotal 208.80.
                const double p = lines.value(1).toDouble() - lines.value(1).toDouble() * P / 100;
                const double b = r2(lines.value(2).toDouble() * p);
                const double totalIeps = E > 0 ? E / 100 * b : lines.value(6).toDouble();
                // IVA is charged on the base plus its IEPS: a base of 180 with IEPS 8 and Iva 16
                // gives 14.40 of IEPS and 31.104 of IVA. A line whose rate is 0 keeps the tax
                // amount already stored.
                const double totalIva = I > 0 ? (b + b * E / 100) * I / 100 : lines.value(5).toDouble();
                changed.append(
                    {lines.value(0), p, p + p * I / 100 + p * E / 100, totalIva, totalIeps, b + totalIva + totalIeps});
                // Adds the same r4 value that is stored as the line's Subtotal, so the note's
                // total agrees with its lines.
                T += r4(changed.last().subtotal);
            }
            // If the total falls from 232 to 208.80, the balance must cover 23.20: an unpaid note
            // goes to 208.80, while one with only 12 left would reach -11.20 and is refused.
            T = r4(T);
            // Saldo := Saldo - (Cantidad - T); a discount above the balance is refused.
            if (saldo - (cantidad - T) < -0.00005) throw NegativeBalance{};
            for (const Line& l : changed)
                db.exec(QStringLiteral("UPDATE tbl_app_kardex SET PrecioSIVA = :p, Precio = :precio, TotalIVA = :iva, "
                                       "TotalIEPS = :ieps, Subtotal = :sub WHERE Id = :id"),
                        {{QStringLiteral("p"), r4(l.p)},
                         {QStringLiteral("precio"), r4(l.precio)},
                         {QStringLiteral("iva"), r4(l.totalIva)},
                         {QStringLiteral("ieps"), l.totalIeps},
                         {QStringLiteral("sub"), r4(l.subtotal)},
                         {QStringLiteral("id"), l.id}});
            // One total goes to the note, to each of its lines and to the credit row, which must
            // agree.
            const QVariantMap total{{QStringLiteral("t"), T}, {QStringLiteral("n"), nota}};
            db.exec(QStringLiteral("UPDATE tbl_app_saldos SET Total = :t WHERE Id = :n"), total);
            db.exec(QStringLiteral("UPDATE tbl_app_kardex SET Total = :t WHERE Saldo = :n"), total);
            // Saldo is set before Cantidad because its formula needs the old Cantidad, and a
            // server such as MySQL assigns from left to right. In the other order the difference
            // would be 0 and the balance would not drop.
            db.exec(QStringLiteral("UPDATE tbl_app_credito SET Saldo = ") +
                        db.dialect().round(QStringLiteral("Saldo - (Cantidad - :t)"), 4) +
                        QStringLiteral(", Cantidad = :t WHERE Id = :id"),
                    {{QStringLiteral("t"), T}, {QStringLiteral("id"), row.Id}});
        });
    } catch (const NegativeBalance&) {
        messages().show(t::kDescuentoNegativo);
        return false;
    } catch (const NoteChanged&) {
        messages().show(t::kNotaCambio, core::MessageKind::Warning);
        return false;
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    messages().show(t::kDescuentoRealizado);
    return true;
}

}  // namespace morva::aftersales
