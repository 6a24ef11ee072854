#include "schema/LookupIndexes.h"

#include "schema/Database.h"
#include "schema/RowUpsert.h"

namespace morva::db {
namespace {

struct Index {
    const char* name;
    const char* table;
    QStringList columns;
    QStringList summed;  // unique keys only: amounts of repeated rows added up
    bool unique = false;
};

bool exists(Database& db, const QString& name) {
    return !db.scalar(db.dialect().indexExists(), {{QStringLiteral("name"), name}}).isNull();
}

}  // namespace

void createLookupIndexes(Database& db) {
    static const Index indexes[] = {
        {"ix_productos_codigodebarras", "tbl_app_productos", {"CodigoDeBarras"}},
        {"ix_productos_codigoproveedor", "tbl_app_productos", {"CodigoProveedor"}},
        {"ix_codigosdebarras_codigo", "tbl_app_CodigosDeBarras", {"Codigo"}},
        {"ix_kardexofertas_producto", "tbl_app_kardexofertas", {"Producto"}},
        {"ux_existencias_producto_almacen", "tbl_app_existencias", {"Producto", "Almacen"}, {"Existencia"}, true},
        {"ux_efectivoacumulado_usuario", "tbl_tmp_efectivoacumulado", {"Usuario"}, {"CantidadAcumulada"}, true},
        {"ux_monedero_codigo", "tbl_app_Monedero", {"CodigoMonedero"}, {"Cantidad"}, true},
    };
    // Checked first: creating an index that exists would still lock its table
    // against the other workstations' writes on the server engine.
    db.transaction([&] {
        for (const Index& index : indexes) {
            const QString name = QString::fromLatin1(index.name);
            const QString table = QString::fromLatin1(index.table);
            if (exists(db, name)) continue;
            if (index.unique)
                addUniqueKey(db, table, name, index.columns, index.summed);
            else
                db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, table, index.columns.join(QStringLiteral(", "))));
        }
        // Made redundant by the unique key of the same columns.
        if (exists(db, QStringLiteral("ix_existencias_producto")))
            db.exec(QStringLiteral("DROP INDEX ix_existencias_producto"));
    });
}

}  // namespace morva::db
