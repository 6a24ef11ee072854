#pragma once

#include <QWidget>

namespace morva::core {
class AppContext;
}

class QLabel;

namespace morva::goods {

// "Fotografía del Producto": a product's picture file, or, when it does not
// load, a 500 x 500 window saying there is none.
class TFrmFotografia : public QWidget {
    Q_OBJECT
public:
    TFrmFotografia();

    // Loads the picture and sizes the window to it; false when it did not load.
    bool load(const QString& file);

    QLabel* Img;
    QLabel* LblSinImagen;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Opens the picture window beside `owner` (in its MDI area), or in the area
// itself when `owner` is one.
void showPictureWindow(core::AppContext& ctx, const QString& file);

}  // namespace morva::goods
