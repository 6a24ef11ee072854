/*
 * Builds the database state and session the goods tests start from, and gives them short ways to
 * write products and read values back. The base set-up runs first because the rest needs its
 * context and connection. Products default to family 1 and supplier 1, the two rows inserted
 * during set-up.
 */
#include "pos/goods/tests/GoodsFixture.h"

#include "pos/goods/GoodsModule.h"
#include "schema/Database.h"

namespace morva::goods::test {

void GoodsTest::SetUpWithDatabase() {
    MainWindowFixture::SetUpWithDatabase();
    registerGoodsModule(modules);
    ctx->conf().ConfIVA = 16;
    ctx->session().logIn(2, ctx->session().NombreUsuario());
    ctx->cnn().insert("Tbl_App_Familias", {{"Id", 1}, {"Nombre", "Abarrotes"}, {"Porcentaje", 30}});
    ctx->cnn().insert("tbl_app_proveedores", {{"Id", 1}, {"Nombre", "Proveedor Uno"}});
    // Rows given their own Id leave the engine's own numbering behind.
    if (ctx->cnn().engine() == db::Engine::PostgreSQL)
        for (const char* table : {"Tbl_App_Familias", "tbl_app_proveedores"})
            ctx->cnn().exec(QStringLiteral("select setval(pg_get_serial_sequence('%1', 'id'), 100)").arg(table));
}

void GoodsTest::addProduct(qint64 id, const QString& nombre, const QVariantMap& more) {
    QVariantMap values{{"Id", id},          {"Nombre", nombre}, {"CodigoDeBarras", QString()},
                       {"TipoProducto", 1}, {"Familia", 1},     {"Proveedor", 1},
                       {"Costo", 10},       {"Precio1", 12},    {"Minimo", 1},
                       {"Maximo", 10},      {"Existencia", 0},  {"Grabable", true},
                       {"Inactivo", false}};
    // Inserting under an existing key replaces its value, so the caller's entries win: {"Costo",
    // 2.5} turns the default 10 into 2.5 and leaves Precio1 at 12. Keys compare by case, so column
    // names must be spelled as above.
    for (auto it = more.begin(); it != more.end(); ++it) values.insert(it.key(), it.value());
    ctx->cnn().insert("tbl_app_productos", values);
}

QVariant GoodsTest::scalar(const QString& sql, const QVariantMap& params) { return ctx->cnn().scalar(sql, params); }

qint64 GoodsTest::count(const QString& sql, const QVariantMap& params) { return scalar(sql, params).toLongLong(); }

}  // namespace morva::goods::test
