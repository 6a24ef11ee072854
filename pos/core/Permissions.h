#pragma once

#include <QList>

namespace morva::core {

class AppContext;
struct ActionDef;

// The user's permission modules. A grant is a row of Tbl_App_Permisos; every
// check reads the table again, so a change takes effect at the next check.
class Permissions {
public:
    explicit Permissions(AppContext& ctx) : ctx_(ctx) {}

    // True when the logged-in user holds `Modulo`. Database errors reach the
    // caller.
    bool Activado(int Modulo) const;
    // Whether an action of the main window is enabled for the user: every
    // module of its row held, and none for the main company only while
    // another company is in use.
    bool allows(const ActionDef& action) const;

    // Module of price level `precio` (1-5) in the warehouse at `position`
    // (1-20) of the warehouse list ordered by name; position 0 is the
    // product's own stock ("desde Principal"). 0 when out of range.
    static int priceLevelModule(int precio, int position);
    // Module of the warehouse at `position` (1-20) of that list; 0 when out of
    // range.
    static int warehouseModule(int position);

private:
    AppContext& ctx_;
};

}  // namespace morva::core
