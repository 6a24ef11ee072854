#pragma once

#include <QDialog>
#include <QList>

#include "pos/sales/save/SaleExtraData.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Captura de datos extras": the items a business asks for with a sale. Its
// only way out is "Guardar" with every shown box filled.
class TFrmCapturaDatosExtras : public QDialog, public ExtraDataCapture {
    Q_OBJECT
public:
    explicit TFrmCapturaDatosExtras(core::AppContext& ctx);

    QStringList capture(const ExtraDataSettings& settings) override;

    QList<QLabel*> labels;  // item n at n - 1
    QList<QLineEdit*> boxes;
    QLabel* suggestion;  // the value stored on an earlier sale
    QPushButton* Guardar;

    void reject() override {}  // Escape does not close it

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void suggest(int item, const QString& typed);
    void guardar();

    core::AppContext& ctx_;
    int shown_ = 0;
};

}  // namespace morva::sales
