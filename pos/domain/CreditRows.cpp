/*
 * Reads and writes the instalments customers owe in tbl_app_credito. Each method picks a statement
 * by its Sql value and binds named values to it; sql() builds the text, taking boolean literals
 * and row limits from the dialect. Sums and counts come back as plain numbers, while the due dates
 * keep "nothing found" apart from a value. The :names in sql() and the keys bound in the methods
 * are one contract, so a rename has to be made on both sides.
 */
#include "pos/domain/CreditRows.h"

#include "schema/SqlTime.h"

namespace morva::domain {

QString CreditRows::sql(Sql which, const db::Dialect& d) {
    switch (which) {
    // SUM over no rows is NULL; COALESCE turns it into 0 for a customer without debts.
    case Sql::OwedBy:
        return QStringLiteral(
            "SELECT COALESCE(SUM(saldo), 0) FROM tbl_app_credito WHERE saldo > 0 AND cliente = :cliente");
    case Sql::Owed:
        return QStringLiteral("SELECT COALESCE(SUM(saldo), 0) FROM tbl_app_credito WHERE saldo > 0");
    // Without the saldo > 0 filter, credits offset debts: balances 100, 50 and -30 give 120 here
    // and 150 from Owed.
    case Sql::NetBalance:
        return QStringLiteral("SELECT COALESCE(SUM(saldo), 0) FROM tbl_app_credito");
    case Sql::OldestUnpaidDue:
        return QStringLiteral(
                   "SELECT fechavencimiento FROM tbl_app_credito WHERE cliente = :cliente AND pagado = %1 "
                   "ORDER BY fechavencimiento ")
                   .arg(d.boolean(false)) +
               d.limit(1);
    case Sql::FirstDueOfNote:
        return QStringLiteral("SELECT FechaVencimiento FROM tbl_app_credito WHERE Documento = :nota ORDER BY Id") +
               d.limit(1);
    case Sql::RowsOfNote:
        return QStringLiteral("SELECT COUNT(*) FROM tbl_app_credito WHERE Documento = :nota");
    // One arg() call fills both %1 marks, so a new row starts with Pagado and Corte false and
    // add() binds neither.
    case Sql::Add:
        return QStringLiteral(
                   "INSERT INTO tbl_app_credito (cliente, Cantidad, saldo, Documento, Fecha, fechavencimiento, Pagado, "
                   "Status, Usuario, Corte) VALUES (:cliente, :cantidad, :saldo, :documento, :fecha, :vence, %1, "
                   ":status, "
                   ":usuario, %1)")
            .arg(d.boolean(false));
    // Moves every instalment of the note, paid ones included. Opening balances share Documento 0,
    // so a nota of 0 would address them together; the same holds for RemoveOfNote.
    case Sql::SetCustomerOfNote:
        return QStringLiteral("UPDATE tbl_app_credito SET cliente = :cliente WHERE Documento = :nota");
    case Sql::RemoveOfNote:
        return QStringLiteral("DELETE FROM tbl_app_credito WHERE Documento = :nota");
    case Sql::Count:
        break;
    }
    return {};
}

double CreditRows::owedBy(int cliente) const {
    return sql_.scalar(Sql::OwedBy, {{QStringLiteral("cliente"), cliente}}).toDouble();
}

double CreditRows::owed() const { return sql_.scalar(Sql::Owed).toDouble(); }

double CreditRows::netBalance() const { return sql_.scalar(Sql::NetBalance).toDouble(); }

QVariant CreditRows::oldestUnpaidDue(int cliente) const {
    return sql_.scalar(Sql::OldestUnpaidDue, {{QStringLiteral("cliente"), cliente}});
}

std::optional<QDateTime> CreditRows::firstDueOfNote(qint64 nota) const {
    QSqlQuery q = sql_.exec(Sql::FirstDueOfNote, {{QStringLiteral("nota"), nota}});
    // No row means the note has no instalment; a row with an empty date goes on to dateTimeOf()
    // instead.
    if (!q.next()) return std::nullopt;
    return db::dateTimeOf(q.value(0));
}

int CreditRows::rowsOfNote(qint64 nota) const {
    return sql_.scalar(Sql::RowsOfNote, {{QStringLiteral("nota"), nota}}).toInt();
}

void CreditRows::add(const NewCredit& row) {
    sql_.exec(Sql::Add, {{QStringLiteral("cliente"), row.cliente},
                         {QStringLiteral("cantidad"), row.Cantidad},
                         {QStringLiteral("saldo"), row.saldo},
                         {QStringLiteral("documento"), row.Documento},
                         {QStringLiteral("fecha"), row.Fecha},
                         {QStringLiteral("vence"), row.fechavencimiento},
                         {QStringLiteral("status"), row.Status},
                         {QStringLiteral("usuario"), row.Usuario}});
}

void CreditRows::setCustomerOfNote(qint64 nota, int cliente) {
    sql_.exec(Sql::SetCustomerOfNote, {{QStringLiteral("cliente"), cliente}, {QStringLiteral("nota"), nota}});
}

void CreditRows::removeOfNote(qint64 nota) { sql_.exec(Sql::RemoveOfNote, {{QStringLiteral("nota"), nota}}); }

}  // namespace morva::domain
