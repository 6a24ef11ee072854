#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace morva::db {
class Database;
}

namespace morva::aftersales::topups {

struct ListItem {
    int IdUnico = 0;
    QString Nombre;
};

// A product of the local catalogue as the capture shows it.
struct TopUpProduct {
    int IdUnico = 0;
    int Id = 0;
    int Service = 0;
    QString Nombre;
    std::array<QString, 3> Referencia;
    std::array<int, 3> TamRef{};
    double Monto = 0;
    double CargosExtrasClientes = 0;
    QString Info1;
};

// What "Guardar" leads to.
struct SaveStep {
    enum class Kind { Refused, Confirm, Saved } kind = Kind::Refused;
    QString message;       // the refusal
    int focus = 0;         // refused: 0-2 a reference box, 3 the amount
    bool restart = false;  // refused: both entries of reference 1 dropped
    int movimiento = 0;
    QStringList line;  // saved: the sales grid's cells
};

// The top-up screen's rules, without widgets: browsing the local catalogue
// and the save with its double entry of reference 1.
class TopUpSale {
public:
    explicit TopUpSale(db::Database& db) : db_(db) {}

    // Every carrier of both platforms ordered by Id.
    QList<ListItem> carriers();
    // The products of a carrier (by its IdUnico), ordered by OrderDePrioridad;
    // TmpCarrier and TmpService take the carrier's.
    QList<ListItem> productsOf(int carrierIdUnico);
    TopUpProduct product(int IdUnico);

    // One press of "Guardar": `refs` the three boxes, `monto` and `cargo` the
    // amount and extra-charge boxes.
    SaveStep save(const TopUpProduct& product, const std::array<QString, 3>& refs, const QString& monto,
                  const QString& cargo, int ConfUsuario, double ConfIVA);
    // Back to the first entry of reference 1.
    void clearEntries();

    int TmpCarrier = 0;
    int TmpService = 0;
    int ContadorCapturas = 0;
    QString TmpStrRef1, TmpStrRef2;

private:
    db::Database& db_;
};

// The sales grid's text of a top-up line: name, two blanks, six asterisks and
// the last three characters of reference 1.
QString lineText(const QString& nombre, const QString& referencia1);

}  // namespace morva::aftersales::topups
