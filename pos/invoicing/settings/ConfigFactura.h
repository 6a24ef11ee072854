#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <utility>

#include "pos/invoicing/settings/InvoiceConfig.h"
#include "ui_ConfigFactura.h"

namespace morva::core {
class AppContext;
}

namespace morva::invoicing {

// "Configuración Factura": the invoice mode and what each mode needs. Lives
// for the whole run; its boxes keep their last state between showings.
class TFrmConfigFactura : public QDialog, public Ui::TFrmConfigFactura {
    Q_OBJECT
public:
    explicit TFrmConfigFactura(core::AppContext& ctx);

    void BitBtn3Click();  // "Configuración": the chosen mode's panel
    void BitBtn4Click();  // "Guardar": the panel last shown
    void BitBtn5Click();  // "Cancelar": back to the mode choice, nothing stored

    ConfigPanel currentPanel() const { return current_; }
    // The file dialog of the certificate and key pickers; tests put their own in.
    std::function<QString(const QString& folder, const QString& filter)> chooseFile;

private:
    // Each mode's radio button, by the mode's value.
    std::array<std::pair<QRadioButton*, int>, 6> modeButtons() const;
    int chosenMode() const;
    void collapse();
    void showPanel(ConfigPanel panel);
    void loadSerial();
    void loadRemote();
    void loadStamping();
    StampingSettings typedStamping() const;
    void pick(QLineEdit* box, const QString& filter);
    // The report designer on a print form, with the data it prints.
    void openDesigner(const QString& form);
    // Runs a store, showing a database fault instead of ending the dialog.
    void storing(const std::function<void()>& work);

    core::AppContext& ctx_;
    InvoiceConfig config_;
    ConfigPanel current_ = ConfigPanel::None;
};

}  // namespace morva::invoicing
