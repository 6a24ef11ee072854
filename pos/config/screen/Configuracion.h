#pragma once

#include <QList>
#include <QWidget>

#include "pos/config/settings/SettingsSave.h"
#include "ui_Configuracion.h"

class QMdiSubWindow;
class QTreeWidgetItem;

namespace morva::core {
class AppContext;
}

namespace morva::config {

class TableGrid;
class TicketTabPanel;
class UsersPanel;

// "Configuración del Sistema": the company data, the behaviour switches, the
// sales-screen layout, printing, the scale, the scale labels, the users with
// their permissions and the discounts. Switches are written when clicked;
// the other boxes by "Aceptar", for some pages only once they were shown.
class TFrmConfiguracion : public QWidget, public Ui::TFrmConfiguracion {
    Q_OBJECT
public:
    explicit TFrmConfiguracion(core::AppContext& ctx, QWidget* parent = nullptr);

    // The node of the page tree that shows page `page` (the first one).
    QTreeWidgetItem* node(int page) const;
    const ShownPages& shown() const { return shown_; }
    QList<TicketTabPanel*> ticketPanels() const { return ticketPanels_; }
    TableGrid* GridEAN13 = nullptr;
    TableGrid* GridDescuentos = nullptr;

    // "&Aceptar".
    void Aceptar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A control that edits one settings row on "Aceptar".
    struct Binding {
        int id;
        core::SettingScope scope;
        QWidget* control;
    };

    // The child window this screen is shown in; null outside one.
    QMdiSubWindow* subWindow() const;
    void closeWindow();
    void followWindowState(Qt::WindowStates before, Qt::WindowStates now);
    void buildTree();
    void buildSwitches();
    void buildTickets();
    void buildGrids();
    void bindControls();
    void load();
    void showPage(int page);
    SettingEdits edits() const;
    void switchClicked(QCheckBox* box, bool on);
    void openDesigner(const QString& templateName);
    void probarBascula();
    void modelChosen(int index);
    void familyToggled(QListWidgetItem* item);
    void loadFamilies();
    void enableScaleBoxes(bool on);
    void enablePluBoxes(bool on);
    void enableGraphicSales(bool on);

    core::AppContext& ctx_;
    ShownPages shown_;
    QList<Binding> bindings_;
    QList<TicketTabPanel*> ticketPanels_;
    UsersPanel* users_ = nullptr;
    bool fillingFamilies_ = false;
};

}  // namespace morva::config
