/*
 * Splits the text of a scale label into a product code and a quantity by a layout of positions and
 * lengths. The layouts come from the program settings (a single one) or from tbl_app_EAN13 (one
 * per row), and both fill the same struct, so one decoder serves them. Nothing is kept between
 * calls.
 */
#include "pos/sales/cart/ScaleLabel.h"

#include <QSqlQuery>

#include "pos/core/Settings.h"
#include "schema/Database.h"

namespace morva::sales {

std::optional<DecodedLabel> decodeLabel(const LabelLayout& layout, const QString& text) {
    // Positions below 1 are refused because each is reduced by 1 to become a text index.
    if (text.size() != layout.length || layout.prefixLength < 0 || layout.codePosition < 1 ||
        layout.weightPosition < 1 || layout.weightWholeDigits < 0 || layout.weightLength < layout.weightWholeDigits)
        return std::nullopt;
    const QString prefix = text.left(layout.prefixLength);
    if (layout.numericPrefix) {
        bool ok = false;
        const qlonglong value = prefix.toLongLong(&ok);
        // Turning the number back into text drops leading zeros, so "02" on the label matches a
        // layout prefix of "2". An empty prefix is no number and is refused.
        if (!ok || QString::number(value) != layout.prefix) return std::nullopt;
    } else if (prefix != layout.prefix) {
        return std::nullopt;
    }
    const int weightStart = layout.weightPosition - 1;
    DecodedLabel out;
    out.code = text.mid(layout.codePosition - 1, layout.codeLength);
    // With weightPosition 8, two whole digits and length 5, the characters "01234" from index 7
    // become "01.234".
    out.quantity = text.mid(weightStart, layout.weightWholeDigits) + QLatin1Char('.') +
                   text.mid(weightStart + layout.weightWholeDigits, layout.weightLength - layout.weightWholeDigits);
    return out;
}

LabelLayout pluLayout(const core::Settings& s) {
    LabelLayout l;
    l.length = s.PLULong;
    l.prefixLength = s.PLUIdLong;
    l.prefix = QString::number(s.PLUIdId);
    l.numericPrefix = true;
    l.codePosition = s.PLUPLUPos;
    l.codeLength = s.PLUPLULong;
    l.weightPosition = s.PLUPesoPos;
    l.weightWholeDigits = s.PLUPesoEnt;
    l.weightLength = s.PLUPesoLong;
    return l;
}

QList<LabelLayout> ean13Layouts(db::Database& db) {
    QList<LabelLayout> layouts;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Longitud, IdentificadorLong, Identificador, PLUPosicion, PLULongitud, "
                       "PesoPosicion, PesoEnteros, PesoLongitud FROM tbl_app_EAN13 ORDER BY Id"));
    while (q.next()) {
        LabelLayout l;
        l.length = q.value(0).toInt();
        l.prefixLength = q.value(1).toInt();
        l.prefix = q.value(2).toString();
        l.codePosition = q.value(3).toInt();
        l.codeLength = q.value(4).toInt();
        l.weightPosition = q.value(5).toInt();
        l.weightWholeDigits = q.value(6).toInt();
        l.weightLength = q.value(7).toInt();
        layouts.append(l);
    }
    return layouts;
}

}  // namespace morva::sales
