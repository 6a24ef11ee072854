#pragma once

#include <QImage>
#include <QMdiArea>

namespace morva::core {

// The client area of the main window: the child windows over a wallpaper
// picture drawn in the middle (shrunk to fit when it is larger).
class WallpaperArea : public QMdiArea {
    Q_OBJECT
public:
    explicit WallpaperArea(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace morva::core
