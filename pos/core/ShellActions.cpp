#include "pos/core/ShellActions.h"

namespace morva::core {
void addShellActions(ActionTable& table) {
    using M = OpenMode;
    const QString& apariencia = ribbon_page::kApariencia;
    table.add(
        withMode(ribbonButton(apariencia, "Color de Menú", 110, "AcPlata", "Plata", "", {72, 73}), M::Appearance));
    table.add(withMode(ribbonButton(apariencia, "Color de Menú", 120, "AcObsidiana", "Obsidiana", "", {72, 73}),
                       M::Appearance));
    table.add(withMode(ribbonButton(apariencia, "Color de Menú", 130, "AcLuna", "Luna", "", {72, 73}), M::Appearance));
    table.add(withMode(ribbonButton(apariencia, "Fondo de Pantalla", 210, "AcSeleccionar", "Seleccionar", "", {72, 74}),
                       M::Appearance));
    table.add(withMode(menuEntry("", 10, "AcConfiguraciones", "Configuraciones", "", {64}), M::SubMenu));
    table.add(withMode(menuEntry("", 20, "AcHerramientas", "Herramientas", "", {67}), M::SubMenu));
    ActionDef changeUser = withMode(
        withShortcut(menuEntry("", 50, "AcCambiarUsuario", "Cambiar Usuario (F12)", "TFrmCambiaUsuario", {}), "F12"),
        M::ChangeUser);
    changeUser.separatorBefore = true;
    table.add(changeUser);
    table.add(withMode(menuEntry("", 60, "AcSalir", "Salir", "", {}), M::Exit));
}

}  // namespace morva::core
