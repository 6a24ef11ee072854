/*
 * Shows the stored exchange rate in a text box and, on the button's click, checks and saves what
 * was typed there.
 */
#include "pos/reports/finance/TipoDeCambio.h"

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/SettingsStore.h"
#include "pos/reports/finance/ExchangeRate.h"
#include "pos/reports/finance/FinanceTexts.h"

namespace morva::reports {

TFrmTipoDeCambio::TFrmTipoDeCambio(core::AppContext& ctx) : ctx_(ctx) {
    setupUi(this);
    setObjectName(QStringLiteral("FrmTipoDeCambio"));
    TxtTipoCambio->setText(core::storedSetting(ctx.cnn(), kTipoCambio));
    connect(BtnActualizar, &QPushButton::clicked, this, &TFrmTipoDeCambio::Actualizar);
}

void TFrmTipoDeCambio::Actualizar() {
    // The text is only tested here and is passed on as typed; when it gives no rate, nothing is
    // stored and the text stays for correction.
    if (!exchangeRateOf(TxtTipoCambio->text())) {
        ctx_.messages().show(texts::kTipoCambioInvalido, core::MessageKind::Warning);
        return;
    }
    storeExchangeRate(ctx_.cnn(), ctx_.conf(), TxtTipoCambio->text());
    ctx_.messages().show(texts::kTipoCambioActualizado);
}

}  // namespace morva::reports
