#pragma once

#include <QImage>
#include <QMdiArea>
#include <optional>

namespace morva::core {

// The client area of the main window: the child windows over a wallpaper
// picture drawn in the middle (shrunk to fit when it is larger), or from a
// given left position. A transparent picture lets the area show through where
// it has the colour of its bottom-left pixel.
class WallpaperArea : public QMdiArea {
    Q_OBJECT
public:
    explicit WallpaperArea(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // `left`: the picture's left edge in the area; none centres it.
    void setPlacement(std::optional<int> left, bool transparent);

    // Where the picture is drawn in an area of `area`.
    QRect pictureRect(const QSize& area) const;
    // The picture as drawn: with its see-through colour removed when transparent.
    const QImage& shownPicture() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void prepare();

    QImage picture_;
    QImage shown_;
    std::optional<int> left_;
    bool transparent_ = true;
};

}  // namespace morva::core
