#pragma once

#include <QObject>

class QHeaderView;

namespace morva::core {

// Grid columns are never narrower than their caption, in every window of the
// program: a horizontal header widens such a column when it shows and when
// its captions or columns change. Hidden and zero-width columns stay so, and
// a column the user narrows afterwards keeps his width.
class HeaderCaptions : public QObject {
    Q_OBJECT
public:
    // Starts watching the application's headers; the object lives as long
    // as `parent`.
    explicit HeaderCaptions(QObject* parent = nullptr);

    // Widens the columns of `header` whose caption does not fit.
    static void widen(QHeaderView& header);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QHeaderView& header);
};

}  // namespace morva::core
