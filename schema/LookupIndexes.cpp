#include "schema/LookupIndexes.h"

#include "schema/Database.h"

namespace morva::db {

void createLookupIndexes(Database& db) {
    static const char* const statements[] = {
        "CREATE INDEX IF NOT EXISTS ix_productos_codigodebarras ON tbl_app_productos (CodigoDeBarras)",
        "CREATE INDEX IF NOT EXISTS ix_productos_codigoproveedor ON tbl_app_productos (CodigoProveedor)",
        "CREATE INDEX IF NOT EXISTS ix_codigosdebarras_codigo ON tbl_app_CodigosDeBarras (Codigo)",
        "CREATE INDEX IF NOT EXISTS ix_existencias_producto ON tbl_app_existencias (Producto, Almacen)",
        "CREATE INDEX IF NOT EXISTS ix_kardexofertas_producto ON tbl_app_kardexofertas (Producto)",
    };
    for (const char* sql : statements) db.exec(QString::fromLatin1(sql));
}

}  // namespace morva::db
