#pragma once

#include <QList>
#include <QString>

namespace morva::db {
class Database;
}

namespace morva::sales {

struct FoundCustomer {
    qint64 Id = 0;
    QString Nombre, Direccion, Numeroext, Numeroint, Colonia, RFC, RazonSocial, Correo;
};

// The boxes of the customer search; the first one not empty (name, RFC,
// street, e-mail, id, extra data) chooses the search, all empty lists every
// customer. The number only narrows a street search.
struct CustomerFilter {
    QString nombre, rfc, calle, numero, correo, id, extras;
};

// The customer search's query; typed texts are bound values.
QList<FoundCustomer> searchCustomers(db::Database& db, const CustomerFilter& filter);

}  // namespace morva::sales
