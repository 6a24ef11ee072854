/*
 * Shows one page of a document at a time as an image in a scroll area, with buttons to move, zoom,
 * print and export. The current document, page index and zoom factor are the shared state, and
 * render rebuilds the labels, buttons and image from them. Whatever changes one of the three calls
 * render afterwards. Printing and export work from the document itself, not from the image on
 * screen, so zoom does not affect them.
 */
#include "reporting/PreviewWindow.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "reporting/PagePainter.h"
#include "reporting/PdfOutput.h"
#include "reporting/ReportError.h"

namespace morva::report {

PreviewWindow::PreviewWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Vista previa"));
    auto* bar = new QHBoxLayout;
    first_ = new QPushButton(QStringLiteral("Primera"));
    previous_ = new QPushButton(QStringLiteral("Anterior"));
    next_ = new QPushButton(QStringLiteral("Siguiente"));
    last_ = new QPushButton(QStringLiteral("Última"));
    position_ = new QLabel;
    auto* zoom = new QComboBox;
    for (int percent : {50, 75, 100, 150, 200}) zoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    // Index 2 is 100%, which has to agree with the initial zoom_ of 1.0. It is set before the
    // signal is connected, so it triggers no render.
    zoom->setCurrentIndex(2);
    auto* print = new QPushButton(QStringLiteral("Imprimir"));
    auto* pdf = new QPushButton(QStringLiteral("Exportar a PDF"));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{first_, previous_, position_, next_, last_, zoom, print, pdf})
        bar->addWidget(widget);
    bar->addStretch();

    canvas_ = new QLabel;
    canvas_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea;
    scroll_->setWidget(canvas_);
    // The canvas grows to fill the viewport, which lets its centre alignment place a page smaller
    // than the window.
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(zoom, &QComboBox::currentIndexChanged, this, [this, zoom] {
        zoom_ = zoom->currentData().toDouble();
        render();
    });
    connect(print, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(pdf, &QPushButton::clicked, this, &PreviewWindow::exportPdf);
    // A page and a half tall where the screen has room; never taller than the screen.
    const QRect room = screen()->availableGeometry();
    // On a 1920 by 1080 available area this gives 900 by 972, since 1080 * 9 / 10 = 972 is below
    // 1000.
    resize(QSize(900, 1000).boundedTo(QSize(room.width(), room.height() * 9 / 10)));
    render();
}

void PreviewWindow::setDocument(Document document) {
    document_ = std::move(document);
    // Keeps the reader's place when a report is replaced: index 4 stays if the new document has
    // it, and becomes 2 in one of three pages. The inner max keeps the upper bound at 0 for an
    // empty document, as clamp needs a range that is not reversed.
    page_ = std::clamp(page_, 0, std::max(0, pageCount() - 1));
    render();
}

// An index out of range is ignored, so the buttons can pass page_ - 1 or page_ + 1 unchecked.
void PreviewWindow::showPage(int index) {
    if (index < 0 || index >= pageCount()) return;
    page_ = index;
    render();
}

void PreviewWindow::render() {
    position_->setText(QStringLiteral("Página %1 de %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount()));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    last_->setEnabled(page_ + 1 < pageCount());
    // An empty document has no page to index, so the canvas is cleared and the method ends here,
    // with "0 de 0" shown and the four buttons disabled.
    if (pageCount() == 0) {
        canvas_->setPixmap({});
        return;
    }
    // The image carries its resolution so that fonts come out at their true size.
    const Page& page = document_.pages[static_cast<std::size_t>(page_)];
    // At 96 dpi and 150% zoom this is 96 / 25.4 * 1.5 = 5.67 pixels per mm, so a page 210 mm wide
    // becomes 1191 pixels.
    const double pixelsPerMm = logicalDpiX() / 25.4 * zoom_;
    QImage image(qRound(page.width * pixelsPerMm), qRound(page.height * pixelsPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(pixelsPerMm * 1000));
    image.setDotsPerMeterY(qRound(pixelsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, pixelsPerMm);
    // Painting must finish before the image is converted to a pixmap.
    painter.end();
    canvas_->setPixmap(QPixmap::fromImage(image));
}

void PreviewWindow::print() {
    // Works on a copy, so forcing the dialog leaves the stored options as the caller set them.
    // Cancelling needs no handling: printDocument just returns false.
    PrintOptions options = printOptions_;
    options.showDialog = true;
    try {
        printDocument(document_, options, this);
    } catch (const ReportError& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
    }
}

void PreviewWindow::exportPdf() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar a PDF"), {},
                                                      QStringLiteral("Archivos PDF (*.pdf)"));
    // The path is empty when the user cancels. Otherwise "ventas" becomes "ventas.pdf", while
    // "ventas.PDF" is kept as typed.
    if (path.isEmpty()) return;
    try {
        writePdf(document_,
                 path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf"));
    } catch (const ReportError& error) {
        QMessageBox::warning(this, windowTitle(), error.message());
    }
}

}  // namespace morva::report
