#pragma once

#include <memory>

#include <QDialog>
#include <QList>

#include "pos/aftersales/ScreenPrinter.h"
#include "pos/aftersales/quotes/QuoteStore.h"
#include "pos/core/Pick.h"
#include "ui_Cotizaciones.h"

namespace morva::core {
class AppContext;
class SalesScreen;
}  // namespace morva::core

namespace morva::aftersales {

// "Cotizaciones": prints the sales screen's cart as a quotation, saves it by
// name, lists, reopens and deletes saved ones. Works on the sales screen
// `Padre`; opened modally from its "Coti&zación" button.
class TFrmCotizaciones : public QDialog, public Ui::TFrmCotizaciones, public core::PickCaller {
    Q_OBJECT
public:
    // `sink` null: the system's printers and preview.
    TFrmCotizaciones(core::AppContext& ctx, core::SalesScreen& Padre, devices::TicketSink* sink = nullptr,
                     QWidget* parent = nullptr);

    int Cliente = 0;
    bool Guardada = false;
    QList<int> IndiceCotizaciones;

    void CmbDiasChange();
    void BitBtn1Click();  // "Imprimir Cotización Actual"
    void BitBtn2Click();  // "Guardar Cotización"
    void BitBtn3Click();  // "Buscar" (customer)
    void BitBtn5Click();  // "Guardar"
    void BitBtn6Click();  // "Abrir Cotización"
    void BitBtn7Click();  // "Borrar Cotización"
    void BitBtn8Click();  // "Seguimiento de Cotizaciones"
    void takePick(const core::Pick& pick) override;
    // What the last print was given.
    const report::ReportData& lastData() const { return lastData_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listQuotes(int days);
    void showCustomer();
    void loadSalespeople();
    int selectedQuote() const;

    core::AppContext& ctx_;
    core::SalesScreen& Padre;
    std::unique_ptr<devices::TicketSink> systemSink_;
    devices::Printer printer_;
    QuoteStore store_;
    int saved_ = 0;
    report::ReportData lastData_;  // the quotation just saved, carried by the print while Guardada
};

}  // namespace morva::aftersales
