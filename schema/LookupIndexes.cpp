#include "schema/LookupIndexes.h"

#include "schema/Database.h"
#include "schema/RowUpsert.h"

namespace morva::db {

void createLookupIndexes(Database& db) {
    static const char* const statements[] = {
        "CREATE INDEX IF NOT EXISTS ix_productos_codigodebarras ON tbl_app_productos (CodigoDeBarras)",
        "CREATE INDEX IF NOT EXISTS ix_productos_codigoproveedor ON tbl_app_productos (CodigoProveedor)",
        "CREATE INDEX IF NOT EXISTS ix_codigosdebarras_codigo ON tbl_app_CodigosDeBarras (Codigo)",
        "CREATE INDEX IF NOT EXISTS ix_kardexofertas_producto ON tbl_app_kardexofertas (Producto)",
        // The unique key below serves the stock lookups.
        "DROP INDEX IF EXISTS ix_existencias_producto",
    };
    for (const char* sql : statements) db.exec(QString::fromLatin1(sql));
    addUniqueKey(db, QStringLiteral("tbl_app_existencias"), QStringLiteral("ux_existencias_producto_almacen"),
                 {QStringLiteral("Producto"), QStringLiteral("Almacen")}, {QStringLiteral("Existencia")});
    addUniqueKey(db, QStringLiteral("tbl_tmp_efectivoacumulado"), QStringLiteral("ux_efectivoacumulado_usuario"),
                 {QStringLiteral("Usuario")}, {QStringLiteral("CantidadAcumulada")});
}

}  // namespace morva::db
