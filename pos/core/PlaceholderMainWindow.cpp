/*
 * Builds a bare window from the context: company in the caption, user centred. Both texts are set
 * at construction and do not follow later changes.
 */
#include "pos/core/PlaceholderMainWindow.h"

#include <QLabel>

#include "pos/core/AppContext.h"
#include "pos/core/CoreTexts.h"

namespace morva::core {

PlaceholderMainWindow::PlaceholderMainWindow(AppContext& ctx) {
    setWindowTitle(texts::kTituloAplicacion + QStringLiteral(" - ") + ctx.companyName);
    setMinimumSize(747, 200);
    auto* label = new QLabel(QStringLiteral("Usuario: %1").arg(ctx.NombreUsuario), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
}

}  // namespace morva::core
