/*
 * Registers the main window's own actions in the action table: appearance buttons on the ribbon,
 * and entries of the application menu. Each definition is built by a helper, given its open mode
 * and then added.
 */
#include "pos/core/ShellActions.h"

#include "pos/core/PermissionModules.h"

namespace morva::core {

namespace perm = permission;

void addShellActions(ActionTable& table) {
    using M = OpenMode;
    // The four appearance buttons share one mode, so the mode alone does not tell which was
    // pressed; the action name does. Each lists the page's common permission beside its own.
    const QString& apariencia = ribbon_page::kApariencia;
    table.add(withMode(
        ribbonButton(apariencia, "Color de Menú", 110, "AcPlata", "Plata", "", {perm::kAppearance, perm::kMenuColour}),
        M::Appearance));
    table.add(withMode(ribbonButton(apariencia, "Color de Menú", 120, "AcObsidiana", "Obsidiana", "",
                                    {perm::kAppearance, perm::kMenuColour}),
                       M::Appearance));
    table.add(withMode(
        ribbonButton(apariencia, "Color de Menú", 130, "AcLuna", "Luna", "", {perm::kAppearance, perm::kMenuColour}),
        M::Appearance));
    table.add(withMode(ribbonButton(apariencia, "Fondo de Pantalla", 210, "AcSeleccionar", "Seleccionar", "",
                                    {perm::kAppearance, perm::kWallpaper}),
                       M::Appearance));
    table.add(
        withMode(menuEntry("", 10, "AcConfiguraciones", "Configuraciones", "", {perm::kSettingsMenu}), M::SubMenu));
    table.add(withMode(menuEntry("", 20, "AcHerramientas", "Herramientas", "", {perm::kToolsMenu}), M::SubMenu));
    // The caption spells out F12 separately from the shortcut, so the two must be changed
    // together.
    ActionDef changeUser = withMode(
        withShortcut(menuEntry("", 50, "AcCambiarUsuario", "Cambiar Usuario (F12)", "TFrmCambiaUsuario", {}), "F12"),
        M::ChangeUser);
    // Set before the definition is handed to the table, hence the local variable.
    changeUser.separatorBefore = true;
    table.add(changeUser);
    table.add(withMode(menuEntry("", 60, "AcSalir", "Salir", "", {}), M::Exit));
}

}  // namespace morva::core
