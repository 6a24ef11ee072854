/*
 * Checks what was typed for a product, then writes it with its side rows in one transaction. save
 * drives everything: refusal looks at the entry and the configuration, record turns the texts into
 * column values, and inside the transaction holdCodes must run before duplicate, which must run
 * before store. A refusal found there is thrown so that it rolls back, and a failed save ends in a
 * message and nullopt. The object keeps just the context; the state travels in the entry and the
 * row.
 */
#include "pos/goods/ProductSave.h"

#include <QStringList>
#include <cmath>
#include <limits>

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/TypedNumber.h"
#include "pos/domain/ProductRows.h"
#include "pos/goods/GoodsTexts.h"
#include "pos/goods/MovementLog.h"
#include "pos/goods/PriceMath.h"
#include "pos/goods/ProductLookup.h"
#include "schema/Counters.h"
#include "schema/Database.h"
#include "schema/KeyLock.h"

namespace morva::goods {

namespace {

// A refusal found inside the transaction: it rolls back and is shown.
struct Refused {
    QString message;
};

// Boxes whose empty text stores 0 rather than nothing.
bool emptyIsZero(const QString& column) {
    return column == QLatin1String("ComisionCant") || column == QLatin1String("Monedero");
}

// The order matches ProductEntry::before and historyType: positions 0 to 4 are the prices and 5 is
// the cost.
const QStringList& historyColumns() {
    static const QStringList columns{QStringLiteral("Precio1"), QStringLiteral("Precio2"), QStringLiteral("Precio3"),
                                     QStringLiteral("Precio4"), QStringLiteral("Precio5"), QStringLiteral("Costo")};
    return columns;
}

QString historyType(int index) {
    return index < 5 ? QStringLiteral("Precio %1").arg(index + 1) : QStringLiteral("Costo");
}

// A box of a number column that holds something other than a number, or
// one with more whole digits than the column holds.
bool unreadable(const ProductField& field, const QString& text) {
    if (text.trimmed().isEmpty()) return false;
    const std::optional<double> value = core::readNumber(text);
    if (!value || !storable(*value, Sign::Any)) return true;
    // An integer column also refuses fractions and values beyond 32 bits: 2.5 and 2147483648 are
    // unreadable, while 2147483647 passes this test.
    return field.kind == FieldKind::Integer &&
           (*value != std::floor(*value) || std::abs(*value) > std::numeric_limits<qint32>::max());
}

}  // namespace

std::optional<QString> ProductSave::refusal(const ProductEntry& entry) const {
    // Only a new product under manual Ids brings its own Id; in the other cases the text of the Id
    // box is not judged at all.
    const bool manualId = ctx_.conf().ConfIdManual == 1 && entry.mode == EditMode::New;
    if (manualId) {
        const QString id = entry.box(QStringLiteral("Id")).trimmed();
        if (id.isEmpty() || id == QLatin1String("0")) return texts::kCapturaId;
        if (!productIdOf(id)) return texts::kNoEsNumero.arg(QStringLiteral("Id"));
    }
    const auto filled = [&](const char* column) { return !entry.box(QString::fromLatin1(column)).isEmpty(); };
    const auto chosen = [&](const char* column) { return entry.choices.value(QString::fromLatin1(column)) > 0; };
    if (!filled("Nombre") || !filled("Precio1") || !chosen("Familia") || !chosen("Proveedor") || !filled("Costo") ||
        !filled("Minimo") || !filled("Maximo"))
        return texts::kFaltanDatos;
    for (const ProductField& field : productFields()) {
        if (field.kind != FieldKind::Integer && field.kind != FieldKind::Number) continue;
        if (field.column == QLatin1String("Id") && !manualId) continue;
        // Columns the entry leaves out, such as Existencia while modifying, are skipped rather
        // than refused.
        if (entry.boxes.contains(field.column) && unreadable(field, entry.box(field.column)))
            return texts::kNoEsNumero.arg(field.column);
    }
    return std::nullopt;
}

// Columns that are neither flag, choice nor box stay out of the row, so an update leaves their
// stored values alone. The Id is added later by save, once it is known.
ProductRecord ProductSave::record(const ProductEntry& entry) const {
    ProductRecord row;
    for (const ProductField& field : productFields()) {
        const QString& column = field.column;
        if (column == QLatin1String("Id")) continue;
        if (field.kind == FieldKind::Flag) {
            row.insert(column, entry.flags.value(column, false));
        } else if (entry.choices.contains(column)) {
            row.insert(column, entry.choices.value(column));
        } else if (entry.boxes.contains(column)) {
            const QString text = entry.box(column);
            if (field.kind == FieldKind::Text) {
                row.insert(column, text);
            } else if (text.trimmed().isEmpty()) {
                // An empty number is stored as null, except where emptyIsZero asks for 0.
                row.insert(column, emptyIsZero(column) ? QVariant(0.0) : QVariant());
            } else {
                // The dereference relies on refusal having run first: a text that readNumber
                // cannot read has already stopped the save there.
                const double value = *core::readNumber(text);
                row.insert(column, field.kind == FieldKind::Integer ? QVariant(qint64(value)) : QVariant(value));
            }
        }
    }
    // Fractional sale is a kind; a sealed bill of materials is unsealed by a save here.
    row.insert(QStringLiteral("Fraccional"), false);
    row.insert(QStringLiteral("Sellado"), false);
    // Stock is typed only as the opening stock of a new product.
    if (entry.mode != EditMode::New) row.remove(QStringLiteral("Existencia"));
    return row;
}

// Counts the products that answer to the code in any of three columns: the Id, the barcode or the
// supplier code. With leadingZeroIsNoId a code such as 0123 is compared with the two text columns
// only. own leaves out the product being modified, which would otherwise match itself.
bool ProductSave::codeTaken(const QString& code, bool leadingZeroIsNoId, std::optional<qint64> own) const {
    QStringList matches;
    QVariantMap params;
    const std::optional<qint64> id = productIdOf(code);
    if (id && !(leadingZeroIsNoId && code.startsWith(QLatin1Char('0')))) {
        matches << QStringLiteral("Id = :id");
        params.insert(QStringLiteral("id"), *id);
    }
    if (!code.isEmpty()) {
        const db::Dialect& sql = ctx_.cnn().dialect();
        for (const db::BoundCondition& taken :
             {sql.equalsCi(QStringLiteral("CodigoDeBarras"), QStringLiteral("barras"), code),
              sql.equalsCi(QStringLiteral("CodigoProveedor"), QStringLiteral("proveedor"), code)}) {
            matches << taken.sql;
            params.insert(taken.params);
        }
    }
    // No condition means there is nothing to compare, as with an empty code; going on would build
    // a query with empty brackets.
    if (matches.isEmpty()) return false;
    // The brackets keep the or group together; without them the own condition would bind to the
    // last comparison alone.
    QString sql = QStringLiteral("select count(*) from tbl_app_productos where (") +
                  matches.join(QStringLiteral(" or ")) + QLatin1Char(')');
    if (own) {
        sql += QStringLiteral(" and Id <> :own");
        params.insert(QStringLiteral("own"), *own);
    }
    return ctx_.cnn().scalar(sql, params).toLongLong() > 0;
}

// A ConfPermRep other than 0 permits repeated codes and skips the search for a repeated manual Id
// as well.
std::optional<QString> ProductSave::duplicate(const ProductEntry& entry) const {
    if (ctx_.conf().ConfPermRep != 0) return std::nullopt;
    const std::optional<qint64> own = entry.mode == EditMode::Modify ? std::optional<qint64>(entry.currentId)
                                                                     : std::nullopt;
    if (codeTaken(entry.box(QStringLiteral("CodigoDeBarras")), true, own)) return texts::kCodigoBarrasRepetido;
    if (codeTaken(entry.box(QStringLiteral("CodigoProveedor")), false, own)) return texts::kCodigoProveedorRepetido;
    if (ctx_.conf().ConfIdManual == 1 && entry.mode == EditMode::New &&
        domain::ProductRows(ctx_.cnn()).exists(entry.box(QStringLiteral("Id")).trimmed().toLongLong()))
        return texts::kIdRepetido;
    return std::nullopt;
}

// Must run before duplicate: without the locks two stations could both search, find nothing and
// both store the same code. The key names no column, so a barcode on one station and an equal
// supplier code on another also take turns. Trimming and case folding make ABC and abc one key.
void ProductSave::holdCodes(const ProductEntry& entry) {
    if (ctx_.conf().ConfPermRep != 0) return;
    // In one order, so that two saves holding the same codes never wait for each other.
    QStringList codes;
    for (const char* column : {"Id", "CodigoDeBarras", "CodigoProveedor"})
        if (const QString code = entry.box(QString::fromLatin1(column)).trimmed(); !code.isEmpty())
            codes << code.toCaseFolded();
    codes.sort();
    for (const QString& code : codes) db::lockKey(ctx_.cnn(), QStringLiteral("codigo de producto ") + code);
}

// An update writes just the columns present in the row. Id is skipped because save has put it in
// the row by then; the product to change is found through currentId.
void ProductSave::store(const ProductRecord& row, const ProductEntry& entry) {
    db::Database& db = ctx_.cnn();
    if (entry.mode == EditMode::New) {
        db.insert(QStringLiteral("tbl_app_productos"), row);
        return;
    }
    QStringList sets;
    QVariantMap params;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key() == QLatin1String("Id")) continue;
        sets << it.key() + QStringLiteral(" = :") + it.key();
        params.insert(it.key(), it.value());
    }
    params.insert(QStringLiteral("currentId"), entry.currentId);
    db.exec(QStringLiteral("update tbl_app_productos set ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" where Id = :currentId"),
            params);
}

