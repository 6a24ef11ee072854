/*
 * Builds small, consistent invoice inputs for the tests. A test takes issuerInput, fills its notes
 * from line and note, and seals with satSeal. Amounts are derived from price and quantity, so a
 * test that changes a line's amounts must do so before passing it to note, which sums them once.
 */
#pragma once

#include "common/Decimal.h"
#include "pos/invoicing/InvoiceRequest.h"
#include "pos/invoicing/SealMaterial.h"
#include "tests/support/SatFiles.h"

namespace morva::invoicing::test {

// The SAT's test issuer and one customer, with no notes yet.
inline InvoiceInput issuerInput() {
    InvoiceInput in;
    in.issuer = {"EKU9003173C9", "ESCUELA KEMPER URGATE", "601 General de Ley Personas Morales", "42501"};
    in.customer = {12, "XEXX010101000", "Cliente de Prueba", "cliente@prueba.mx", ""};
    in.options.usoCfdi = "G01 Adquisición de mercancias";
    return in;
}

inline NoteLine line(qint64 note, qint64 code, const std::string& name, double priceWithoutIva, double quantity,
                     bool bearsIva = true) {
    // A price of 10 and a quantity of 3 give an IVA of 4.80 and a unit price with tax of 11.60.
    // The quantity must not be 0, as the tax is divided by it.
    NoteLine l;
    l.saldo = note;
    l.codigo = code;
    l.nombre = name;
    l.precioSiva = priceWithoutIva;
    l.cantidad = quantity;
    l.totalIva = bearsIva ? r2(priceWithoutIva * quantity * 0.16) : 0;
    l.precio = priceWithoutIva + l.totalIva / quantity;
    l.unidad = "Pieza";
    l.unidadSat = "H87";
    l.claveSat = "50202306";
    return l;
}

inline Note note(qint64 id, std::vector<NoteLine> lines, const std::string& metodoPago = "01-Efectivo") {
    Note n;
    n.id = id;
    n.metodoPago = metodoPago;
    n.lines = std::move(lines);
    // Runs over n.lines because the parameter has been moved from. Amounts are rounded per line
    // before they are added, so the subtotal matches the sum of the rounded lines.
    for (const NoteLine& l : n.lines) {
        n.subTotal += r2(l.precioSiva * l.cantidad);
        n.totalIva += l.totalIva;
        n.totalIeps += l.totalIeps;
    }
    n.total = n.subTotal + n.totalIva + n.totalIeps;
    return n;
}

// Opened on first use and kept until the process ends, so the reference stays valid and the key is
// decrypted once.
inline const SealMaterial& satSeal() {
    static const SealMaterial material = openSealMaterial(morva::test::satCertificate(), morva::test::satKey(),
                                                          morva::test::kSatKeyPassword);
    return material;
}

}  // namespace morva::invoicing::test
