/*
 * Keeps the XML text, element tree, property table and page preview of one report template in
 * step. The text is the master copy: a pause in typing, or setting it from code, leads to a
 * refresh that parses it, rebuilds the tree and table, checks it as a template and lays out the
 * preview. A property edit goes the other way, changing the parsed node and writing the whole tree
 * back as text. The selection is held as a path of child indexes because a successful parse
 * replaces the nodes, and a shared flag mutes widget signals during filling.
 */
#include "reporting/TemplateEditor.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/PrivateFiles.h"
#include "reporting/Layout.h"
#include "reporting/PreviewWindow.h"
#include "reporting/ReportError.h"
#include "reporting/TemplateReader.h"

namespace morva::report {
namespace {

constexpr int kPathRole = Qt::UserRole;
// Labels the table row that holds an element's text and is also the key setProperty compares with.
// Parentheses cannot occur in an XML attribute name, so it cannot clash with a real attribute.
const QString kContent = QStringLiteral("(contenido)");

// The first of these attributes that is present names the element, so <group field="Cliente">
// shows as "group Cliente". Without one, up to 30 characters of its text are used.
QString captionOf(const XmlNode& node) {
    for (const char* key : {"dataset", "field", "name", "type"})
        if (node.has(QLatin1String(key))) return node.tag + u' ' + node.attribute(QLatin1String(key));
    if (!node.text.isEmpty()) return node.tag + u' ' + node.text.left(30);
    return node.tag;
}

// Each item stores the child indexes that lead to its node from the root: {2, 0} is the first
// child of the root's third child. Items are added in node order, so the same path works in the
// widget and in the parsed tree.
void addChildren(QTreeWidgetItem* parent, const XmlNode& node, const QList<int>& path) {
    for (int i = 0; i < static_cast<int>(node.children.size()); ++i) {
        QList<int> childPath = path;
        childPath << i;
        auto* item = new QTreeWidgetItem(parent, {captionOf(node.children[static_cast<std::size_t>(i)])});
        item->setData(0, kPathRole, QVariant::fromValue(childPath));
        addChildren(item, node.children[static_cast<std::size_t>(i)], childPath);
    }
}

bool writeFile(const QString& path, const QString& text, QString& error) {
    // The reports folder may not exist before a company's first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        privatefiles::writeFile(path.toStdString(), text.toStdString());
        return true;
    } catch (const std::filesystem::filesystem_error& failure) {
        error = QString::fromStdString(failure.code().message());
        return false;
    }
}

}  // namespace

TemplateEditor::TemplateEditor(const TemplateLocator& locator, const QString& name, ReportData sample, QWidget* parent,
                               const QString& whenMissing)
    : QDialog(parent), locator_(locator), name_(name), sample_(std::move(sample)) {
    setWindowTitle(QStringLiteral("Diseño de reporte - %1").arg(QFileInfo(locator_.companyPath(name)).fileName()));
    tree_ = new QTreeWidget;
    tree_->setHeaderLabel(QStringLiteral("Bandas y objetos"));
    properties_ = new QTableWidget(0, 2);
    properties_->setHorizontalHeaderLabels({QStringLiteral("Propiedad"), QStringLiteral("Valor")});
    properties_->horizontalHeader()->setStretchLastSection(true);
    properties_->verticalHeader()->hide();
    xml_ = new QPlainTextEdit;
    xml_->setLineWrapMode(QPlainTextEdit::NoWrap);
    xml_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    preview_ = new PreviewWindow;
    status_ = new QLabel;
    status_->setWordWrap(true);

    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(tree_);
    left->addWidget(properties_);
    auto* main = new QSplitter(Qt::Horizontal);
    main->addWidget(left);
    main->addWidget(xml_);
    main->addWidget(preview_);
    main->setSizes({280, 520, 600});

    auto* buttons = new QDialogButtonBox;
    auto* saveButton = buttons->addButton(QStringLiteral("Guardar"), QDialogButtonBox::AcceptRole);
    auto* restoreButton = buttons->addButton(QStringLiteral("Restaurar original"), QDialogButtonBox::ResetRole);
    auto* closeButton = buttons->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(main, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    delay_->setInterval(400);
    connect(delay_, &QTimer::timeout, this, &TemplateEditor::refresh);
    // Every change restarts the single-shot timer, so the refresh runs 400 ms after the last
    // keystroke and not once per key.
    connect(xml_, &QPlainTextEdit::textChanged, delay_, qOverload<>(&QTimer::start));
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (filling_) return;
        selectedPath_ = item ? item->data(0, kPathRole).value<QList<int>>() : QList<int>();
        fillProperties();
    });
    connect(properties_, &QTableWidget::cellChanged, this, &TemplateEditor::propertyEdited);
    connect(saveButton, &QPushButton::clicked, this, &TemplateEditor::save);
    connect(restoreButton, &QPushButton::clicked, this, &TemplateEditor::restoreShipped);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(1400, 900);

    const bool missing = locator_.shippedPath(name_).isEmpty() && !QFile::exists(locator_.companyPath(name_));
    setText(missing && !whenMissing.isEmpty() ? whenMissing : locator_.readText(name_));
}

QString TemplateEditor::text() const { return xml_->toPlainText(); }

void TemplateEditor::setText(const QString& text) {
    xml_->setPlainText(text);
    // setPlainText has just started the timer through textChanged. Stopping it and refreshing
    // directly avoids a second pass and makes problem_ and the tree current when this returns.
    delay_->stop();
    refresh();
}

