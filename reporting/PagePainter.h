#pragma once

#include <QPagedPaintDevice>
#include <QPainter>

#include "reporting/Primitives.h"

namespace morva::report {

// Paints one laid-out page; `pixelsPerMm` is the device's resolution. Fonts
// take their size from the device, so it must report its true resolution.
void paintPage(QPainter& painter, const Page& page, double pixelsPerMm);

// Paints every page of `document` on a PDF writer or printer, each page at
// its own size. False when the device cannot be opened.
bool paintDocument(QPagedPaintDevice& device, const Document& document);

}  // namespace morva::report
