#pragma once

#include <QDialog>

#include <functional>

class QLabel;

namespace morva::invoicing {

// TFrmTimbrado: the borderless "Un momento por favor..." window shown while
// the provider is asked. The network call runs in a worker thread; the
// window stays modal over the program until it ends.
class TFrmTimbrado : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTimbrado(QWidget* parent = nullptr);

    // Shows `title` and `step`, runs `call` in a worker and hides the window.
    void runWhile(const QString& title, const QString& step, const std::function<void()>& call);
    // An exchange for Cfdi33Invoicing: stamping texts around each call.
    std::function<void(const std::function<void()>&)> stampingExchange();
    // The same for the balance query.
    std::function<void(const std::function<void()>&)> balanceExchange();

    QString title() const;
    QString step() const;

private:
    QLabel* Label1;
    QLabel* LblInfo;
};

inline constexpr const char* kTimbrandoTitle = "Timbrando CFDi";
inline constexpr const char* kEnviandoStep = "Enviando XML para timbrado...";
inline constexpr const char* kConsultandoTitle = "Consultando Timbres";
inline constexpr const char* kSolicitandoStep = "Solicitando Información...";
inline constexpr const char* kCancelandoTitle = "Cancelando CFDi";
inline constexpr const char* kSolicitandoCancelacionStep = "Enviando solicitud de cancelación...";

}  // namespace morva::invoicing
