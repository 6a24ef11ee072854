#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "pos/reports/ReportRequest.h"
#include "schema/Dialect.h"

namespace morva::reports {

inline const QString kSinFamilias = QStringLiteral("Por favor selecciona las familias que deseas mostrar, gracias!");
inline const QString kSinCategorias = QStringLiteral("Por favor selecciona las categorías a mostrar!");
inline const QString kSinEstados = QStringLiteral("Por favor selecciona una opción");

// The price list of the ticked families: each price ticked (with VAT on the
// taxable products unless `sinIva`) or 0.01 in its place; supplies left out.
struct CatalogoProductosOptions {
    enum class Orden { Nombre, Id, CodigoDeBarras, CodigoProveedor };
    QList<int> familias;
    std::array<bool, 5> precios{};
    bool costo = false;
    bool sinIva = false;
    Orden orden = Orden::Nombre;
    double iva = 0;  // ConfIVA

    ReportRequest request(const db::Dialect& dialect) const;
};

// Every product with its family, supplier, taxable mark and kind letter.
enum class CatalogueOrder { Id, Nombre, Familia };
ReportRequest catCompletoRequest(const db::Dialect& dialect, CatalogueOrder orden);

// The customers of the ticked categories.
struct CatClientesOptions {
    QList<int> categorias;
    bool porNombre = true;

    ReportRequest request() const;
};

// The remissions of a range and those cancelled in it.
ReportRequest remisionesRequest(const db::Dialect& dialect, const DateRange& range);

// The layaway lines with their customers, by creation or by due date.
ReportRequest apartadosRequest(const DateRange& range, bool porVencimiento);

// The merchandise exchange lines of a range.
ReportRequest cambiosRequest(const DateRange& range);

// The quotations in the ticked states with their comments; `vendedor` only
// when not every seller is wanted.
struct SeguimientoCotOptions {
    bool todos = true;
    int vendedor = 0;
    QStringList estados;  // "Activa", "Postergada", "Aceptada", "Cancelada"

    ReportRequest request() const;
};

}  // namespace morva::reports
