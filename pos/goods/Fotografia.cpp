/*
 * Shows a picture file in a window that cannot be resized. The picture and the notice share one
 * stacked layout, and load decides which of them is seen.
 */
#include "pos/goods/Fotografia.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QStackedLayout>

#include "pos/core/ChildWindows.h"
#include "pos/goods/GoodsTexts.h"

namespace morva::goods {

TFrmFotografia::TFrmFotografia() {
    setObjectName(QStringLiteral("FrmFotografia"));
    setWindowTitle(QStringLiteral("Fotografía del Producto"));
    Img = new QLabel;
    Img->setObjectName(QStringLiteral("Img"));
    LblSinImagen = new QLabel(texts::kSinImagen);
    LblSinImagen->setAlignment(Qt::AlignCenter);
    LblSinImagen->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* layout = new QStackedLayout(this);
    // StackAll keeps both labels visible at once, so load has to hide or raise the notice itself.
    layout->setStackingMode(QStackedLayout::StackAll);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Img);
    layout->addWidget(LblSinImagen);
}

bool TFrmFotografia::load(const QString& file) {
    const QPixmap picture(file);
    // A missing or unreadable file gives a null pixmap; clear then removes a picture left by an
    // earlier load.
    if (picture.isNull()) {
        Img->clear();
        LblSinImagen->show();
        LblSinImagen->raise();
        setFixedSize(500, 500);
        return false;
    }
    Img->setPixmap(picture);
    LblSinImagen->hide();
    setFixedSize(picture.size());
    return true;
}

void TFrmFotografia::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void showPictureWindow(core::AppContext& ctx, const QString& file) {
    auto* photo = new TFrmFotografia;
    // The result can be ignored: after a failed load the window already shows the notice.
    photo->load(file);
    core::openBeside(ctx, photo);
}

}  // namespace morva::goods
