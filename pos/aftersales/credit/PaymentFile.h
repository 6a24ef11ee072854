#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace morva::aftersales {

// One line of a credit payments file: customer number, date, amount.
struct FilePayment {
    QString cliente;  // as written, trimmed
    QDateTime fecha;
    QString amount;  // "." decimals, checked to be a payable amount
};

// A payments file read whole: its payments, or the first line that cannot
// be paid.
struct PaymentFileContent {
    QList<FilePayment> payments;
    int refusedLine = 0;  // from 1; 0 when every line reads
};

// Reads a whole payments file: tab-separated fields, no header; a byte-order
// mark selects UTF-8 or UTF-16, otherwise the text is Windows-1252. Dates are
// dd/mm/yyyy (day and month may have one digit), amounts use "." and must be
// a number above zero that a balance can hold. Blank lines are skipped. A
// line whose date or amount is refused refuses the whole file, so that no
// payment of it is made.
PaymentFileContent readPaymentFile(const QByteArray& content);

}  // namespace morva::aftersales