QString TemplateEditor::problem() const { return problem_; }

// Faults are kept in two grades: problem_ holds those of the XML or the template and blocks
// saving, while previewFault holds layout faults and is merely shown. If parsing throws, root_ is
// not assigned and keeps the last tree that parsed.
void TemplateEditor::refresh() {
    const QString fileName = QFileInfo(locator_.companyPath(name_)).fileName();
    problem_.clear();
    QString previewFault;
    try {
        root_ = parseXml(text(), fileName);
        // The tree is filled before the template check, so well-formed XML with, say, an unknown
        // attribute can still be browsed and corrected in the property table.
        fillTree();
        const Template report = readTemplate(*root_, fileName);
        try {
            preview_->setDocument(layoutReport(report, sample_, locator_.companyFolder()));
        } catch (const ReportError& error) {
            previewFault = QStringLiteral("Vista previa: ") + error.message();
        }
    } catch (const ReportError& error) {
        problem_ = error.message();
    }
    showStatus(problem_.isEmpty() ? previewFault : problem_, !problem_.isEmpty() || !previewFault.isEmpty());
}

void TemplateEditor::showStatus(const QString& text, bool fault) {
    status_->setText(text);
    status_->setStyleSheet(fault ? QStringLiteral("color: #b00000") : QString());
}

void TemplateEditor::fillTree() {
    // Clearing the tree and setting its current item emit currentItemChanged, whose handler would
    // overwrite selectedPath_ before it is used below.
    filling_ = true;
    tree_->clear();
    auto* top = new QTreeWidgetItem(tree_, {captionOf(*root_)});
    top->setData(0, kPathRole, QVariant::fromValue(QList<int>()));
    addChildren(top, *root_, {});
    tree_->expandAll();
    // Keep the selection on the same element after the text changes.
    QTreeWidgetItem* selected = top;
    for (int index : selectedPath_) {
        // When the path no longer fits, the deepest element still reached is selected: {1, 4}
        // falls back to {1} if that element now has three children.
        if (index >= selected->childCount()) break;
        selected = selected->child(index);
    }
    tree_->setCurrentItem(selected);
    // The path is read back because the walk may have stopped early. The table is then filled
    // explicitly, as the handler was muted.
    selectedPath_ = selected->data(0, kPathRole).value<QList<int>>();
    filling_ = false;
    fillProperties();
}

// The pointer leads into root_ and dangles once a refresh assigns a new tree, so it must not be
// kept across setText.
XmlNode* TemplateEditor::selectedNode() {
    if (!root_) return nullptr;
    XmlNode* node = &*root_;
    for (int index : selectedPath_) {
        if (index >= static_cast<int>(node->children.size())) return nullptr;
        node = &node->children[static_cast<std::size_t>(index)];
    }
    return node;
}

void TemplateEditor::fillProperties() {
    filling_ = true;
    properties_->setRowCount(0);
    if (const XmlNode* node = selectedNode()) {
        auto addRow = [this](const QString& name, const QString& value) {
            const int row = properties_->rowCount();
            properties_->insertRow(row);
            auto* key = new QTableWidgetItem(name);
            // propertyEdited reads the attribute name from this cell, so the user must not change
            // it.
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
            properties_->setItem(row, 0, key);
            properties_->setItem(row, 1, new QTableWidgetItem(value));
        };
        for (const auto& [name, value] : node->attributes) addRow(name, value);
        // Text is offered for elements without children; a band or group shows just its
        // attributes.
        if (node->children.empty()) addRow(kContent, node->text);
    }
    filling_ = false;
}

void TemplateEditor::propertyEdited(int row, int column) {
    // Filling the table emits cellChanged too, and without the flag each inserted value would be
    // taken for a user's edit.
    if (filling_ || column != 1) return;
    setProperty(properties_->item(row, 0)->text(), properties_->item(row, 1)->text());
}

void TemplateEditor::setProperty(const QString& name, const QString& value) {
    XmlNode* node = selectedNode();
    if (!node) return;
    if (name == kContent) node->text = value;
    else node->setAttribute(name, value);
    // This reparses the text, so node is no longer valid afterwards.
    setText(writeXml(*root_));
}

bool TemplateEditor::save() {
    // A keystroke within the last 400 ms may not have been checked yet, so problem_ could describe
    // older text.
    refresh();
    if (!problem_.isEmpty()) {
        showStatus(QStringLiteral("La plantilla tiene errores y no se guardó. ") + problem_, true);
        return false;
    }
    const QString path = locator_.companyPath(name_);
    QString error;
    if (!writeFile(path, text(), error)) {
        showStatus(QStringLiteral("No se pudo guardar \"%1\": %2").arg(path, error), true);
        return false;
    }
    showStatus(QStringLiteral("Guardado en \"%1\".").arg(QDir::toNativeSeparators(path)), false);
    emit saved(path);
    return true;
}

bool TemplateEditor::restoreShipped() {
    const QString shipped = locator_.shippedPath(name_);
    QFile file(shipped);
    if (shipped.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        showStatus(QStringLiteral("No existe la plantilla original de \"%1\".").arg(name_), true);
        return false;
    }
    // The text is replaced before saving, so the editor shows the shipped version even if the save
    // then fails. It passes the same template check as typed text.
    setText(QString::fromUtf8(file.readAll()));
    return save();
}

}  // namespace morva::report
