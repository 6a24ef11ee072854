#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace morva::aftersales {

// One line of a credit payments file: customer number, date, amount.
struct FilePayment {
    QString cliente;  // as written, trimmed
    QDateTime fecha;
    QString amount;  // "." decimals, checked to be a number
};

// Reads a whole payments file: tab-separated fields, no header; a byte-order
// mark selects UTF-8 or UTF-16, otherwise the text is Windows-1252. Dates are
// dd/mm/yyyy (day and month may have one digit), amounts use ".". Blank lines
// are skipped. Nothing when any line's date or amount does not convert.
std::optional<QList<FilePayment>> readPaymentFile(const QByteArray& content);

}  // namespace morva::aftersales
