#pragma once

#include <QDialog>
#include <optional>

#include "reporting/ReportData.h"
#include "reporting/TemplateLocator.h"
#include "reporting/XmlTree.h"

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace morva::report {

class PreviewWindow;

// Edits one template: the tree of its bands and objects, the properties of
// the selected one, its XML text and a live preview with the screen's data.
// "Guardar" writes the company's copy; "Restaurar original" puts the shipped
// copy back.
class TemplateEditor : public QDialog {
    Q_OBJECT
public:
    // A template found in neither folder throws ReportError, unless
    // `whenMissing` gives the text to start from (saved as the company's copy).
    TemplateEditor(const TemplateLocator& locator, const QString& name, ReportData sample, QWidget* parent = nullptr,
                   const QString& whenMissing = {});

    QString text() const;
    void setText(const QString& text);
    // The fault of the current text as a template, empty when it reads well
    // (data the preview lacks is shown but is no fault of the template).
    QString problem() const;
    // Writes the company's copy; refused (false, the fault shown) while the text is not a valid template.
    bool save();
    // Replaces the company's copy by the shipped one; false when there is none.
    bool restoreShipped();
    // Sets an attribute of the selected element and rewrites the text.
    void setProperty(const QString& name, const QString& value);
    QTreeWidget* tree() const { return tree_; }
    PreviewWindow* preview() const { return preview_; }

signals:
    void saved(const QString& path);

private:
    void refresh();
    void showStatus(const QString& text, bool fault);
    void fillTree();
    void fillProperties();
    XmlNode* selectedNode();
    void propertyEdited(int row, int column);

    TemplateLocator locator_;
    QString name_;
    ReportData sample_;
    std::optional<XmlNode> root_;
    QString problem_;
    QList<int> selectedPath_;
    bool filling_ = false;
    QTreeWidget* tree_ = nullptr;
    QTableWidget* properties_ = nullptr;
    QPlainTextEdit* xml_ = nullptr;
    PreviewWindow* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* delay_ = nullptr;
};

}  // namespace morva::report
