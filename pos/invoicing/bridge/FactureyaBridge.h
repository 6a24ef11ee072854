#pragma once

#include <QString>

#include <stdexcept>
#include <vector>

namespace morva::db {
class Database;
}

namespace morva::invoicing {

// The bridge code of a bridge number: "NUM" and its last five digits.
QString bridgeCode(qint64 number);

// A bridge file that was not made; `what()` is the message to show.
class BridgeRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BridgeRequest {
    std::vector<qint64> notes;  // in list order
    qint64 customer = 0;
    double vatRate = 0;
};

struct BridgeFile {
    qint64 number = 0;
    QString path;
};

// FacFactureya: one text file per invoice for the outside invoicing program
// (Windows-1252, CR LF, fields split by ";"), named after the bridge number,
// and the notes marked with that number.
class FactureyaBridge {
public:
    FactureyaBridge(db::Database& db, QString rutaSistema) : db_(db), rutaSistema_(std::move(rutaSistema)) {}

    // The number is taken, the file written and the notes marked in one
    // transaction: a failure leaves no file, the counter and the notes as
    // they were. An empty list, or a file of the same name already there,
    // throws BridgeRefusal; database faults throw db::DbError.
    BridgeFile FacFactureya(const BridgeRequest& request);

private:
    QByteArray fileText(const BridgeRequest& request, const QString& code);

    db::Database& db_;
    QString rutaSistema_;
};

}  // namespace morva::invoicing
