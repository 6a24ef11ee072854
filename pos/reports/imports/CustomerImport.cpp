/*
 * Turns the records of a sheet into rows of the customer table, replacing all, adding all or
 * updating by Id. The run empties the tables if asked, hands the records to take() one by one and
 * finally sets the counter. take() settles the Id and passes the record to add() or update(),
 * which both get their values from fields(). Names and percentages met on the way become Ids, and
 * missing ones are added to their own tables.
 */
#include "pos/reports/imports/CustomerImport.h"

#include "pos/reports/imports/SheetCells.h"

namespace morva::reports {

namespace {

const QString kAddedDiscount = QStringLiteral("Agregado automático al importar clientes");

// A whole number that must be there (an id cell).
qint64 requiredWhole(const QVariant& cell) {
    if (cellBlank(cell)) throw CellError("empty id");
    return cellId(cell);
}

// An empty cell clears the field.
QVariant wholeOrNull(const QVariant& cell) { return cellBlank(cell) ? QVariant() : QVariant(cellWhole(cell)); }

// One object serves one run: the fallback category, the running Id and the count carry over from
// record to record.
class CustomerImport {
public:
    CustomerImport(db::Database& db, const ImportInput& input) : db_(db), input_(input), statements_(db) {}

    int run() {
        // Comes before the category lookup below; otherwise the Id found there could belong to a
        // row this deletes.
        if (input_.mode == ImportMode::DeleteAll) {
            db_.exec(QStringLiteral("DELETE FROM tbl_app_clientes"));
            db_.exec(QStringLiteral("DELETE FROM tbl_app_CategoriasClientes"));
        }
        // Without a category list chosen, add() falls back on this Id, so it has to be known
        // before the first record.
        if (!chosen("TxtCCategoria")) general_ = category(QStringLiteral("General"));
        forEachRecord(input_, [this](const RecordCells& record) { take(record); });
        // Counts customers that were there before too: a highest Id of 57 gives 58, and an empty
        // table gives 1.
        db_.exec(QStringLiteral(
            "UPDATE tbl_app_consecutivos SET Clientes = (SELECT COALESCE(MAX(Id), 0) + 1 FROM tbl_app_clientes)"));
        return written_;
    }

private:
    bool chosen(const QString& list) const { return input_.choice.contains(list); }

    void take(const RecordCells& record) {
        // A record without a name is skipped and neither counted nor given an Id.
        if (cellBlank(record["TxtCNombre"])) return;
        ++written_;
        switch (input_.mode) {
        case ImportMode::DeleteAll:
            // The table was emptied, so numbering starts at 1 when the sheet has no Id list. With
            // one chosen, a blank Id stops the import instead of taking a number.
            add(record, record.chosen("TxtCId") ? requiredWhole(record["TxtCId"]) : running_++);
            return;
        case ImportMode::AddAll: {
            const bool byCell = record.chosen("TxtCId");
            const qint64 id = byCell ? requiredWhole(record["TxtCId"]) : 0;
            // A sheet Id already in use does not overwrite its customer: with 12 taken and 40 the
            // highest, the record becomes 41. The highest Id is asked for again each time because
            // earlier records of this run may have raised it.
            add(record, byCell && !exists(id) ? id : highestId() + 1);
            return;
        }
        case ImportMode::Update: {
            const QString idText = cellText(record["TxtCId"]).trimmed();
            // A blank Id or "0" means a new customer here, where the other modes throw on a blank
            // one.
            if (!idText.isEmpty() && idText != QLatin1String("0")) {
                const qint64 id = cellId(idText);
                if (exists(id)) return update(record, id);
            }
            // Also reached by an Id that matches no customer. The sheet's number is then dropped:
            // 900, not found, becomes 41 when 40 is the highest.
            add(record, highestId() + 1);
            return;
        }
        }
    }

    void add(const RecordCells& record, qint64 id) {
        QVariantMap row = fields(record);
        row.insert("Id", id);
        // These defaults are for new customers only; update() does not set them, so an existing
        // customer keeps its category and discount when those lists are not chosen.
        if (!row.contains("Categoria")) row.insert("Categoria", general_);
        if (!row.contains("Descuento")) row.insert("Descuento", 0);
        statements_.insert(QStringLiteral("tbl_app_clientes"), row);
    }

    void update(const RecordCells& record, qint64 id) {
        QVariantMap row = fields(record);
        QStringList assignments;
        // Each key serves as both column and placeholder, so Nombre and RFC give "Nombre =
        // :Nombre, RFC = :RFC". The id is added after this loop to keep it out of the SET part.
        for (const QString& column : row.keys()) assignments << QStringLiteral("%1 = :%1").arg(column);
        row.insert("id", id);
        statements_.exec(QStringLiteral("UPDATE tbl_app_clientes SET %1 WHERE Id = :id").arg(assignments.join(", ")),
                         row);
    }

