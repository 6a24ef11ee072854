#pragma once

#include <QList>
#include <QString>

namespace morva::core {
class AppContext;
}

namespace morva::config {

// A row of Tbl_app_empresas.
struct CompanyRow {
    int Id = 0;
    QString Empresa;
    QString BaseDeDatos;
    bool Sincronizar = false;
    bool ConfiguracionSeparada = false;
};

// What "Crear Empresa" takes from the window.
struct NewCompany {
    QString Empresa;
    bool copiarOperacion = false;  // "Copiar Datos de Operación(Ventas, Compras, etc)"
    bool copiarCatalogos = false;  // "Copiar Catálogos(Productos, Clientes, Familias, etc)"
};

// The companies of the main database (on the context's `cnn`) and their
// embedded database files in the company files folder.
class CompanySetup {
public:
    explicit CompanySetup(core::AppContext& ctx) : ctx_(ctx) {}

    QList<CompanyRow> companies();

    // Makes the company's database (a copy of the main one, emptied as the
    // boxes say) and then its row. A refused name, an existing company or
    // file, or a failure shows its message; a failure leaves neither file nor
    // row. True when the company was made.
    bool create(const NewCompany& company);
    // Deletes the company's file and then its row, after the user confirms.
    // True when the row went.
    bool remove(const CompanyRow& company);
    // Saves one of the two switches ("Sincronizar", "ConfiguracionSeparada").
    void setSwitch(int id, const QString& column, bool on);

private:
    // Copies the main database into `target`, a new embedded file.
    void copyMainDatabase(const QString& target);
    // Empties what the boxes leave out.
    void empty(const QString& target, const NewCompany& company);
    bool exists(const QString& empresa, const QString& baseDeDatos, const QString& path);

    core::AppContext& ctx_;
};

}  // namespace morva::config
