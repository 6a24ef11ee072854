#pragma once

#include <QDialog>
#include <QList>

#include "pos/aftersales/exchange/ExchangeService.h"
#include "ui_HistorialCambios.h"

namespace morva::aftersales {

// "Historial Cambios de Mercancía": past exchanges and their lines; reprints
// a ticket through the exchange window that opened it.
class TFrmHistorialCambios : public QDialog, public Ui::TFrmHistorialCambios {
    Q_OBJECT
public:
    explicit TFrmHistorialCambios(ExchangeService& Padre, QWidget* parent = nullptr);

    void BitBtn1Click();  // "Reimprimir"

private:
    void showLines();

    ExchangeService& padre_;
    QList<ExchangeHeader> headers_;
};

}  // namespace morva::aftersales
