/*
 * Shows a column of family buttons and, for the family clicked, a grid of its product buttons. The
 * constructor makes both scroll areas empty; build() then sizes them and adds the families. A
 * family click runs MostrarProds(), which replaces the product buttons, and a product click leaves
 * the pad as the ClickProducto signal.
 */
#include "pos/sales/screen/ButtonPad.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

#include "pos/core/Settings.h"
#include "pos/domain/FamilyRows.h"
#include "pos/domain/ProductRows.h"
#include "pos/sales/screen/SalesScreenRules.h"
#include "schema/Database.h"

namespace morva::sales {

ButtonPad::ButtonPad(db::Database& db, const core::Settings& conf, const QString& pictures, QWidget* parent)
    : QWidget(parent), db_(db), conf_(conf), pictures_(pictures) {
    setObjectName(QStringLiteral("PnVentasGraficas"));
    Familiasholder = new QScrollArea;
    Familiasholder->setObjectName(QStringLiteral("Familiasholder"));
    ProductosHolder = new QScrollArea;
    ProductosHolder->setObjectName(QStringLiteral("ProductosHolder"));
    families_ = new QWidget;
    familyLayout_ = new QVBoxLayout(families_);
    familyLayout_->setContentsMargins(0, 0, 0, 0);
    familyLayout_->setSpacing(1);
    // The stretch stays last and pushes the families to the top, which is why build() inserts at
    // count() - 1.
    familyLayout_->addStretch();
    Familiasholder->setWidget(families_);
    Familiasholder->setWidgetResizable(true);
    products_ = new QWidget;
    ProductosHolder->setWidget(products_);
    // The product buttons have no layout, so MostrarProds() must size this widget itself for
    // scrolling to work.
    ProductosHolder->setWidgetResizable(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Familiasholder);
    layout->addWidget(ProductosHolder, 1);
}

// Buttons are added without removing earlier ones, so a second call would list the families twice.
void ButtonPad::build() {
    setFixedWidth(orDefault(conf_.ConfVenGraAnchoPanel, 400));
    Familiasholder->setFixedWidth(orDefault(conf_.ConfVenGraanchofamilias, 120));
    for (const domain::Choice& family : domain::FamilyRows(db_).onPad()) {
        const int id = family.id;
        auto* button = new QToolButton;
        button->setText(family.name);
        button->setFixedHeight(orDefault(conf_.ConfVenGraAltoBotonFamilias, 40));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        familyLayout_->insertWidget(familyLayout_->count() - 1, button);
        connect(button, &QToolButton::clicked, this, [this, id] { MostrarProds(id); });
    }
}

void ButtonPad::MostrarProds(int familia) {
    // Deleting at once is possible because the family button whose click led here belongs to
    // another widget.
    qDeleteAll(products_->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly));
    const int width = orDefault(conf_.ConfVenGraAnchoBoton, 100);
    const int height = orDefault(conf_.ConfVenGraAltoBoton, 80);
    // Fewer than one per row: all of them on one row.
    const int fit = padColumns(ProductosHolder->viewport()->width(), width);
    const int columns = fit > 0 ? fit : 1 << 20;
    int placed = 0;
    for (const domain::PadProduct& product : domain::ProductRows(db_).onPad(familia)) {
        const qint64 id = product.Id;
        auto* button = new QToolButton(products_);
        button->setProperty("productId", id);
        // Fills row by row: with 3 columns of 100 by 80, the fifth button has placed 4 and lands
        // at x 100, y 80.
        button->setGeometry((placed % columns) * width, (placed / columns) * height, width, height);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        if (core::isOne(conf_.ConfVenGraNombreProd))
            button->setText(product.Nombre + QStringLiteral(" /") + QString::number(id));
        const QString name = core::isOne(conf_.ConfImagenesCodBarras) ? product.CodigoDeBarras.trimmed()
                                                                      : QString::number(id);
        const QString picture = QDir(pictures_).filePath(QStringLiteral("Imagenes/") + name + QStringLiteral(".bmp"));
        // An empty barcode would otherwise look for a file named just ".bmp"; without a picture
        // the button has no icon.
        if (!name.isEmpty() && QFileInfo::exists(picture)) {
            button->setIcon(QIcon(picture));
            button->setIconSize(QSize(width - 8, height - 24));
        }
        connect(button, &QToolButton::clicked, this, [this, id] { emit ClickProducto(id); });
        // Children added to a parent that is already visible stay hidden until shown.
        button->show();
        ++placed;
    }
    // Rounds up: 5 buttons in 3 columns need 2 rows, so the box becomes 300 by 160 with the sizes
    // above. An empty family still gets the size of one button.
    const int rows = (placed + columns - 1) / columns;
    products_->resize(std::min(columns, std::max(placed, 1)) * width, std::max(rows, 1) * height);
}

}  // namespace morva::sales
