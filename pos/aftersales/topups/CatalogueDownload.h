#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "pos/aftersales/topups/ServiceSoap.h"

class QWidget;

namespace morva::db {
class Database;
}
namespace morva::core {
class AppContext;
}

namespace morva::aftersales::topups {

// The status of a running download: a text, and a line of progress dots that
// is emptied once it passes 50. Told from the worker thread.
class DownloadProgress {
public:
    virtual ~DownloadProgress() = default;
    virtual void status(const QString& text) = 0;
    virtual void dot() = 0;
};

// The dots line as the status windows show it.
class ProgressDots {
public:
    void add() {
        if (dots_.size() > 50) dots_.clear();
        dots_ += QLatin1Char('.');
    }
    const QString& line() const { return dots_; }

private:
    QString dots_;
};

struct CarrierRow {
    int Id = 0;
    int Service = 0;
    std::string Nombre;
};

struct ProductRow {
    int Id = 0, Service = 0;
    std::string Nombre, Referencia1, Referencia2, Referencia3;
    int TamRef1 = 0, TamRef2 = 0, TamRef3 = 0, OrderDePrioridad = 0;
    double CargosExtrasClientes = 0, Monto = 0, Comision = 0;
    int Categoria = 0;
    std::string Legal;
    int CarrierId = 0;
    std::string CarrierNombre, Info1, Info2, Info3;
};

// What the provider lists: carriers of both platforms and their products.
struct Catalogue {
    std::vector<CarrierRow> carriers;
    std::vector<ProductRow> products;
};

// A platform as the download sees it: not configured (no WSDL), or its
// service with the account it asks products for (none: client empty).
struct PlatformSource {
    std::optional<Platform> service;
    std::optional<Credentials> account;
};

// The products of a products document; throws on a mapped numeric element
// that does not read (an empty one included) or a document that does not parse.
std::vector<ProductRow> readProducts(const std::string& document, int service);

// Asks both platforms (no database); throws what a failed call throws.
Catalogue fetchCatalogue(const PlatformSource& first, const PlatformSource& second, bool atStart,
                         DownloadProgress& progress);

// Replaces the stored catalogue by `catalogue` in one transaction: rows seen
// kept (their IdUnico too), rows no longer listed deleted.
void storeCatalogue(db::Database& db, const Catalogue& catalogue);

// CargarProductosyProveedores: nothing unless top-ups are on. A failed run
// leaves the catalogue as it was and is tried once more; then the message.
// `Ventana` 1 (program start) bounds the whole of it, retry included, to 30 s.
void CargarProductosyProveedores(core::AppContext& ctx, int Ventana, QWidget* parent);

inline constexpr std::chrono::seconds kStartupBound{30};

}  // namespace morva::aftersales::topups
