#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>

#include "schema/Database.h"

namespace morva::sales {

// The product columns a stored line uses; an active product only.
struct LineProduct {
    bool found = false;
    QString Nombre;
    int TipoProducto = 0;
    bool Grabable = false;
    double IEPS = 0, ISH = 0;
    double Precio1 = 0;
    double Costo = 0;
    double costoKit = 0;
    QVariant Proveedor;
    int ComisionTipo = 0;
    double ComisionCant = 0;
    double Monedero = 0;
    int MonederoTipo = 0;
    double PorcentajeMonedero = 0;
    QString Unidad = QStringLiteral("Pza");
    double warehouseStock = 0;  // in every warehouse
};

// The statement readLineProduct runs, with the parameter :id.
QString lineProductSql(const db::Dialect& dialect);
// The active product `id`; not found for 0 and the codes of no product.
LineProduct readLineProduct(db::Database::Prepared& statement, qint64 id);

// The active products of many lines read at once, by statements prepared
// once on the connection.
class LineProducts {
public:
    explicit LineProducts(db::Database& db) : db_(db) {}
    // Each active product among `ids` (0 and repeats allowed), by id.
    QHash<qint64, LineProduct> read(const QList<qint64>& ids);

private:
    static constexpr int kMaxIds = 256;  // per statement

    db::Database& db_;
    std::map<int, std::unique_ptr<db::Database::Prepared>> statements_;
};

}  // namespace morva::sales
