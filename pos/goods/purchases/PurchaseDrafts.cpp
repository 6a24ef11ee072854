/*
 * Parks an unfinished purchase in the database and brings it back, as one header row plus one
 * detail row per grid line holding the cells' texts. saveAsking does the checks and questions and
 * then calls save, which deletes the old draft and inserts the new one in a single transaction. A
 * replaced draft therefore comes back under a new Id, and Ids taken from an earlier list can be
 * stale. load rebuilds boxes, choices and lines, but computes no totals.
 */
#include "pos/goods/purchases/PurchaseDrafts.h"

#include "common/Decimal.h"
#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/goods/purchases/PurchaseTexts.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/KeyLock.h"
#include "schema/SqlTime.h"

namespace morva::goods {

namespace col = purchase_col;

namespace {

// Entry i belongs to grid cell kCodigo + i, so the twelve names cover cells 1 to 12. save and load
// both rely on this order.
const QStringList kLineColumns{
    QStringLiteral("Codigo"),       QStringLiteral("Producto"),        QStringLiteral("Cantidad"),
    QStringLiteral("CostoFactura"), QStringLiteral("TotalFactura"),    QStringLiteral("CostoReal"),
    QStringLiteral("Precio1"),      QStringLiteral("Precio1Sugerido"), QStringLiteral("Precio2"),
    QStringLiteral("Precio3"),      QStringLiteral("Precio4"),         QStringLiteral("Precio5")};

// A choice not made is stored as null, and optionalInt reads it back as none instead of as 0.
QVariant orNull(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(); }
std::optional<int> optionalInt(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toInt();
}

}  // namespace

// The left join keeps drafts without a supplier, with that name empty. The Id decides between
// drafts of the same moment.
QList<DraftListRow> PurchaseDrafts::list() const {
    QSqlQuery q = ctx_.cnn().exec(
        QStringLiteral("select g.Id, g.Nombre, p.Nombre as NombreProveedor, g.Fecha from Tbl_App_ComprasGuardadas g "
                       "left join Tbl_App_Proveedores p on g.Proveedor = p.Id order by g.Fecha desc, g.Id desc"));
    QList<DraftListRow> rows;
    while (q.next())
        rows << DraftListRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                             db::dateTimeOf(q.value(3))};
    return rows;
}

// Names match without regard to case, and the lowest Id wins if several rows match.
std::optional<qint64> PurchaseDrafts::find(const QString& nombre) const {
    const db::BoundCondition named = ctx_.cnn().dialect().equalsCi(QStringLiteral("Nombre"), QStringLiteral("nombre"),
                                                                   nombre);
    const QVariant id = ctx_.cnn().scalar(QStringLiteral("select Id from Tbl_App_ComprasGuardadas where ") + named.sql +
                                              QStringLiteral(" order by Id ") + ctx_.cnn().dialect().limit(1),
                                          named.params);
    if (id.isNull()) return std::nullopt;
    return id.toLongLong();
}

// Deleting and inserting share one transaction, so a failed insert does not cost the user the
// earlier draft.
void PurchaseDrafts::save(const QString& nombre, const PurchaseDraft& draft, std::optional<qint64> replacing) {
    db::Database& db = ctx_.cnn();
    db.transaction([&] {
        // One draft per name, even when two stations park one at once.
        db::lockKey(db, QStringLiteral("Tbl_App_ComprasGuardadas ") + nombre.toCaseFolded());
        // Looked up again under the lock, because another station may have stored this name since
        // the caller searched. The lock's key is case-folded to go with the case-insensitive
        // search.
        if (!replacing) replacing = find(nombre);
        if (replacing) remove(*replacing);
        const PurchaseChoices& c = draft.choices;
        // The IVA column takes the rate in force, or "0" when costs are without taxes; load only
        // asks whether it is above 0. The returned Id links the detail rows.
        const qint64 id = db.insertReturningId(
            QStringLiteral("Tbl_App_ComprasGuardadas"),
            {{QStringLiteral("Nombre"), nombre},
             {QStringLiteral("Fecha"), db::sqlDateTime(ctx_.clock().now())},
             {QStringLiteral("Flete"), draft.boxes.Flete},
             {QStringLiteral("OtrosGastos"), draft.boxes.OtrosGastos},
             {QStringLiteral("Descuento"), draft.boxes.Descuento},
             {QStringLiteral("IVA"), draft.boxes.costosConImpuestos
                                         ? QString::fromStdString(plainText(ctx_.conf().ConfIVA))
                                         : QStringLiteral("0")},
             {QStringLiteral("Proveedor"), orNull(c.proveedor)},
             {QStringLiteral("Documento"), c.documento},
             {QStringLiteral("Credito"), c.credito},
             {QStringLiteral("FechaCompra"), db::sqlDateTime(c.fecha)},
             {QStringLiteral("Almacen"), c.almacenId()},
             {QStringLiteral("CategoriaEgresos"), orNull(c.categoria)},
             {QStringLiteral("PreciosConImpuestos"), draft.boxes.preciosConImpuestos},
             {QStringLiteral("Utilizar4decimales"), draft.boxes.cuatroDecimales}});
        // Saldo holds the draft's Id. The barcode and supplier code in cells 13 and 14 are not
        // stored; load takes them from the product. Each line must have at least 13 cells here.
        for (const QStringList& line : draft.lines) {
            QVariantMap values{{QStringLiteral("Saldo"), id}};
            for (int i = 0; i < kLineColumns.size(); ++i) values.insert(kLineColumns[i], line[col::kCodigo + i]);
            db.insert(QStringLiteral("tbl_app_ComprasGuardadasDetalle"), values);
        }
    });
}

