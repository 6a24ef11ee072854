// Code entry: what a typed or scanned code means.
#include <QSqlQuery>

#include "common/Decimal.h"
#include "common/PlainText.h"
#include "pos/core/CustomerAddress.h"
#include "pos/core/PermissionModules.h"
#include "pos/domain/CustomerRows.h"
#include "pos/domain/SpecialCodes.h"
#include "pos/domain/WalletCard.h"
#include "pos/sales/cart/SaleCart.h"
#include "pos/sales/cart/ScaleLabel.h"
#include "schema/Database.h"
#include "schema/RowUpsert.h"

namespace morva::sales {
namespace {

// The middle of "<tag>middle<tag>", when the text is framed that way.
std::optional<QString> framed(const QString& text, QLatin1StringView tag) {
    // The length test keeps one tag from counting as both ends: "RR" is refused, "RR15RR" gives
    // "15" and "RRRR" gives an empty middle.
    if (text.size() < 2 * tag.size() || !text.startsWith(tag) || !text.endsWith(tag)) return std::nullopt;
    return text.mid(tag.size(), text.size() - 2 * tag.size());
}

std::optional<SaleCustomer> findCustomer(db::Database& db, const QString& idText) {
    if (!text::IsStrANumber(idText.toStdString())) return std::nullopt;
    const std::optional<domain::Customer> found = domain::CustomerRows(db).find(idOfCode(idText));
    if (!found) return std::nullopt;
    SaleCustomer c;
    c.Id = found->Id;
    c.Nombre = found->Nombre;
    c.Domicilio = core::addressLine(found->Direccion, found->Numeroext, found->Numeroint, found->Colonia);
    c.ColoniaTel = found->Colonia + QStringLiteral(" Tel.") + found->Telefono;
    c.TipoDePagoPlazos = found->TipoDePagoPlazos;
    c.Precio = found->Precio;
    c.Descuento = found->Descuento;
    c.Monedero = found->Monedero;
    return c;
}

}  // namespace

void SaleCart::selectWallet(const QString& code) {
    codeBox.clear();
    // A card seen for the first time is stored with nothing on it, once,
    // however many workstations read it at the same moment.
    db::addRowIfMissing(ctx_.db, QStringLiteral("tbl_app_Monedero"), {{"CodigoMonedero", code}}, {{"Cantidad", 0}});
    // The balance is read back instead of taken as 0, because the card may already have had a row
    // with money on it.
    const double balance = ctx_.db
                               .scalar(QStringLiteral(
                                           "SELECT Cantidad FROM tbl_app_Monedero WHERE CodigoMonedero = :CodMonedero"),
                                       {{"CodMonedero", code}})
                               .toDouble();
    wallet = SaleWallet{code, balance};
}

// Sets the customer and payment terms alone. Discount, price level and wallet stay as they are,
// unlike in customerCode. An unknown id changes nothing.
std::optional<SaleCustomer> SaleCart::takeCustomer(int id) {
    std::optional<SaleCustomer> found = findCustomer(ctx_.db, QString::number(id));
    if (found) {
        Cliente = found->Id;
        TipoPagoCliente = found->TipoDePagoPlazos;
    }
    return found;
}

bool SaleCart::takeWallet(const QString& code) {
    if (!domain::walletCode(ctx_.settings.walletCardFormat(), code)) return false;
    selectWallet(code);
    return true;
}

// Applies a customer's discount, price level and wallet to the sale, then reports the customer to
// the handlers. These must be set: ChecarCodigo tests them before calling.
CartResult SaleCart::customerCode(const QString& idText) {
    const std::optional<SaleCustomer> found = findCustomer(ctx_.db, idText);
    if (!found) {
        codeBox.clear();
        return refuse(QStringLiteral("No se encontró al cliente, lo siento! Intenta de nuevo"), Focus::CodeBox);
    }
    const SaleCustomer& c = *found;
    if (c.Descuento != 0) Descuento(c.Descuento);
    // Customer levels count from 1 and cart levels from 0, so 3 becomes priceLevel 2. A level of 0
    // leaves the chosen price alone and, kept in customerPriceLevel, lets wholesale prices apply.
    if (c.Precio > 0 && c.Precio <= 5) priceLevel = c.Precio - 1;
    customerPriceLevel = c.Precio;
    wallet.reset();
    CartResult result;
    if (!c.Monedero.isEmpty() && !selmon) {
        // Set before the nested call, so a stored wallet code that itself reads as a customer code
        // cannot start another round.
        selmon = true;
        codeBox = c.Monedero;
        result = ChecarCodigo();
    }
    // Assigned after the nested call, so this customer stands whatever that call did.
    Cliente = c.Id;
    TipoPagoCliente = c.TipoDePagoPlazos;
    codeBox.clear();
    ctx_.handlers->customerChosen(c);
    // The code box is empty now, so there is no text left to select.
    if (result.focus == Focus::CodeBoxSelected) result.focus = Focus::CodeBox;
    return result;
}

// Decides what the code box holds, in a fixed order: nothing (payment), quantity prefix, remission
// or customer frame, scale label, wallet card, product. The first match ends the search, so moving
// a step changes the meaning of codes that fit two forms.
CartResult SaleCart::ChecarCodigo() {
    QString c = codeBox;
    const core::Settings& s = ctx_.settings;

    if (c.isEmpty()) {
        CartResult r;
        r.openPayment = ctx_.permissions.Activado(core::permission::kCharge);
        return r;
    }
    // "3*750" sets quantity 3 and code 750. The split is at the first star; "*750" leaves the
    // quantity empty, and it becomes 1 further down.
    if (const qsizetype star = c.indexOf(QLatin1Char('*')); star >= 0) {
        quantityBox = c.left(star);
        c = c.mid(star + 1);
        codeBox = c;
    }
    if (ctx_.handlers) {
        // A frame without a number inside falls through and is treated as an ordinary code,
        // whereas a "CC" frame ends in customerCode whatever it holds.
        if (auto number = framed(c, QLatin1StringView("RR")); number && text::IsStrANumber(number->toStdString())) {
            ctx_.handlers->CargarRemision(static_cast<int>(idOfCode(*number)));
            codeBox.clear();
            CartResult r;
            r.restoreFocus = true;
            r.openPayment = core::isNotZero(s.ConfRemAut);
            return r;
        }
        if (auto id = framed(c, QLatin1StringView("CC"))) return customerCode(*id);
    }

    std::optional<DecodedLabel> label;
    // The single PLU layout has priority; the table layouts are tried in order until one fits.
    if (s.PLUAct == 1) label = decodeLabel(pluLayout(s), c);
    if (!label && core::isOne(s.ConfEAN13)) {
        for (const LabelLayout& layout : ean13Layouts(ctx_.db))
            if ((label = decodeLabel(layout, c))) break;
    }
    if (label) {
        // The label's quantity replaces one typed before a star. EAN lets lookupForLine match the
        // code as a barcode when ConfUtilizaCeros is on.
        codeBox = label->code;
        quantityBox = label->quantity;
        EAN = true;
        return AgregarProd();
    }

    if (domain::walletCode(ctx_.settings.walletCardFormat(), c)) {
        selectWallet(c);
        return {};
    }

    if (quantityBox.isEmpty()) quantityBox = QStringLiteral("1");
    std::optional<Producto> p;
    const bool byAnyCode = !CodBusqueda;
    if (CodBusqueda) {
        CodBusqueda = false;
        p = catalog_.byId(c);
    } else {
        p = catalog_.byAnyCode(c);
    }
    if (!p) p = catalog_.byExtraBarcode(c);
    // Special codes have no product, so they pass here and AgregarProd builds their line.
    if (!p && !domain::isTypedSpecialCode(c))
        return refuse(QStringLiteral("El código: ") + c + QStringLiteral(" no existe, por favor verifícalo!"),
                      Focus::CodeBoxSelected);
    if (c == QLatin1String("000s") && !ctx_.permissions.Activado(core::permission::kWalletWithoutCost))
        return refuse(QStringLiteral("No tienes el permiso para dar saldo sin costo, gracias!"), Focus::CodeBox);

    const bool weighed = p && p->Pesado;
    // The scale is skipped for products not sold by weight, for imported ones, and in sale by
    // amount, where the box holds money. ProdPorImportacion covers one product and is then
    // cleared.
    if (!weighed || ProdPorImportacion || byAmount) {
        ProdPorImportacion = false;
        if (s.ConfCategorias == 0 || CodArchivoTexto) {
            // Handed over so that AgregarProd need not look up the same code again.
            if (p && byAnyCode) scanned_ = ScannedProduct{c, *p};
            return AgregarProd();
        }
        CartResult r;
        r.focus = Focus::QuantityBox;
        return r;
    }
    if (!core::isOne(s.ConfBasAct) || !ctx_.scale) {
        CartResult r;
        r.focus = Focus::QuantityBox;
        return r;
    }
    return readScale();
}

// Takes the quantity from the scale and adds the line. The caller has checked that a scale exists.
// Each failure leaves the cart unchanged and sends the cashier to the quantity box to type the
// weight.
CartResult SaleCart::readScale() {
    const devices::ScaleWeight reading = ctx_.scale->read();
    switch (reading.status) {
    case devices::ScaleWeight::Status::PortUnavailable:
        return refuse(QStringLiteral("No se puede accesar a la báscula"), Focus::QuantityBox);
    case devices::ScaleWeight::Status::ConfigurationError:
        return refuse(QStringLiteral("Existe un error en la configuración de la báscula!"), Focus::QuantityBox);
    case devices::ScaleWeight::Status::Read:
        break;
    }
    double weight = 0;
    const QString text = reading.weight.trimmed();
    if (!parseNumber(text.toStdString(), weight) || weight <= 0)
        return refuse(QStringLiteral("La báscula no arrojó peso, favor de teclearlo manualmente!"), Focus::QuantityBox);
    quantityBox = text;
    return AgregarProd();
}

CartResult SaleCart::refuse(const QString& text, Focus focus) {
    ctx_.messages.show(text);
    CartResult r;
    r.focus = focus;
    r.restoreFocus = true;
    return r;
}

// Adds the products chosen in the search. A single one follows the normal entry path, so it can be
// weighed or wait for a quantity; several are added directly, one unit each.
CartResult SaleCart::productsPicked(const QStringList& ids) {
    if (ids.size() < 2) {
        CodBusqueda = true;
        codeBox = ids.value(0);
        const std::optional<Producto> p = catalog_.byId(codeBox);
        if (p && p->Pesado) return ChecarCodigo();
        if (core::isNotZero(ctx_.settings.ConfCategorias)) {
            CartResult r;
            r.focus = Focus::QuantityBox;
            return r;
        }
        return AgregarProd();
    }
    CartResult result;
    for (const QString& id : ids) {
        // Set again for each product, because the lookup clears it. A refused product shows its
        // message and the loop goes on.
        CodBusqueda = true;
        codeBox = id;
        quantityBox = QStringLiteral("1");
        result = AgregarProd();
    }
    // The result is that of the last product, with its focus replaced so that the next code can be
    // typed.
    result.focus = Focus::CodeBox;
    return result;
}

}  // namespace morva::sales
