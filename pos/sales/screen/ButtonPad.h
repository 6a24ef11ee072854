#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace morva::db {
class Database;
}
namespace morva::core {
struct Settings;
}

namespace morva::sales {

// The pad of family and product buttons beside the sale grid. A product
// button enters its id as if it had been typed.
class ButtonPad : public QWidget {
    Q_OBJECT
public:
    // `pictures`: the company's shared folder, holding Imagenes/.
    ButtonPad(db::Database& db, const core::Settings& conf, const QString& pictures, QWidget* parent = nullptr);

    // Builds the family column (families shown on the pad, by name).
    void build();
    // Fills the product box with the products of a family (inputs never shown).
    void MostrarProds(int familia);

    QScrollArea* Familiasholder;
    QScrollArea* ProductosHolder;
    QWidget* productBox() const { return products_; }

signals:
    void ClickProducto(qint64 id);

private:
    db::Database& db_;
    const core::Settings& conf_;
    QString pictures_;
    QWidget* families_;
    QVBoxLayout* familyLayout_;
    QWidget* products_;
};

}  // namespace morva::sales