    // The fields whose list has a choice.
    QVariantMap fields(const RecordCells& record) {
        // Pairs the name of a list in the import's choice with the customer column it fills.
        static const QList<std::pair<QString, QString>> texts = {{"TxtCNombre", "Nombre"},
                                                                 {"TxtCCorreo", "Correo"},
                                                                 {"TxtCTelefono", "Telefono"},
                                                                 {"TxtCRazonSocial", "RazonSocial"},
                                                                 {"TxtCRFC", "RFC"},
                                                                 {"TxtCCalle", "Direccion"},
                                                                 {"TxtCColonia", "Colonia"},
                                                                 {"TxtCMunicipio", "Ciudad"},
                                                                 {"TxtCEstado", "Estado"},
                                                                 {"TxtCCP", "CP"},
                                                                 {"TxtCNumeroExt", "Numeroext"},
                                                                 {"TxtCNumeroInt", "Numeroint"},
                                                                 {"TxtCLocalidad", "Localidad"},
                                                                 {"TxtCReferencia", "Referencia"},
                                                                 {"TxtCCorreo2", "Correo2"}};
        QVariantMap row;
        // A list that is not chosen leaves its column out of the row, so an update does not touch
        // the stored value.
        for (const auto& [list, column] : texts)
            if (record.chosen(list)) row.insert(column, trimmedCut(record[list]));
        if (record.chosen("TxtCCategoria")) row.insert("Categoria", category(cellText(record["TxtCCategoria"])));
        // Only the exact text "Si" gives credit; "si", "SI" or a blank cell stores false.
        if (record.chosen("TxtCCredito"))
            row.insert("Credito", cellText(record["TxtCCredito"]).trimmed() == QLatin1String("Si"));
        if (record.chosen("TxtCLimiteCredito")) {
            const QVariant limit = trimmedCut(record["TxtCLimiteCredito"]);
            // A blank limit is stored as null, which keeps it distinct from a limit of 0.
            row.insert("LimiteCredito", cellBlank(limit) ? QVariant() : QVariant(cellNumber(limit)));
        }
        if (record.chosen("TxtCDiasCredito")) row.insert("DiasCredito", wholeOrNull(record["TxtCDiasCredito"]));
        if (record.chosen("TxtCPrecio")) row.insert("Precio", wholeOrNull(record["TxtCPrecio"]));
        if (record.chosen("TxtCTipoPagoPlazos")) {
            static const QHash<QString, QString> terms = {{"S", "Semanal"}, {"Q", "Quincenal"}, {"M", "Mensual"}};
            const QString term = terms.value(cellText(record["TxtCTipoPagoPlazos"]).trimmed());
            // Any other text, a lower-case "s" included, leaves the column out, so an update keeps
            // the term already stored.
            if (!term.isEmpty()) row.insert("TipoDePagoPlazos", term);
        }
        if (record.chosen("TxtCDescuento")) row.insert("Descuento", discount(record["TxtCDescuento"]));
        if (record.chosen("TxtCVendedor"))
            row.insert("Vendedor", salesperson(cellText(record["TxtCVendedor"]).trimmed()));
        return row;
    }

    qint64 discount(const QVariant& cell) {
        // A blank cell stops the import, while 0 or a negative number gives Id 0, the value add()
        // also uses by default.
        if (cellBlank(cell)) throw CellError("empty discount");
        const double percent = cellNumber(cell);
        if (percent <= 0) return 0;
        // Several discounts may share a percentage; the lowest Id wins. One added below is found
        // again by later records with the same percentage.
        const QVariant found = statements_.first(
            QStringLiteral("SELECT Id FROM tbl_app_descuentos WHERE Descuento = :descuento ORDER BY Id"),
            {{"descuento", percent}});
        if (!found.isNull()) return found.toLongLong();
        return db_.insertReturningId(QStringLiteral("tbl_app_descuentos"),
                                     {{"Nombre", kAddedDiscount}, {"Descuento", percent}});
    }

    qint64 salesperson(const QString& name) {
        // A blank name gives 0, so no nameless salesperson is added.
        return name.isEmpty() ? 0 : idByName(QStringLiteral("tbl_app_vendedores"), name);
    }

    qint64 category(const QString& name) { return idByName(QStringLiteral("tbl_app_CategoriasClientes"), name); }

    // The row of that exact name, added when there is none.
    qint64 idByName(const QString& table, const QString& name) {
        // Ordering by Id makes duplicates resolve the same way each time: a name held by Ids 3 and
        // 8 gives 3.
        const QVariant found = statements_.first(
            QStringLiteral("SELECT Id FROM %1 WHERE Nombre = :nombre ORDER BY Id").arg(table), {{"nombre", name}});
        if (!found.isNull()) return found.toLongLong();
        return db_.insertReturningId(table, {{"Nombre", name}});
    }

    bool exists(qint64 id) {
        return !statements_.first(QStringLiteral("SELECT Id FROM tbl_app_clientes WHERE Id = :id"), {{"id", id}})
                    .isNull();
    }
    qint64 highestId() {
        // The 0 for an empty table makes the first Id given out 1.
        return statements_.first(QStringLiteral("SELECT COALESCE(MAX(Id), 0) FROM tbl_app_clientes"), {}).toLongLong();
    }

    db::Database& db_;
    const ImportInput& input_;
    StatementCache statements_;
    qint64 general_ = 0;
    qint64 running_ = 1;
    int written_ = 0;
};

}  // namespace

int importCustomers(db::Database& db, const ImportInput& input) {
    // The deletions of DeleteAll run inside the same transaction, so a cell that stops the import
    // also brings the old customers back.
    return db.transaction([&] { return CustomerImport(db, input).run(); });
}

}  // namespace morva::reports
