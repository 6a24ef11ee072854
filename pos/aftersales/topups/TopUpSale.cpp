/*
 * Takes a top-up from the local catalogue to a stored movement and the cells of its sale line.
 * productsOf has to run before product, because it leaves in TmpCarrier and TmpService the pair
 * that product filters by. A sale takes two calls of save: the first keeps reference 1 and answers
 * Confirm, the second compares it with the new entry and inserts the movement. ContadorCapturas
 * tells the two apart, and clearEntries drops a pending first entry.
 */
#include "pos/aftersales/topups/TopUpSale.h"

#include <QSqlQuery>

#include "common/Decimal.h"
#include "pos/aftersales/topups/TopUpTexts.h"
#include "schema/Database.h"

namespace morva::aftersales::topups {
namespace {

QString tr(const char* message) { return QString::fromUtf8(message); }
QString plain(double value) { return QString::fromStdString(plainText(value)); }

// Reads by position, so a query passed here must select the id first and the name second.
QList<ListItem> items(QSqlQuery q) {
    QList<ListItem> list;
    while (q.next()) list.append({q.value(0).toInt(), q.value(1).toString()});
    return list;
}

}  // namespace

// Reference "5512345678" of a product "Saldo" gives "Saldo  ******678".
QString lineText(const QString& nombre, const QString& referencia1) {
    return nombre + QStringLiteral("  ******") + referencia1.right(3);
}

QList<ListItem> TopUpSale::carriers() {
    return items(db_.exec(QStringLiteral("SELECT IdUnico, Nombre FROM Tbl_Rec_Carriers ORDER BY Id, IdUnico")));
}

QList<ListItem> TopUpSale::productsOf(int carrierIdUnico) {
    QSqlQuery carrier = db_.exec(QStringLiteral("SELECT Id, Service FROM Tbl_Rec_Carriers WHERE IdUnico = :id"),
                                 {{"id", carrierIdUnico}});
    // An unknown carrier returns before the two fields are assigned, so they still hold the
    // carrier chosen earlier.
    if (!carrier.next()) return {};
    TmpCarrier = carrier.value(0).toInt();
    TmpService = carrier.value(1).toInt();
    // Products hang on the carrier's Id together with its Service, not on the IdUnico the screen
    // passes in.
    return items(db_.exec(QStringLiteral("SELECT IdUnico, Nombre FROM Tbl_Rec_Productos WHERE CarrierId = :carrier "
                                         "AND Service = :service ORDER BY OrderDePrioridad, IdUnico"),
                          {{"carrier", TmpCarrier}, {"service", TmpService}}));
}

TopUpProduct TopUpSale::product(int IdUnico) {
    QSqlQuery q = db_.exec(QStringLiteral("SELECT IdUnico, Id, Service, Nombre, Referencia1, Referencia2, Referencia3, "
                                          "TamRef1, TamRef2, TamRef3, Monto, CargosExtrasClientes, Info1 "
                                          "FROM Tbl_Rec_Productos WHERE IdUnico = :id AND CarrierId = :carrier "
                                          "AND Service = :service"),
                           {{"id", IdUnico}, {"carrier", TmpCarrier}, {"service", TmpService}});
    TopUpProduct p;
    // A product that is not under the current carrier comes back with its defaults, recognisable
    // by IdUnico 0.
    if (!q.next()) return p;
    p.IdUnico = q.value(0).toInt();
    p.Id = q.value(1).toInt();
    p.Service = q.value(2).toInt();
    p.Nombre = q.value(3).toString();
    // The SELECT lists three names and then three lengths: i = 2 reads column 6 for the name and
    // column 9 for the length.
    for (int i = 0; i < 3; ++i) {
        p.Referencia[i] = q.value(4 + i).toString();
        p.TamRef[i] = q.value(7 + i).toInt();
    }
    p.Monto = q.value(10).toDouble();
    p.CargosExtrasClientes = q.value(11).toDouble();
    p.Info1 = q.value(12).toString();
    return p;
}

void TopUpSale::clearEntries() {
    TmpStrRef1.clear();
    TmpStrRef2.clear();
    ContadorCapturas = 0;
}

SaveStep TopUpSale::save(const TopUpProduct& product, const std::array<QString, 3>& refs, const QString& monto,
                         const QString& cargo, int ConfUsuario, double ConfIVA) {
    SaveStep step;
    // The length must match exactly and blanks count; a length of 0 demands an empty box. The
    // first wrong box gets the focus. This refusal and the blank-amount one leave ContadorCapturas
    // alone, so a first entry already made still stands.
    for (int i = 0; i < 3; ++i)
        if (refs[i].size() != product.TamRef[i]) {
            step.message = tr(texts::kWrongLength).arg(product.Referencia[i]);
            step.focus = i;
            return step;
        }
    const QString amountText = monto.trimmed();
    if (amountText.isEmpty() || amountText == QLatin1String("0")) {
        step.message = tr(texts::kBlankAmount);
        step.focus = 3;
        return step;
    }
    // The first press keeps nothing but reference 1; the amount, the charge and the other
    // references are taken from the second press.
    if (ContadorCapturas == 0) {
        TmpStrRef1 = refs[0];
        ContadorCapturas = 1;
        step.kind = SaveStep::Kind::Confirm;
        return step;
    }
    TmpStrRef2 = refs[0];
    ContadorCapturas = 0;
    // On a mismatch both entries go, so the next press counts as a first entry again and cannot be
    // compared with a mistyped one.
    if (TmpStrRef1 != TmpStrRef2) {
        clearEntries();
        step.message = tr(texts::kNoMatch).arg(product.Referencia[0]);
        step.restart = true;
        return step;
    }
    double amount = 0;
    double extra = 0;
    parseNumber(cargo.trimmed().isEmpty() ? std::string("0") : cargo.trimmed().toStdString(), extra);
    // The amount, the charge and the sale line's price they make are stored: a column holds them or nothing is.
    if (!parseNumber(amountText.toStdString(), amount) || !allStorable({amount, extra, amount + extra})) {
        clearEntries();
        step.message = tr(texts::kNotANumber).arg(amountText);
        step.restart = true;
        step.focus = 3;
        return step;
    }

    // The row takes the amount without the extra charge, which shows only in the price of the
    // line. The new id returned here also goes into cell 11, tying the sale line to its movement.
    step.movimiento = static_cast<int>(
        db_.insertReturningId(QStringLiteral("Tbl_Rec_Movimientos"), {{"IdProducto", product.Id},
                                                                      {"Servicio", product.Service},
                                                                      {"Monto", amount},
                                                                      {"Referencia1", TmpStrRef1},
                                                                      {"Referencia2", refs[1]},
                                                                      {"Referencia3", refs[2]},
                                                                      {"Nombre", product.Nombre},
                                                                      {"Status", QStringLiteral("Capturada")},
                                                                      {"Usuario", ConfUsuario}}));
    const double price = amount + extra;
    step.line = QStringList(12);
    step.line[1] = QStringLiteral("1");
    step.line[2] = lineText(product.Nombre, TmpStrRef1);
    step.line[3] = step.line[4] = plain(price);
    // ConfIVA is a percentage and the price already includes it: amount 100 plus charge 16 makes
    // 116, and with ConfIVA 16 this cell gets 116 / 1.16 = 100.
    step.line[7] = plain(price / (ConfIVA / 100 + 1));
    step.line[8] = QStringLiteral("-1");
    step.line[11] = QString::number(step.movimiento);
    clearEntries();
    step.kind = SaveStep::Kind::Saved;
    return step;
}

}  // namespace morva::aftersales::topups
