/*
 * Holds the ticked payment methods and writes the reassignment of a stored note's customer,
 * salesperson or payment method. PaymentMethodChoice keeps a list of methods that excludes the two
 * special boxes, and paymentMethod reads it both for the stored text and for the tender amounts.
 * NoteReassign asks for confirmation before it opens a transaction, so no row is held while the
 * user decides. Inside it, the note and its related credit or invoice rows change together or not
 * at all.
 */
#include "pos/sales/tickets/ReprintReassign.h"

#include <QSqlQuery>

#include "pos/core/MessageService.h"
#include "pos/domain/CreditRows.h"
#include "pos/domain/NoteRows.h"
#include "schema/Database.h"

namespace morva::sales {
namespace {

// These texts are stored in MetodoPago of the note and its invoice, so changing one makes new rows
// differ from those already saved.
QString textOf(PaymentBox box) {
    switch (box) {
    case PaymentBox::Efectivo:
        return QStringLiteral("01-Efectivo");
    case PaymentBox::Transferencia:
        return QStringLiteral("03-Transferencia electrónica de fondos");
    case PaymentBox::TarjetaCredito:
        return QStringLiteral("04-Tarjeta de Crédito");
    case PaymentBox::TarjetaDebito:
        return QStringLiteral("28-Tarjeta de Débito");
    case PaymentBox::Cheque:
        return QStringLiteral("02-Cheque Nominativo");
    case PaymentBox::Otros:
        return QStringLiteral("99-Otros");
    case PaymentBox::NA:
        return QStringLiteral("NA");
    }
    return {};
}

}  // namespace

void PaymentMethodChoice::setTicked(PaymentBox box, bool ticked) {
    // Ticking either special box drops the chosen methods and the other box, so the list and the
    // two flags are never set together. Unticking one clears its own flag and does not bring the
    // earlier list back.
    if (box == PaymentBox::Otros || box == PaymentBox::NA) {
        bool& flag = box == PaymentBox::Otros ? otros_ : na_;
        flag = ticked;
        if (ticked) {
            list_.clear();
            (box == PaymentBox::Otros ? na_ : otros_) = false;
        }
        return;
    }
    if (ticked) {
        // Nothing is checked for duplicates: a method ticked twice is listed twice and needs two
        // unticks to leave.
        list_.append(box);
        otros_ = na_ = false;
    } else {
        list_.removeOne(box);
    }
}

bool PaymentMethodChoice::ticked(PaymentBox box) const {
    if (box == PaymentBox::Otros) return otros_;
    if (box == PaymentBox::NA) return na_;
    return list_.contains(box);
}

// Ticking Efectivo and then TarjetaDebito gives "01-Efectivo,28-Tarjeta de Débito". With nothing
// ticked the result is empty, which paymentMethod rules out beforehand.
QString PaymentMethodChoice::methodText() const {
    if (na_) return textOf(PaymentBox::NA);
    if (otros_) return textOf(PaymentBox::Otros);
    QStringList texts;
    for (PaymentBox box : list_) texts << textOf(box);
    return texts.join(QLatin1Char(','));
}

bool NoteReassign::customerAndSeller(int nota, std::optional<int> cliente, std::optional<int> vendedor) {
    if (!messages_.confirm(kConfirmaReasignar)) return false;
    // A customer or salesperson that was not chosen keeps its stored value,
    // so that a note's debt never loses its customer.
    if (!cliente && !vendedor) return false;
    db_.transaction([&] {
        domain::NoteRows notes(db_);
        if (cliente) {
            notes.setCustomer(nota, *cliente);
            // The credit rows carry the customer as well; without this step the debt would stay
            // with the previous one.
            domain::CreditRows(db_).setCustomerOfNote(nota, *cliente);
        }
        if (vendedor) notes.setSeller(nota, *vendedor);
    });
    return true;
}

bool NoteReassign::paymentMethod(int nota, const PaymentMethodChoice& choice, const QString& cuenta) {
    if (choice.empty()) {
        messages_.show(kSeleccionaMetodo, core::MessageKind::Warning);
        return false;
    }
    if (!messages_.confirm(kConfirmaReasignar)) return false;
    db_.transaction([&] {
        // Held to the end: a return at another till lowering the total waits, and is not undone here.
        domain::NoteRows notes(db_);
        const std::optional<domain::NoteHeader> note = notes.held(nota);
        if (!note) return;
        // The total is taken from the held row, so the amounts written below match the note as it
        // stands in this transaction.
        const double total = note->Total;
        const bool credito = note->Credito;
        const QString factura = note->Factura.trimmed();
        QVariantMap values{{"metodo", choice.methodText()}, {"cuenta", cuenta}, {"nota", nota}};
        // A credit note keeps its tender amounts, as does any note set to NA; for these only the
        // method text and the account change.
        if (!choice.ticked(PaymentBox::NA) && !credito) {
            double efectivo = 0, tarjeta = 0, cheque = 0;
            if (!choice.ticked(PaymentBox::Otros) && !choice.list().isEmpty()) {
                // The first method ticked takes the whole total. Efectivo followed by
                // TarjetaCredito on a note of 250 stores Efectivo 250, Tarjeta 0 and Cheque 0,
                // while MetodoPago names both. With Otros this is skipped and all three amounts
                // become 0.
                switch (choice.list().first()) {
                case PaymentBox::Efectivo:
                    efectivo = total;
                    break;
                case PaymentBox::TarjetaCredito:
                case PaymentBox::TarjetaDebito:
                    tarjeta = total;
                    break;
                default:
                    // Reached by Transferencia and Cheque; the special boxes are never in the
                    // list.
                    cheque = total;
                    break;
                }
            }
            values.insert({{"efectivo", efectivo}, {"tarjeta", tarjeta}, {"cheque", cheque}});
            db_.exec(QStringLiteral("UPDATE tbl_app_saldos SET Efectivo = :efectivo, EfectivoPagado = :efectivo, "
                                    "Cambio = 0, Tarjeta = :tarjeta, Cheque = :cheque, MetodoPago = :metodo, "
                                    "Cuenta = :cuenta WHERE Id = :nota"),
                     values);
        } else {
            notes.setPaymentMethod(nota, choice.methodText(), cuenta);
        }
        // "0" marks a note that was never invoiced.
        if (!factura.isEmpty() && factura != u"0")
            db_.exec(
                QStringLiteral("UPDATE Tbl_App_CFDIs SET MetodoPago = :metodo, Cuenta = :cuenta WHERE Folio = :folio"),
                {{"metodo", choice.methodText()}, {"cuenta", cuenta}, {"folio", factura}});
    });
    return true;
}

}  // namespace morva::sales
