#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

#include "pos/invoicing/ine/IneComplement.h"

namespace morva::invoicing {

// The option boxes of the invoice screen that steer a CFDI build.
struct InvoiceOptions {
    bool global = false;         // "Factura Global"
    bool parcialidades = false;  // "Pago en parcialidades"
    bool noDesglosar = false;    // "No Desglosar IVA"
    bool retainIva = false;      // "Retención de IVA:"
    double retainIvaRate = 0;    // percent
    bool retainIsr = false;      // "Retención de ISR:"
    double retainIsrRate = 0;    // percent
    bool credito = false;        // CmbCondiciones on "Crédito"
    QString usoCfdi;             // the whole text chosen in CmbUsoCFDI
    QString comentarios;         // TxtComentarios
    IneComplement ine;           // "Complemento INE"
};

// One invoice to build: the notes in list order, the customer and the options.
struct InvoiceRequest {
    std::vector<qint64> notes;  // IndiceNotas2
    qint64 customer = 0;        // QClientes.Id
    InvoiceOptions options;
};

// A note line as the invoice reads it (tbl_app_kardex with its product).
struct NoteLine {
    qint64 saldo = 0;
    qint64 codigo = 0;
    std::string nombre, unidad, unidadSat, claveSat, codigoDeBarras;
    double precio = 0, precioSiva = 0, cantidad = 0, totalIva = 0, ieps = 0, totalIeps = 0, ish = 0, totalIsh = 0;
};

// A note header (tbl_app_saldos) and its lines.
struct Note {
    qint64 id = 0;
    std::string metodoPago, cuenta, infoDescuento;
    int iva = 0;
    double total = 0, subTotal = 0, totalIva = 0, totalIeps = 0;
    std::vector<NoteLine> lines;
    bool credito = false;
};

struct Issuer {
    std::string rfc, razonSocial, regimen, codigoPostal;
};

struct Customer {
    qint64 id = 0;
    std::string rfc, razonSocial, correo, correo2, nombre;
};

// Everything a build reads, loaded before the folio is taken.
struct InvoiceInput {
    std::vector<Note> notes;
    Issuer issuer;
    Customer customer;
    InvoiceOptions options;
    double confIva = 16;           // ConfIVA, percent
    std::string branchPostalCode;  // ConfSuc_CP
};

}  // namespace morva::invoicing
