#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::core {
struct Settings;
}

namespace morva::sales {

// Where the parts of a scale label are: 1-based positions, lengths in characters.
struct LabelLayout {
    int length = 0;              // total length of a label
    int prefixLength = 0;        // identification prefix
    QString prefix;              // its text
    bool numericPrefix = false;  // compare the prefix as a whole number
    int codePosition = 0;
    int codeLength = 0;
    int weightPosition = 0;
    int weightWholeDigits = 0;
    int weightLength = 0;  // whole plus decimal digits
};

// What a label says: the product code and the quantity text ("01.234").
struct DecodedLabel {
    QString code;
    QString quantity;
};

// Decodes `text` when it fits the layout, else nothing.
std::optional<DecodedLabel> decodeLabel(const LabelLayout& layout, const QString& text);

// The single layout of the PLU settings (its prefix is compared as a number).
LabelLayout pluLayout(const core::Settings& settings);

// The layouts of tbl_app_EAN13, in table order.
QList<LabelLayout> ean13Layouts(db::Database& db);

}  // namespace morva::sales
