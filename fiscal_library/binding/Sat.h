#pragma once

#include <string>
#include <string_view>

// Addresses fixed by the SAT standard: namespace URIs are the namespace base
// followed by a path, schema URLs the SAT site followed by a path.
namespace fiscora::sat {

inline constexpr std::string_view NamespaceBase = "http://www.sat.gob.mx";
inline constexpr std::string_view Site = "http://www.sat.gob.mx/sitio_internet";
inline constexpr std::string_view SchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

inline std::string ns(std::string_view path) { return std::string(NamespaceBase) + std::string(path); }
inline std::string schema(std::string_view path) { return std::string(Site) + std::string(path); }

inline const std::string CfdNamespace = ns("/cfd/2");
inline const std::string CfdiNamespace = ns("/cfd/3");

}  // namespace fiscora::sat
