#pragma once

#include <QGroupBox>
#include <QList>

#include "pos/reports/selection/LabelLists.h"
#include "ui_LabelPanel.h"

namespace morva::core {
class AppContext;
}

namespace morva::reports {

// One label list of the report-selection window: a product by code (or from
// the search) and a quantity make a grid line; the panel's button turns the
// lines into labels.
class LabelPanel : public QGroupBox, public Ui::LabelPanel {
    Q_OBJECT
public:
    enum class Kind {
        Barcode,       // barcode labels, counted, previewed
        ShelfHeader,   // shelf-header price labels, previewed
        PriceBarcode,  // price and barcode labels, counted with pages, printed
    };

    // `contador` is the window's running count of labels, shared by the two
    // counted panels.
    LabelPanel(core::AppContext& ctx, Kind kind, int& contador, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    // The grid's lines, the trailing empty row left out.
    QList<LabelLine> lines() const;

    // The code box's lookup (Enter or leaving the box).
    void lookUp();
    // "Agregar": the found product and quantity become the grid's last line.
    void Agregar();
    // "Borrar Linea" on the current line.
    void borrarLinea();
    // "Limpiar".
    void Limpiar();
    // A pick of the product search: into the code box.
    void takeCode(const QString& code);

signals:
    void searchWanted();
    void actionWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTotal();
    bool counted() const { return kind_ != Kind::ShelfHeader; }

    core::AppContext& ctx_;
    Kind kind_;
    int& contador_;
    std::optional<LabelProduct> found_;
};

}  // namespace morva::reports
