#pragma once

#include <QtGlobal>

#include <string>

namespace morva::db {
class Database;
}

namespace morva::invoicing {

// An address as a CFDI 3.2 writes it (pais is always "México").
struct Address {
    std::string calle, noExterior, noInterior, colonia, localidad, municipio, estado, codigoPostal;
};

// The addresses a CFDI 3.2 carries: the company's (View_App_Datos), the
// issuing branch's (ConfSuc_*) and the customer's, and the company's
// LugarExpedicion text (Contacto5).
struct FiscalAddresses {
    Address issuer, branch, customer;
    std::string lugarExpedicion;
};

FiscalAddresses loadFiscalAddresses(db::Database& db, qint64 customer);

}  // namespace morva::invoicing
