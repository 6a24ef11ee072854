#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace morva::db {
class Database;
}
namespace morva::core {
class MessageService;
}

namespace morva::sales {

inline const QString kConfirmaReasignar = QStringLiteral("¿Estas seguro de querer reasignar los datos?");
inline const QString kSeleccionaMetodo = QStringLiteral("Por favor selecciona un método de pago, gracias!");

// The boxes of "Reasignar Método de Pago".
enum class PaymentBox { Efectivo, Transferencia, TarjetaCredito, TarjetaDebito, Cheque, Otros, NA };

// The ticked boxes and the list of chosen methods, in the order they were ticked.
class PaymentMethodChoice {
public:
    // Ticking a method appends it and unticks "NA" and "Otros"; unticking
    // removes its first entry. "Otros" or "NA" empty the list and untick
    // every other box.
    void setTicked(PaymentBox box, bool ticked);
    bool ticked(PaymentBox box) const;
    const QList<PaymentBox>& list() const { return list_; }
    bool empty() const { return list_.isEmpty() && !otros_ && !na_; }
    // "NA", "99-Otros", or the list's texts joined by ",".
    QString methodText() const;

private:
    QList<PaymentBox> list_;
    bool otros_ = false;
    bool na_ = false;
};

// The reassignments of a stored sale note. Each asks for confirmation, runs
// as one transaction and binds every value.
class NoteReassign {
public:
    NoteReassign(db::Database& db, core::MessageService& messages) : db_(db), messages_(messages) {}

    // "Reasignar Cliente Y/O Vendedor": only what was chosen changes; the
    // customer also on the note's credit rows. False when nothing changed.
    bool customerAndSeller(int nota, std::optional<int> cliente, std::optional<int> vendedor);

    // "Reasignar Método": the method text and account; the tender amounts too
    // unless "NA" is ticked or the note is on credit; and the note's invoice.
    bool paymentMethod(int nota, const PaymentMethodChoice& choice, const QString& cuenta);

private:
    db::Database& db_;
    core::MessageService& messages_;
};

}  // namespace morva::sales
