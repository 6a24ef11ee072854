#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "pos/domain/Statements.h"

namespace morva::domain {

// The columns of a note's header (tbl_app_saldos) the modules read.
struct NoteHeader {
    double Total = 0;
    bool Credito = false;
    bool Apartado = false;
    double SaldoMonedero = 0;
    int Iva = 0;
    QString Factura;  // "0" or empty: not invoiced
    int Almacen = 0;
};

// The sale notes (tbl_app_saldos) and their lines (tbl_app_kardex) as the
// modules share them: the header's lookups, its reassignments, the invoice
// number it carries and its removal with its lines. Storing a sale and its
// returns write the rest.
class NoteRows {
public:
    explicit NoteRows(db::Database& db) : sql_(db, &NoteRows::sql) {}

    std::optional<NoteHeader> find(qint64 nota) const;
    // The same, the header held to the end of the caller's transaction.
    std::optional<NoteHeader> held(qint64 nota) const;
    // The note's customer; null when there is no such note.
    QVariant customer(qint64 nota) const;
    // Every column of the header, for a printed document's data set.
    QSqlQuery whole(qint64 nota) const;

    void setCustomer(qint64 nota, int cliente);
    void setSeller(qint64 nota, int vendedor);
    void setPaymentMethod(qint64 nota, const QString& metodo, const QString& cuenta);

    // Gives the note invoice `factura` while it has none; false when it has one.
    bool claimForInvoice(qint64 nota, const QString& factura);
    // The notes of invoice `before` take invoice `factura`, its date and customer.
    void markInvoiced(const QString& before, const QString& factura, const QString& fecha, const QVariant& cliente);
    // The notes of invoice `factura` go back to not invoiced.
    void releaseInvoice(const QString& factura);
    // Holds the notes of invoice `factura` to the end of the caller's transaction.
    void holdInvoiced(const QString& factura);
    bool invoiceTaken(const QString& factura) const;

    // Deletes the note's lines, then its header.
    void remove(qint64 nota);

    enum class Sql {
        Find,
        Held,
        Customer,
        Whole,
        SetCustomer,
        SetSeller,
        SetPaymentMethod,
        ClaimForInvoice,
        MarkInvoiced,
        ReleaseInvoice,
        HoldInvoiced,
        InvoiceTaken,
        RemoveLines,
        Remove,
        Count
    };
    static QString sql(Sql which, const db::Dialect& dialect);

private:
    std::optional<NoteHeader> header(Sql which, qint64 nota) const;

    Statements<Sql> sql_;
};

}  // namespace morva::domain
