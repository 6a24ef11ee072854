#pragma once

#include <QWidget>

#include "pos/config/tickets/TicketDocuments.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace morva::core {
struct Settings;
}

namespace morva::config {

struct SettingEdits;

// One tab of the "Tickets" page: whether and how its document prints, and
// the button that opens its template in the editor.
class TicketTabPanel : public QWidget {
    Q_OBJECT
public:
    TicketTabPanel(const TicketTab& tab, const QStringList& printers, QWidget* parent = nullptr);

    void load(const core::Settings& conf);
    // Adds this tab's rows; a printer list without a selection keeps the stored name.
    void addEdits(const core::Settings& conf, SettingEdits& edits) const;
    PrinterKind kind() const;

    QCheckBox* ChkImprimir = nullptr;
    QCheckBox* ChkPrevisualizar = nullptr;
    QRadioButton* RbMini = nullptr;
    QRadioButton* RbRegular = nullptr;
    QRadioButton* RbTexto = nullptr;  // the cash sale only
    QLineEdit* EdtPuerto = nullptr;   // the cash sale only
    QComboBox* CmbImpresora = nullptr;
    QComboBox* CmbCopias = nullptr;
    QCheckBox* ChkDual = nullptr;  // the two sale tabs
    QLineEdit* EdtDualNombre = nullptr;
    QList<QLineEdit*> mensajes;  // the message lines with their rows
    QList<int> mensajeIds;
    QPushButton* BtnModificar = nullptr;

signals:
    // The designer button: the template to open.
    void designRequested(const QString& templateName);

private:
    void printToggled(bool on);
    void dualToggled(bool on);

    TicketTab tab_;
};

}  // namespace morva::config
