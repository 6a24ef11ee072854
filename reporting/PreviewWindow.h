#pragma once

#include <QWidget>

#include "reporting/Primitives.h"
#include "reporting/PrinterOutput.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace morva::report {

// Shows a laid-out report page by page, with print and export to PDF.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    void setDocument(Document document);
    // Printer, copies and dialog used by "Imprimir" (the dialog is always shown).
    void setPrintOptions(const PrintOptions& options) { printOptions_ = options; }
    int currentPage() const { return page_; }
    int pageCount() const { return static_cast<int>(document_.pages.size()); }
    void showPage(int index);

private:
    void render();
    void print();
    void exportPdf();

    Document document_;
    PrintOptions printOptions_;
    int page_ = 0;
    double zoom_ = 1.0;
    QScrollArea* scroll_ = nullptr;
    QLabel* canvas_ = nullptr;
    QLabel* position_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

}  // namespace morva::report
