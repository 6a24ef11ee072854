#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "pos/config/exchange/TransferProgress.h"

namespace Ui {
class TFrmEsperaSubiendoDatos;
}

namespace morva::core {
class AppContext;
}

namespace morva::config {

// "Subiendo Datos": the window a transfer shows while it runs, with its step
// and a gauge. The user cannot close it; the network work runs in a worker
// thread while it stays on screen and the program keeps painting.
class TFrmEsperaSubiendoDatos : public QDialog, public TransferProgress {
    Q_OBJECT
public:
    explicit TFrmEsperaSubiendoDatos(core::AppContext& ctx);
    ~TFrmEsperaSubiendoDatos() override;

    void begin(const QString& caption) override;
    void status(const QString& text) override;
    void gauge(int done, int total) override;
    void end() override;
    void wait(const std::function<void()>& work) override;

    QString statusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TFrmEsperaSubiendoDatos> ui_;
    bool ending_ = false;
};

}  // namespace morva::config
