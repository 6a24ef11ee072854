#pragma once

#include <QDateTime>
#include <QDialog>
#include <optional>

#include "ui_Vencimiento.h"

namespace morva::core {
class AppContext;
}

namespace morva::sales {

inline const QString kDueDateNotLater = QStringLiteral(
    "Por favor selecciona una fecha posterior al día de hoy, gracias!");

// "Fecha de Vencimiento": the due date of a new layaway; tomorrow is the
// earliest. Lives for the whole run.
class TFrmVencimiento : public QDialog, public Ui::TFrmVencimiento {
    Q_OBJECT
public:
    explicit TFrmVencimiento(core::AppContext& ctx);

    // Shown modally on today; the date accepted, none when cancelled.
    std::optional<QDateTime> ask();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aceptar();

    core::AppContext& ctx_;
    std::optional<QDateTime> chosen_;
};

}  // namespace morva::sales
