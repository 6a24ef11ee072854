/*
 * Defines once which product columns are read and written and what kind of value each holds.
 * productColumnList() derives its SQL text from the same list, so the names and their order cannot
 * drift apart.
 */
#include "pos/goods/ProductRecord.h"

#include <QStringList>

namespace morva::goods {

const QList<ProductField>& productFields() {
    using K = FieldKind;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<ProductField> fields = [] {
        QList<ProductField> f{{QStringLiteral("Id"), K::Integer},           {QStringLiteral("Nombre"), K::Text},
                              {QStringLiteral("Descripcion"), K::Text},     {QStringLiteral("CodigoDeBarras"), K::Text},
                              {QStringLiteral("CodigoProveedor"), K::Text}, {QStringLiteral("Marca"), K::Text},
                              {QStringLiteral("Familia"), K::Integer},      {QStringLiteral("Proveedor"), K::Integer},
                              {QStringLiteral("Unidad"), K::Integer},       {QStringLiteral("Costo"), K::Number}};
        // Adds Precio1 to Precio5.
        for (int n = 1; n <= 5; ++n) f.append({QStringLiteral("Precio%1").arg(n), K::Number});
        // Names here have to match the table's columns letter for letter, Grabable included, as
        // they go into SQL and serve as record keys.
        f << ProductField{QStringLiteral("Grabable"), K::Flag} << ProductField{QStringLiteral("IEPS"), K::Number}
          << ProductField{QStringLiteral("ISH"), K::Number} << ProductField{QStringLiteral("Ganancia"), K::Number}
          << ProductField{QStringLiteral("Minimo"), K::Integer} << ProductField{QStringLiteral("Maximo"), K::Integer}
          << ProductField{QStringLiteral("Existencia"), K::Number}
          << ProductField{QStringLiteral("TipoProducto"), K::Integer}
          << ProductField{QStringLiteral("TiempoResurtido"), K::Integer}
          << ProductField{QStringLiteral("UnidadesPaquete"), K::Number}
          << ProductField{QStringLiteral("ComisionTipo"), K::Integer}
          << ProductField{QStringLiteral("ComisionCant"), K::Number}
          << ProductField{QStringLiteral("MonederoTipo"), K::Integer}
          << ProductField{QStringLiteral("Monedero"), K::Number};
        for (const char* flag : {"Pesado", "BasculaCompras", "Caducidad", "DatosExtras", "PrecioManual", "Inactivo",
                                 "Dolares", "Fraccional", "Sellado"})
            f.append({QString::fromLatin1(flag), K::Flag});
        // Wholesale settings start at level 2; Precio1 has none. The flags MayoreoP2 to MayoreoP5
        // come first, then the quantities MayoreoP2Cantidad to MayoreoP5Cantidad.
        for (int n = 2; n <= 5; ++n) f.append({QStringLiteral("MayoreoP%1").arg(n), K::Flag});
        for (int n = 2; n <= 5; ++n) f.append({QStringLiteral("MayoreoP%1Cantidad").arg(n), K::Number});
        f << ProductField{QStringLiteral("ClaveSAT"), K::Text} << ProductField{QStringLiteral("UnidadSAT"), K::Text};
        return f;
    }();
    return fields;
}

// Gives "Id, Nombre, Descripcion, ..." in list order, so a select built from it can be read by
// position alongside productFields(). The names carry no table alias.
QString productColumnList() {
    QStringList names;
    for (const ProductField& field : productFields()) names << field.column;
    return names.join(QStringLiteral(", "));
}

}  // namespace morva::goods
