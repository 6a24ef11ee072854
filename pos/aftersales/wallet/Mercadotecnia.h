#pragma once

#include <QList>
#include <QWidget>

#include "ui_Mercadotecnia.h"

class QTableWidgetItem;

namespace morva::core {
class AppContext;
}

namespace morva::aftersales {

// "Mercadotecnia": the marketing media the sales screen offers and whether
// it forces choosing one. A new child window each time.
class TFrmMercadotecnia : public QWidget, public Ui::TFrmMercadotecnia {
    Q_OBJECT
public:
    explicit TFrmMercadotecnia(core::AppContext& ctx, QWidget* parent = nullptr);

    void BitBtn1Click();  // "Agregar Medio"
    void BitBtn2Click();  // "Borrar Medio"
    void ChkForzarClick();

private:
    void showMedia();
    // A name typed in the grid (Enter or leaving the cell) is stored: a new
    // row is added, an existing one renamed.
    void storeRow(QTableWidgetItem* item);

    core::AppContext& ctx_;
    QList<int> ids_;  // each row's medium, 0 for the row being added
};

}  // namespace morva::aftersales
