#pragma once

#include <QDialog>
#include <QList>

#include "pos/aftersales/mail/MailboxStore.h"
#include "ui_CorreosCorreoMasivo.h"

class QTableWidgetItem;

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// "Correos para correo masivo": the sender mailboxes and the test addresses.
// The password column shows a mask; a value typed there replaces the stored
// one, sealed.
class TFrmCorreosCorreoMasivo : public QDialog, public Ui::TFrmCorreosCorreoMasivo {
    Q_OBJECT
public:
    explicit TFrmCorreosCorreoMasivo(core::AppContext& ctx, QWidget* parent = nullptr);

    void BitBtn1Click();  // "Agregar Correo"
    void BitBtn3Click();  // "Borrar Correo"
    void showRows();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void storeRow(QTableWidgetItem* item);

    core::AppContext& ctx_;
    MailboxStore store_;
    QList<MailboxRow> rows_;  // Id 0: the row being added
};

}  // namespace morva::aftersales