// Logs the amounts that differ, by exact comparison, from those held when the edit began. Precio1
// going from 10 to 12.5 writes 12.5 as "Precio 1"; a price that was cleared counts as 0.
void ProductSave::writeHistory(qint64 id, const ProductRecord& row, const ProductEntry& entry) {
    for (int i = 0; i < historyColumns().size(); ++i) {
        const double now = row.value(historyColumns()[i]).toDouble();
        if (now != entry.before[std::size_t(i)])
            writePriceHistory(ctx_, id, historyType(i), now, texts::kModuloCatalogo);
    }
}

std::optional<qint64> ProductSave::save(const ProductEntry& entry) {
    if (const std::optional<QString> message = refusal(entry)) {
        ctx_.messages().show(*message, core::MessageKind::Warning);
        return std::nullopt;
    }
    db::Database& db = ctx_.cnn();
    ProductRecord row = record(entry);
    try {
        return db.transaction([&] {
            holdCodes(entry);
            if (const std::optional<QString> message = duplicate(entry)) throw Refused{*message};
            qint64 id = entry.currentId;
            // The counter is drawn after the duplicate checks and inside the transaction. A manual
            // Id can be converted directly because refusal has already validated it.
            if (entry.mode == EditMode::New)
                id = ctx_.conf().ConfIdManual == 1 ? entry.box(QStringLiteral("Id")).trimmed().toLongLong()
                                                   : db::takeNext(db, QStringLiteral("Productos"));
            row.insert(QStringLiteral("Id"), id);
            store(row, entry);
            if (entry.mode == EditMode::Modify) writeHistory(id, row, entry);
            // The queue row is written in the product's transaction, so a save that fails queues
            // nothing. It carries the same N for new and modified products.
            if (ctx_.conf().ConfNubeProductos == QLatin1String("1"))
                db.insert(QStringLiteral("Tbl_Web_Acciones"),
                          {{QStringLiteral("Id"), id},
                           {QStringLiteral("Tabla"), QStringLiteral("Tbl_App_Productos")},
                           {QStringLiteral("Accion"), QStringLiteral("N")},
                           {QStringLiteral("Status"), QStringLiteral("N")}});
            return std::optional<qint64>(id);
        });
    } catch (const Refused& refused) {
        // Shown after the transaction has ended, so no code stays locked while the user reads the
        // message.
        ctx_.messages().show(refused.message, core::MessageKind::Warning);
    } catch (const db::DbError&) {
        ctx_.messages().show(texts::kErrorAlta, core::MessageKind::Error);
    }
    return std::nullopt;
}

}  // namespace morva::goods
