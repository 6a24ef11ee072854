// The documents the sales screen makes of its lines: remissions, layaways,
// branch transfers and work-order concepts, and the loads of a remission or
// a finished work order back into the grid.
#include <QScopeGuard>

#include "pos/core/AppContext.h"
#include "pos/core/PermissionModules.h"
#include "pos/sales/documents/DocumentTexts.h"
#include "pos/sales/documents/DocumentTickets.h"
#include "pos/sales/documents/Layaways.h"
#include "pos/sales/documents/Remissions.h"
#include "pos/sales/documents/Transfers.h"
#include "pos/sales/documents/WorkOrders.h"
#include "pos/sales/save/SaleSaveTexts.h"
#include "pos/sales/screen/PaymentPanel.h"
#include "pos/sales/screen/SelSucursal.h"
#include "pos/sales/screen/Vencimiento.h"
#include "pos/sales/screen/Ventas.h"
#include "pos/sales/tickets/TicketContext.h"
#include "reporting/ReportError.h"
#include "schema/Database.h"
#include "schema/OutOfRange.h"

namespace morva::sales {

namespace perm = core::permission;

// Joins the cart's data with what only the payment panel knows: seller, extra text, tender and
// change. The document stores call it inside storeDocument, so a fault while reading is reported
// like a failed store.
SaleInput TFrmVentas::documentInput() const {
    SaleInput sale = saleInputFrom(*cart_);
    const PanelChoices choices = GroupBox1->choices();
    // The panel gives a row in the list, not an id; sellerIds turns it into one. With sellerIds 4
    // and 9, row 1 gives 9; a row below 0 means nobody is chosen and goes out as 0.
    sale.vendedor = choices.sellerRow >= 0 ? GroupBox1->flow().sellerIds.value(choices.sellerRow) : 0;
    sale.infoExtra = choices.infoExtra;
    sale.tender = GroupBox1->readTender();
    sale.cambio = GroupBox1->flow().tender().cambio;
    return sale;
}

DocumentContext TFrmVentas::documentContext() const {
    return {ctx_.cnn(), ctx_.conf(), ctx_.clock(), ctx_.session().ConfUsuario()};
}

// Callers capture their result by reference in `work`, so that result counts only when this
// returns true. A refusal that the store returns as a value, such as a taken number, still comes
// back as true and is checked by the caller.
bool TFrmVentas::storeDocument(const std::function<void()>& work) {
    QString detail;
    try {
        work();
        return true;
    } catch (const db::OutOfRange& refused) {
        // A refused value shows its own text as a single warning, without the general process
        // error and the detail that the other failures get.
        ctx_.messages().show(refused.message(), core::MessageKind::Warning);
        return false;
    } catch (const db::DbError& error) {
        detail = QStringLiteral("DbError") + texts::kSaveErrorDetail + error.message();
    } catch (const std::exception& error) {
        detail = QStringLiteral("Exception") + texts::kSaveErrorDetail + QString::fromUtf8(error.what());
    }
    ctx_.messages().show(texts::kDocumentError, core::MessageKind::Error);
    ctx_.messages().show(detail, core::MessageKind::Error);
    return false;
}

// Called once the document is stored, so a report or database fault is shown and goes no further:
// the caller carries on and clears the screen, and the same sale isn't stored again because the
// printer failed.
void TFrmVentas::printDocument(const std::function<void(const TicketContext&)>& print) {
    try {
        print(ticketContext(ctx_, *sink));
    } catch (const report::ReportError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    } catch (const db::DbError& error) {
        ctx_.messages().show(error.message(), core::MessageKind::Error);
    }
}

void TFrmVentas::releaseAfterDocument() {
    GroupBox1->closePanel();
    ReiniciarVentas();
    Edit1->setFocus();
}

void TFrmVentas::showStoredCustomer(int cliente) {
    const std::optional<SaleCustomer> c = cart_->takeCustomer(cliente);
    // An unknown customer changes nothing: the panel and the labels keep the one already shown.
    if (!c) return;
    GroupBox1->flow().setCustomer(c->Id);
    showCustomer(c->Nombre, QString::number(c->Id), c->Domicilio);
}

// Changes the cart's grid only; neither sums nor widgets follow. Both loads therefore finish with
// ActualizaSuma, which recalculates and redraws.
void TFrmVentas::showLoadedLines(const QList<SaleRow>& rows) {
    cart_->grid.clear();
    for (const SaleRow& row : rows) cart_->grid.append(row);
}

// ---------------------------------------------------------------- remissions

int TFrmVentas::askRemissionNumber() {
    // Asked until a whole number of at least 1 comes back; cancelling asks again.
    for (;;) {
        const std::optional<QString> answer = askText(texts::kRemissionNumberPrompt, QString());
        // toInt gives 0 for anything that isn't a whole number, so an empty answer, "abc" and
        // "2.5" all ask again, while " 12 " is trimmed and accepted as 12.
        const int number = answer ? answer->trimmed().toInt() : 0;
        if (number >= 1) return number;
    }
}

void TFrmVentas::BitBtn17Click() {
    EnProceso = true;
    // Clears the flag on every way out below: a declined question, an empty grid, a failed store
    // or a taken number.
    const auto done = qScopeGuard([this] { EnProceso = false; });
    if (!ctx_.messages().confirm(Remision > 0 ? texts::kRemissionReplace : texts::kRemissionSave)) return;
    if (!hasLine()) return ctx_.messages().show(texts::kNoLines);
    RemissionNumber number;
    number.replacing = Remision;
    // Only a new remission with ConfIdRem on takes a number from outside. One left by
    // CargarRemision is used first and then zeroed, so the following remission asks for its own.
    if (Remision == 0 && core::isNotZero(ctx_.conf().ConfIdRem)) {
        number.typed = TmpValorRem > 0 ? TmpValorRem : askRemissionNumber();
        TmpValorRem = 0;
    }
    std::optional<int> stored;
    if (!storeDocument([&] { stored = Remissions(documentContext()).save(documentInput(), number); })) return;
    // No number back without an exception means the typed one is in use. The lines stay on screen
    // for another try. The message dereferences `typed`, so save may answer this way only when a
    // number was given.
    if (!stored) return ctx_.messages().show(kRemissionNumberTaken.arg(*number.typed));
    ImprimeRemision(*stored);
    releaseAfterDocument();
}

void TFrmVentas::ImprimeRemision(int RemNo) {
    const bool segunda = GroupBox1->Chk2daRem->isChecked();
    printDocument([RemNo, segunda](const TicketContext& context) { printRemission(context, RemNo, segunda); });
}

void TFrmVentas::CargarRemision(int RemNo) {
    std::optional<LoadedRemission> r;
    if (!storeDocument([&] { r = Remissions(documentContext()).load(RemNo); })) return;
    if (!r) {
        // The scanned number has no remission yet, but there is a sale to store: the number is
        // kept and the save starts. With 57 scanned and a total of 120, TmpValorRem becomes 57,
        // and BitBtn17Click uses it instead of asking if ConfIdRem is on and no remission is
        // loaded.
        if (cart_->Total > 0 && core::isOne(ctx_.conf().ConfRemAut)) {
            TmpValorRem = RemNo;
            return BitBtn17Click();
        }
        return ctx_.messages().show(texts::kRemissionMissing);
    }
    if (r->Cliente != 0) showStoredCustomer(r->Cliente);
    // The stored id is turned back into a list row. A seller missing from the list leaves the
    // current choice alone.
    if (r->Vendedor != 0)
        if (const int at = GroupBox1->flow().sellerIds.indexOf(r->Vendedor); at >= 0)
            GroupBox1->LstVendedores->setCurrentRow(at);
    GroupBox1->TxtInfoExtra->setText(r->InfoExtra);
    showLoadedLines(r->rows);
    // From here on "Remisión" replaces this remission instead of creating another, since
    // BitBtn17Click goes by this number.
    Remision = RemNo;
    if (!r->InfoDescuento.isEmpty() && cart_->takeWallet(r->InfoDescuento)) Edit1->clear();
    ActualizaSuma();
}

// ---------------------------------------------------------------- layaways

void TFrmVentas::BitBtn6Click() {
    PaymentPanel* p = GroupBox1;
    p->BitBtn6->setEnabled(false);
    EnProceso = true;
    // The button comes back according to the permission, not simply enabled, so a user without the
    // layaway right doesn't gain it by this route.
    const auto done = qScopeGuard([this, p] {
        p->BitBtn6->setEnabled(permissions_->Activado(perm::kLayaway));
        EnProceso = false;
    });
    const Tender tender = p->readTender();
    if (p->ChkAgregar->isChecked()) {
        if (const QString refusal = addToLayawayRefusal(tender); !refusal.isEmpty())
            return ctx_.messages().show(refusal);
        return AgregarApartado();
    }
    if (const QString refusal = newLayawayRefusal(tender, !p->LblClienteNombre->text().isEmpty()); !refusal.isEmpty())
        return ctx_.messages().show(refusal);
    // Stays empty when ConfVenApa is off, and the layaway is then created without a date. When it
    // is on, cancelling the date dialog ends the layaway before anything is stored.
    std::optional<QDateTime> vence;
    if (core::isOne(ctx_.conf().ConfVenApa)) {
        vence = ctx_.dialogs().get<TFrmVencimiento>().ask();
        if (!vence) return;
    }
    int apartado = 0;
    if (!storeDocument([&] { apartado = Layaways(documentContext()).create(documentInput(), vence); })) return;
    printDocument([apartado](const TicketContext& context) { printLayaway(context, apartado); });
    releaseAfterDocument();
}

void TFrmVentas::AgregarApartado() {
    int apartado = 0;
    while (apartado < 1) {
        const std::optional<QString> answer = askText(texts::kLayawayNumberPrompt, texts::kLayawayNumberDefault);
        // Leaving the suggested text unchanged counts as cancelling. Other answers that don't give
        // a number of at least 1 bring the prompt back.
        if (!answer || *answer == texts::kLayawayNumberDefault) return;
        apartado = answer->trimmed().toInt();
    }
    Layaways layaways(documentContext());
    Layaways::Found found;
    if (!storeDocument([&] { found = layaways.find(apartado); })) return;
    if (!found.refusal.isEmpty()) return ctx_.messages().show(found.refusal);
    // Must come before the question, which takes the customer's name from the panel label this
    // call fills.
    showStoredCustomer(found.Cliente);
    if (!ctx_.messages().confirm(texts::kLayawayAddConfirm.arg(apartado).arg(GroupBox1->LblClienteNombre->text())))
        return;
    QString refusal;
    if (!storeDocument([&] { refusal = layaways.addTo(apartado, documentInput()); })) return;
    // The second check is needed because addTo can refuse by text without throwing. Either way the
    // lines and the tick remain, so the next click tries an existing layaway again.
    if (!refusal.isEmpty()) return ctx_.messages().show(refusal);
    printDocument([apartado](const TicketContext& context) { printLayaway(context, apartado); });
    releaseAfterDocument();
    GroupBox1->ChkAgregar->setChecked(false);
}

// ---------------------------------------------------------------- branch transfers

void TFrmVentas::BtnTraspasosClick() {
    BtnTraspasos->setEnabled(false);
    // Every way out, a failure included, gives the button back.
    const auto done = qScopeGuard([this] { BtnTraspasos->setEnabled(permissions_->Activado(perm::kBranchTransfer)); });
    if (!hasLine()) return;
    const std::optional<int> sucursal = ctx_.dialogs().get<TFrmSelSucursal>().choose();
    if (!sucursal) return;
    int traspaso = 0;
    if (!storeDocument([&] { traspaso = Transfers(documentContext()).create(documentInput(), *sucursal); })) return;
    printDocument([traspaso](const TicketContext& context) { printTransfer(context, traspaso); });
    // The same clearing as releaseAfterDocument, except that the payment panel isn't closed.
    ReiniciarVentas();
    Edit1->setFocus();
}

// ---------------------------------------------------------------- work orders

void TFrmVentas::CargarOrdenDeTrasbajo(int Orden) {
    LoadedOrder order;
    if (!storeDocument([&] { order = WorkOrders(documentContext()).load(Orden); })) return;
    if (order.Cliente != 0) showStoredCustomer(order.Cliente);
    showLoadedLines(order.rows);
    // Ties the sale on screen to the order. It is set only after a successful load, so a failed
    // one leaves the previous lines and order number in place.
    OrdenId = Orden;
    ActualizaSuma();
}

void TFrmVentas::AsignarOrdenDeTrabajo(int Orden) {
    // The screen is cleared only when the assignment was stored; after a failure the lines stay
    // for another try.
    if (storeDocument([&] { WorkOrders(documentContext()).assign(Orden, documentInput()); })) ReiniciarVentas();
}

}  // namespace morva::sales
