#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace morva::db {
class Database;
}

namespace morva::sales {

class PermissionCheck;

// The warehouse that an activation of the sales screen chooses.
struct WarehouseChoice {
    bool ticked = false;   // "Almacén"
    int almacen = -1;      // CmbAlmacen key, -1 = none
    bool enabled = false;  // the warehouse box may be used
};

// Activation step for the warehouse: with module 166 and not 187 the first
// warehouse (by name) whose module the user holds; none held means no
// warehouse may be chosen. The user's grants are never changed here.
// Nothing when 166 and 187 are both held (the choice stays as it is).
std::optional<WarehouseChoice> activationWarehouse(db::Database& db, PermissionCheck& permissions);

// Ticking (or unticking) "Almacén" under module 166: the refusal when the
// user may sell from no warehouse (or not from the main store), else empty.
QString warehouseSwitchRefusal(PermissionCheck& permissions, bool ticked);

// Activation step for the price level: the first level the user's modules
// grant (for the warehouse at `position`, 0 = none ticked); nothing when
// none is granted. Levels are 0..4.
std::optional<int> grantedPriceLevel(PermissionCheck& permissions, int position);

// Product buttons per row of the pad: the box width over the button width,
// rounded half to even, one less when they would not fit; 0 when not
// even one fits.
int padColumns(int boxWidth, int buttonWidth);

// One record of a lines file: code and quantity, both trimmed and not empty.
struct FileLine {
    QString code;
    QString quantity;
};
// The records of a lines file (TAB-separated; CR LF, LF or CR end a line);
// lines without code or quantity are skipped. Windows-1252 unless the file
// starts with a UTF-8 or UTF-16 byte-order mark.
QList<FileLine> parseLinesFile(const QByteArray& content);

// The running-sum calculator of the payment panel.
class Calculator {
public:
    double Total = 0;
    QStringList history;  // "+100", "=$100.00", "-20", ...

    void clear();
    // Starts from the panel box's text (empty: from 0).
    void start(const QString& boxText);
    // "+" or "-" with the operand; an empty operand does nothing.
    void add(const QString& operand);
    void subtract(const QString& operand);
    // What "Aceptar" writes into the panel's box.
    QString result() const;

private:
    void apply(QChar sign, const QString& operand, double value);
};

// A size setting, or its default when it is not set (0 or less).
inline int orDefault(int value, int fallback) { return value > 0 ? value : fallback; }

}  // namespace morva::sales
