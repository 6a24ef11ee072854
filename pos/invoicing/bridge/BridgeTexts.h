#pragma once

// Texts of the bridge file for the outside invoicing program.
namespace morva::invoicing::texts {

inline constexpr const char* kBridgeDone = "Creación del Bridge TXT Terminado";
inline constexpr const char* kBridgeFileExists =
    "Ya existe el archivo %1, no se puede reemplazar. Por favor retíralo de la carpeta y vuelve a intentarlo. "
    "Gracias!";
inline constexpr const char* kBridgeFileNotWritten = "No se pudo escribir el archivo %1: %2";

}  // namespace morva::invoicing::texts
