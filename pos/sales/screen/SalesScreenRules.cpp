/*
 * Works out what the sales screen may offer and how it reads its input: the warehouse and price
 * level a user's modules allow, the pad's column count, the records of a lines file and a running
 * sum. The permission rules ask through the PermissionCheck they are handed and return a decision,
 * leaving the caller to apply it to widgets and cart. Calculator is the one part with state; both
 * of its operations go through apply(), which keeps sum and history in step.
 */
#include "pos/sales/screen/SalesScreenRules.h"

#include <QSqlQuery>
#include <QStringDecoder>
#include <cmath>

#include "common/Cp1252.h"
#include "common/Decimal.h"
#include "common/MexicanFormat.h"
#include "pos/core/PermissionModules.h"
#include "pos/core/Permissions.h"
#include "pos/domain/Warehouses.h"
#include "pos/sales/cart/SalesPorts.h"
#include "schema/Database.h"

namespace morva::sales {

namespace {

// Both loops over warehouse modules stop here, so position 21 and later in the name order are not
// picked on activation.
constexpr int kMaxGatedWarehouses = 20;

}  // namespace

std::optional<WarehouseChoice> activationWarehouse(db::Database& db, PermissionCheck& permissions) {
    if (!permissions.Activado(core::permission::kWarehouseRestricted)) return WarehouseChoice{};
    if (permissions.Activado(core::permission::kMainStoreAllowed)) return std::nullopt;
    const QList<int> ids = domain::warehousesByName(db);
    // Modules belong to positions counted from 1 while the list counts from 0, so ids[2] is asked
    // for with warehouseModule(3).
    for (int i = 0; i < ids.size() && i < kMaxGatedWarehouses; ++i)
        if (permissions.Activado(core::Permissions::warehouseModule(i + 1))) return WarehouseChoice{true, ids[i], true};
    // No warehouse granted: none may be chosen, and the grant stays as the
    // administrator set it.
    return WarehouseChoice{};
}

QString warehouseSwitchRefusal(PermissionCheck& permissions, bool ticked) {
    if (!permissions.Activado(core::permission::kWarehouseRestricted)) return {};
    if (ticked) {
        for (int position = 1; position <= kMaxGatedWarehouses; ++position)
            if (permissions.Activado(core::Permissions::warehouseModule(position))) return {};
        return QStringLiteral("No tienes permitido vender en un almacen, gracias!");
    }
    if (permissions.Activado(core::permission::kMainStoreAllowed)) return {};
    return QStringLiteral("No tienes permitido vender desde almacen principal");
}

std::optional<int> grantedPriceLevel(PermissionCheck& permissions, int position) {
    for (int level = 1; level <= 5; ++level) {
        // A module number of 0 is skipped without asking. Levels count from 1 here and from 0 in
        // the result, so a grant for level 3 returns 2.
        const int modulo = core::Permissions::priceLevelModule(level, position);
        if (modulo != 0 && permissions.Activado(modulo)) return level - 1;
    }
    return std::nullopt;
}

int padColumns(int boxWidth, int buttonWidth) {
    if (buttonWidth <= 0) return 1;
    // 500 over 200 is 2.5, which rounds to 2 and fits. 700 over 200 is 3.5, which rounds to 4; 800
    // exceeds 700, so 3 is returned.
    int k = static_cast<int>(std::nearbyint(static_cast<double>(boxWidth) / buttonWidth));  // halves to even
    if (k * buttonWidth > boxWidth) --k;
    return std::max(k, 0);
}

QList<FileLine> parseLinesFile(const QByteArray& content) {
    QString text;
    if (content.startsWith("\xEF\xBB\xBF") || content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF")) {
        auto encoding = QStringConverter::encodingForData(content);
        // The flag keeps the byte-order mark as a character, which must then be removed or it
        // would become part of the first code.
        QStringDecoder decode(encoding.value_or(QStringConverter::Utf8), QStringConverter::Flag::ConvertInitialBom);
        text = decode(content);
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    } else {
        text = QString::fromStdString(cp1252::toUtf8(content.toStdString()));
    }
    // CR LF is replaced first, so that the pair becomes one line end and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<FileLine> lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2) continue;
        FileLine record{fields[0].trimmed(), fields[1].trimmed()};
        if (!record.code.isEmpty() && !record.quantity.isEmpty()) lines << record;
    }
    return lines;
}

void Calculator::clear() {
    Total = 0;
    history.clear();
}

void Calculator::start(const QString& boxText) {
    clear();
    if (!boxText.isEmpty()) add(boxText);
}

void Calculator::add(const QString& operand) {
    if (!operand.isEmpty()) apply(QLatin1Char('+'), operand, operand.toDouble());
}

void Calculator::subtract(const QString& operand) {
    if (!operand.isEmpty()) apply(QLatin1Char('-'), operand, -operand.toDouble());
}

void Calculator::apply(QChar sign, const QString& operand, double value) {
    history << sign + operand;
    // The value arrives already signed while the history shows the operand as typed: 100 and then
    // 20 subtracted leaves 80, with "-20" listed before its "=" line.
    Total += value;
    history << QStringLiteral("=") + QString::fromStdString(mx::money(Total));
}

QString Calculator::result() const { return QString::fromStdString(plainText(Total)); }

}  // namespace morva::sales
