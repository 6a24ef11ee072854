#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

namespace morva::test {

// The main window maximised on the smallest desktop the program serves:
// 1366 x 768 less the title bar a window manager gives it.
inline constexpr QSize kSmallestMainWindow(1366, 738);

// The texts a user cannot read whole at the widgets' present sizes, one entry
// per widget ("QLabel Label3 'Usuario:' needs 62x14 px, has 48x20"): the
// captions of labels, push, tool and check/radio buttons and group boxes, the
// sections of horizontal grid headers, the chosen entry of a list box and the
// text of a date box. Only what is shown under `window` counts.
QStringList clippedTexts(const QWidget& window);

}  // namespace morva::test
