#pragma once

#include <QString>

// What the sales cart needs from other parts of the program. Each is a small
// interface so that the cart runs without a screen and tests can record or feed
// it. The program joins them to the main window's services.
namespace morva::sales {

// The user's permission modules (the main window's `Activado`).
class PermissionCheck {
public:
    virtual ~PermissionCheck() = default;
    virtual bool Activado(int modulo) = 0;
};

// The customer chosen by a "CC<id>CC" code, for the screen's customer labels.
struct SaleCustomer {
    int Id = 0;
    QString Nombre;
    QString Domicilio;   // street, numbers and neighbourhood as one line
    QString ColoniaTel;  // neighbourhood and telephone
    QString TipoDePagoPlazos;
    int Precio = 0;     // fixed price level, 0 = none
    int Descuento = 0;  // tbl_app_descuentos.Id, 0 = none
    QString Monedero;   // e-wallet card code, empty = none
};

// The owners of the codes that the code box recognises but does not handle.
class CodeHandlers {
public:
    virtual ~CodeHandlers() = default;
    // "RR<n>RR": load remission n into the cart.
    virtual void CargarRemision(int remision) = 0;
    // "CC<id>CC": the customer was found and applied to the cart.
    virtual void customerChosen(const SaleCustomer& cliente) = 0;
};

}  // namespace morva::sales
