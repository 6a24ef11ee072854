#pragma once

#include <QDialog>
#include <functional>

class QLabel;

namespace morva::core {
class AppContext;
}

namespace morva::sales {

// "Información Recargas y Pago de Servicios": shown instead of the top-up
// screen while top-ups are switched off. A click opens the information page.
class TFrmPublicidadRecargas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPublicidadRecargas(core::AppContext& ctx);

    QLabel* Image1;
    QLabel* Label1;
    // Opens a page in the browser; tests replace it.
    std::function<void(const QUrl&)> openPage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showInformation();

    core::AppContext& ctx_;
};

}  // namespace morva::sales
