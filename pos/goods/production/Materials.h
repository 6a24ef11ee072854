#pragma once

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::goods {

// A row of Tbl_App_Materiales.
struct Material {
    qint64 id = 0;  // 0: not stored yet
    QString nombre;
    qint64 categoria = 0;
    double costo = 0;
    QString codigoDeBarras, codigoInterno;
    QString campoExtra1, campoExtra2, campoExtra3;
};

// The raw materials and their categories.
class MaterialCatalogue {
public:
    explicit MaterialCatalogue(db::Database& db) : db_(db) {}

    QList<qint64> ids() const;  // table order
    std::optional<Material> load(qint64 id) const;
    // Inserts a new material (id 0) or updates one; gives its Id. Throws
    // db::OutOfRange, writing nothing, for a cost below zero or past what
    // the column holds.
    qint64 save(const Material& material);
    void remove(qint64 id);
    // (Id, Categoria) by name.
    QList<QPair<qint64, QString>> categories() const;

    // The search's rows (Id, Nombre, the category's name, Costo, both codes,
    // the three free fields), by name: whose name holds `nombre`, of the
    // category when one is given; materials without a category show with an
    // empty one when no category is chosen.
    QSqlQuery byName(const QString& nombre, std::optional<qint64> categoria) const;
    // By code: Id equal to a whole-number code, or either code holding the text.
    QSqlQuery byCode(const QString& code) const;

private:
    db::Database& db_;
};

}  // namespace morva::goods
