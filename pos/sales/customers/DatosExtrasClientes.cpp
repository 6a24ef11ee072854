/*
 * Sets up the generic catalogue screen for the extra data of one customer. The grid source
 * describes table, columns and filter, and the base class is built from it; this class adds a save
 * button and the question before a delete. The customer is fixed when the screen is built.
 */
#include "pos/sales/customers/DatosExtrasClientes.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/sales/customers/CustomerTexts.h"

namespace morva::sales {
namespace {

core::GridSource extraData(qint64 cliente) {
    core::GridSource source(QStringLiteral("tbl_app_clientesDatosExtras"),
                            {core::GridColumn(QStringLiteral("Campo"), QStringLiteral("Descripción")),
                             core::GridColumn(QStringLiteral("Dato"), QStringLiteral("Información"))});
    source.where = QStringLiteral("Cliente = :cliente");
    // The Id is bound to the filter here and given again in `fixed` under its column name; both
    // must be the same customer.
    source.params.insert(QStringLiteral("cliente"), cliente);
    source.fixed.insert(QStringLiteral("Cliente"), cliente);
    return source;
}

}  // namespace

// The base is built before the member Cliente, so the source is made from the parameter and not
// from the member.
TFrmDatosExtrasClientes::TFrmDatosExtrasClientes(core::AppContext& ctx, qint64 cliente, const QString& nombre)
    : CatalogueScreen(ctx, QStringLiteral("Datos Extras - ") + nombre, extraData(cliente),
                      QStringLiteral("Agregar Dato"), QStringLiteral("Borrar Dato")),
      Cliente(cliente) {
    setObjectName(QStringLiteral("FrmDatosExtrasClientes"));
    saveButton = new QPushButton(QStringLiteral("Guardar"));
    buttons_->insertWidget(2, saveButton);
    // The click goes straight to the grid, which the base constructor must have created by now.
    connect(saveButton, &QPushButton::clicked, grid, &core::CatalogueGrid::storeCurrent);
}

bool TFrmDatosExtrasClientes::mayDelete() { return ctx_.messages().confirm(texts::kBorrarDato); }

}  // namespace morva::sales