// Gives false, with nothing stored, when the warehouse is missing or the user declines to
// overwrite.
bool PurchaseDrafts::saveAsking(const QString& nombre, const PurchaseDraft& draft) {
    if (draft.choices.enAlmacen && !draft.choices.almacen) {
        ctx_.messages().show(purchase_texts::kSeleccionaAlmacen);
        return false;
    }
    // The Id found here is handed to save, so the draft replaced is the one the user was asked
    // about.
    const std::optional<qint64> existing = find(nombre);
    if (existing && !ctx_.messages().confirm(purchase_texts::kSobreescribir)) return false;
    save(nombre, draft, existing);
    ctx_.messages().show(purchase_texts::kBorradorGuardado);
    return true;
}

// An unknown Id gives a default draft without lines, not an error.
PurchaseDraft PurchaseDrafts::load(qint64 id) const {
    db::Database& db = ctx_.cnn();
    PurchaseDraft draft;
    QSqlQuery header = db.exec(
        QStringLiteral("select Flete, OtrosGastos, Descuento, IVA, Proveedor, Documento, Credito, "
                       "FechaCompra, Almacen, CategoriaEgresos, PreciosConImpuestos, "
                       "Utilizar4decimales from Tbl_App_ComprasGuardadas where Id = :id"),
        {{QStringLiteral("id"), id}});
    if (!header.next()) return draft;
    draft.boxes.Flete = header.value(0).toString();
    draft.boxes.OtrosGastos = header.value(1).toString();
    draft.boxes.Descuento = header.value(2).toString();
    double iva = 0;
    // Text that is not a number leaves the box unticked.
    draft.boxes.costosConImpuestos = parseNumber(header.value(3).toString().toStdString(), iva) && iva > 0;
    draft.choices.proveedor = optionalInt(header.value(4));
    draft.choices.documento = header.value(5).toString();
    draft.choices.credito = header.value(6).toBool();
    draft.choices.fecha = db::dateTimeOf(header.value(7));
    // Both 0 and null mean that no warehouse is the destination.
    const int almacen = header.value(8).toInt();
    draft.choices.enAlmacen = almacen != 0;
    if (almacen != 0) draft.choices.almacen = almacen;
    draft.choices.categoria = optionalInt(header.value(9));
    draft.boxes.preciosConImpuestos = header.value(10).toBool();
    draft.boxes.cuatroDecimales = header.value(11).toBool();

    // The detail table keeps the code as text, so the product's Id is turned into text for the
    // comparison. Lines of a deleted product still come back, with both codes empty, and ordering
    // by Id restores the order in which they were saved.
    QSqlQuery lines = db.exec(
        QStringLiteral("select d.") + kLineColumns.join(QStringLiteral(", d.")) +
            QStringLiteral(", p.CodigoDeBarras, p.CodigoProveedor from "
                           "tbl_app_ComprasGuardadasDetalle d left join tbl_app_productos p on ") +
            db.dialect().numberText(QStringLiteral("p.Id")) +
            QStringLiteral(" = d.Codigo where d.Saldo = :saldo order by d.Id"),
        {{QStringLiteral("saldo"), id}});
    while (lines.next()) {
        // The empty fixed cell, the 12 stored columns and the 2 product codes make the 15 cells of
        // kCount, which the capture indexes without checking.
        QStringList line{QString()};
        for (int i = 0; i < kLineColumns.size() + 2; ++i) line << lines.value(i).toString();
        draft.lines << line;
    }
    return draft;
}

// Header and lines go together, so no detail row is left without its draft. save calls this inside
// its own transaction, and an Id that does not exist deletes nothing.
void PurchaseDrafts::remove(qint64 id) {
    db::Database& db = ctx_.cnn();
    db.transaction([&] {
        db.exec(QStringLiteral("delete from Tbl_App_ComprasGuardadas where Id = :id"), {{QStringLiteral("id"), id}});
        db.exec(QStringLiteral("delete from tbl_app_ComprasGuardadasDetalle where Saldo = :id"),
                {{QStringLiteral("id"), id}});
    });
}

}  // namespace morva::goods
