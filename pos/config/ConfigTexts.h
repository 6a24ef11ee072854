#pragma once

// The messages of the configuration screen.
namespace morva::config::texts {

inline constexpr const char* kGuardados = "Datos guardados correctamente, gracias!";
inline constexpr const char* kNoBorrarUsuario = "¡No puedes borrar este usuario!";
inline constexpr const char* kBorrarUsuario = "¿Estas seguro de querer borrar este usuario?";
inline constexpr const char* kUsuarioRepetido = "Ya existe un usuario con ese nombre de usuario, por favor elige otro.";
inline constexpr const char* kUsuarioSinGuardar = "Primero guarda el usuario (presiona Enter).";
inline constexpr const char* kPasswordDelUsuario = "Escribe el password nuevo del usuario: ";
inline constexpr const char* kNoEntero = "'%1' no es un número entero válido.";
inline constexpr const char* kBorrarCodigo = "Estas seguro de querer eliminar el código?";
inline constexpr const char* kBorrarDescuento = "¿De verdad quieres borrar el descuento?";
// Ours: the tutorial browser does not start for the system's superuser.
inline constexpr const char* kManualesComoRoot =
    "Los manuales multimedia no se pueden mostrar mientras el programa corre como root, por favor ábrelo con un "
    "usuario normal del equipo, gracias!";
// Ours: the tutorial window without its browser plugin beside the program.
inline constexpr const char* kManualesSinNavegador =
    "Los manuales multimedia no se pueden mostrar porque falta su navegador junto al programa, por favor vuelve a "
    "instalar el sistema.";

}  // namespace morva::config::texts
