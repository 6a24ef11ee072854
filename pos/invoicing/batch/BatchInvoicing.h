#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace morva::db {
class Database;
}

namespace morva::invoicing {

// One customer row of the batch list (QResumenCliente).
struct BatchCustomer {
    qint64 cliente = 0;
    QString nombre;
    qint64 notas = 0;
    double total = 0;
};

// One invoice of a batch run: a customer and at most kMaxNotes of its notes.
struct BatchInvoice {
    qint64 cliente = 0;
    std::vector<qint64> notes;
};

// The uninvoiced notes of customers in a date range (whole days).
class BatchNotes {
public:
    // What one invoice covers at most: the invoice screen's note list.
    static constexpr std::size_t kMaxNotes = 5000;

    BatchNotes(db::Database& db, const QDate& from, const QDate& to) : db_(db), from_(from), to_(to) {}

    // "Agregar": the customer's summary, none without notes in the range.
    std::optional<BatchCustomer> customer(qint64 cliente);
    // "Agregar Todos": every customer above 0 with notes in the range, by number.
    std::vector<BatchCustomer> allCustomers();
    // "Facturar": per listed customer, by customer and note, one invoice per
    // kMaxNotes notes.
    std::vector<BatchInvoice> invoices(const std::vector<qint64>& customers);

private:
    std::vector<BatchCustomer> summaries(const QString& condition, const QVariantMap& params);
    QVariantMap range() const;

    db::Database& db_;
    QDate from_, to_;
};

}  // namespace morva::invoicing
