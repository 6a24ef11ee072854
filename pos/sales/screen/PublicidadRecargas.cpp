/*
 * Shows an advertising picture above a line of text, and opens a local information page when
 * either is clicked. The picture is painted in code while the dialog is built, so it needs no
 * image file. The page's text is compiled in as well: showInformation writes it to disk when
 * absent and then passes its address to openPage.
 */
#include "pos/sales/screen/PublicidadRecargas.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "common/PrivateFiles.h"
#include "pos/core/AppContext.h"

namespace morva::sales {
namespace {

const QString kTitle = QStringLiteral("Recargas y Pago de Servicios");

// The page is shipped with the program and written to its folder when first asked for.
const char kPage[] =
    "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\">"
    "<title>Recargas y Pago de Servicios</title></head><body>"
    "<h1>Recargas y Pago de Servicios</h1>"
    "<p>Venda tiempo aire de las principales compa&ntilde;&iacute;as telef&oacute;nicas y reciba pagos de luz, agua, "
    "tel&eacute;fono, televisi&oacute;n de paga y otros servicios desde la pantalla de ventas, con su comisi&oacute;n "
    "en cada movimiento.</p>"
    "<p>Para activar el servicio, contacte a su ejecutivo de ventas: le dar&aacute; de alta su cuenta y la "
    "configuraci&oacute;n que necesita su punto de venta.</p></body></html>";

QPixmap picture() {
    QPixmap pixmap(700, 467);
    pixmap.fill(QColor(0x1f, 0x5f, 0xa8));
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(30);
    font.setBold(true);
    painter.setFont(font);
    // The picture is 467 high, so this area ends at 347 and centres the title near 173. The next
    // one starts at 200 and centres its line near 323. The areas overlap, but short texts do not
    // meet.
    painter.drawText(pixmap.rect().adjusted(20, 0, -20, -120), Qt::AlignCenter | Qt::TextWordWrap, kTitle);
    font.setPointSize(16);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(pixmap.rect().adjusted(20, 200, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("Tiempo aire, luz, agua, teléfono y más, cobrados desde su caja."));
    return pixmap;
}

}  // namespace

TFrmPublicidadRecargas::TFrmPublicidadRecargas(core::AppContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Información Recargas y Pago de Servicios"));
    Image1 = new QLabel;
    Image1->setPixmap(picture());
    Label1 = new QLabel(QStringLiteral("Contacte a su ejecutivo de ventas o DE CLICK AQUI PARA MAS INFORMACIÓN"));
    Label1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    // QLabel has no clicked signal, hence the event filter.
    for (QLabel* clickable : {Image1, Label1}) {
        clickable->setCursor(Qt::PointingHandCursor);
        clickable->installEventFilter(this);
    }
    // Looked up at each click, so a replacement assigned after construction takes effect.
    openPage = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

bool TFrmPublicidadRecargas::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release of any mouse button; other events go on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease && (watched == Image1 || watched == Label1)) {
        showInformation();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmPublicidadRecargas::showInformation() {
    // Joined without a separator, so the folder must end in one: "/pos" would give
    // "/posRecargas.html".
    const QString path = ctx_.session().RutaSistema() + QStringLiteral("Recargas.html");
    // An existing page is never overwritten, so changes to kPage do not reach a folder that
    // already has the file.
    if (!QFileInfo::exists(path)) {
        try {
            privatefiles::writeFile(path.toStdString(), kPage);
        } catch (const std::filesystem::filesystem_error&) {
            // The browser then says the page is missing.
        }
    }
    openPage(QUrl::fromLocalFile(path));
}

}  // namespace morva::sales
