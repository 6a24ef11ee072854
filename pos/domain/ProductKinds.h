#pragma once

// The kinds of product (tbl_app_productos.TipoProducto).
namespace morva::domain::product_kind {

inline constexpr int kUnit = 1;
inline constexpr int kFractional = 2;
inline constexpr int kKit = 3;  // made of components (tbl_app_componentes), holds no stock itself
inline constexpr int kInput = 4;
inline constexpr int kService = 5;  // holds no stock

}  // namespace morva::domain::product_kind
