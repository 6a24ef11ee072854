#pragma once

#include <QList>
#include <QWidget>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "pos/aftersales/mail/MassMailing.h"
#include "ui_CorreoMasivo.h"

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// "Correo masivo a todos los clientes": one message to the customers (all or
// a category) or to the test addresses, sent off the window's thread through
// the sender mailboxes in turn. A new child window each time.
class TFrmCorreoMasivo : public QWidget, public Ui::TFrmCorreoMasivo {
    Q_OBJECT
public:
    explicit TFrmCorreoMasivo(core::AppContext& ctx, QWidget* parent = nullptr);
    ~TFrmCorreoMasivo() override;

    void BtnEnviarClick();
    void BitBtn2Click();  // "Correos"
    bool sending() const { return worker_.joinable(); }

signals:
    // A sending ended (its last message already shown).
    void sendingFinished();

private:
    QList<MailRecipient> recipients(bool prueba) const;
    // A failure of the worker is rethrown here, on the window's thread.
    void finish(const MassMailEnd& end, const std::exception_ptr& failure);

    core::AppContext& ctx_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
};

}  // namespace morva::aftersales
