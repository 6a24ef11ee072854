#pragma once

#include "pos/goods/ProductSave.h"

namespace morva::goods::test {

// What the product master holds for a new product with every box a save
// needs filled, and no codes: family and supplier 1, stock 4.
inline ProductEntry newProductEntry(const QString& name) {
    ProductEntry e;
    e.mode = EditMode::New;
    e.boxes = {{"Nombre", name},        {"Precio1", "20"},   {"Precio2", ""},     {"Precio3", "18"},
               {"Costo", "15"},         {"Minimo", "1"},     {"Maximo", "10"},    {"CodigoDeBarras", ""},
               {"CodigoProveedor", ""}, {"Existencia", "4"}, {"ComisionCant", ""}};
    e.choices = {{"Familia", 1},      {"Proveedor", 1},    {"Unidad", 0},
                 {"TipoProducto", 1}, {"ComisionTipo", 1}, {"MonederoTipo", 1}};
    e.flags = {{"Grabable", true}};
    return e;
}

}  // namespace morva::goods::test
