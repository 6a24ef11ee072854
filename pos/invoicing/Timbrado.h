#pragma once

#include <QDialog>

#include <functional>

#include "pos/invoicing/Cfdi33Invoicing.h"

class QLabel;

namespace morva::invoicing {

// TFrmTimbrado: the borderless "Un momento por favor..." window shown while
// the provider is asked. The network call runs in a worker thread; the
// window stays modal over the program until it ends.
class TFrmTimbrado : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTimbrado(QWidget* parent = nullptr);

    // Shows `title` and `step`, runs `call` in a worker and hides the window
    // again unless a build's step had it shown already.
    void runWhile(const QString& title, const QString& step, const std::function<void()>& call);
    // An exchange for Cfdi33Invoicing: stamping texts around each call.
    std::function<void(const std::function<void()>&)> stampingExchange();
    // The steps of a Cfdi33Invoicing build, each painted as it comes.
    std::function<void(StampingStep)> stampingSteps();
    // The same for the balance query, and for sending an invoice by e-mail.
    std::function<void(const std::function<void()>&)> balanceExchange();
    std::function<void(const std::function<void()>&)> mailExchange();

    QString title() const;
    QString step() const;

signals:
    void stepShown(const QString& step);

private:
    void showStep(const QString& title, const QString& step);

    QLabel* Label1;
    QLabel* LblInfo;
};

inline constexpr const char* kTimbrandoTitle = "Timbrando CFDi";
inline constexpr const char* kCreandoXmlStep = "Creando Xml...";
inline constexpr const char* kCargandoConfiguracionStep = "Cargando Configuración...";
inline constexpr const char* kEnviandoStep = "Enviando XML para timbrado...";
inline constexpr const char* kTimbradoExitosoStep = "Timbrado exitoso, guardando factura...";
inline constexpr const char* kConsultandoTitle = "Consultando Timbres";
inline constexpr const char* kSolicitandoStep = "Solicitando Información...";
inline constexpr const char* kCorreoTitle = "Correo Electrónico";
inline constexpr const char* kEnviandoCorreoStep = "Enviando Correo...";
inline constexpr const char* kCancelandoTitle = "Cancelando CFDi";
inline constexpr const char* kSolicitandoCancelacionStep = "Enviando solicitud de cancelación...";

}  // namespace morva::invoicing
