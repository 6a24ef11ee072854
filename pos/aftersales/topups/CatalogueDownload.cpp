/*
 * Downloads the carriers and products of two top-up platforms and replaces the stored catalogue
 * with them. CargarProductosyProveedores controls the run: it copies the settings into two
 * sources, fetches on a worker thread behind a wait window, and stores the result after the worker
 * has finished. The fetch touches no database, and storing begins once the whole catalogue is in
 * memory, so a failed call leaves the old rows alone. Platform numbers 1 and 2 are the `Service`
 * of each row and, less one, the index into the sources.
 */
#include "pos/aftersales/topups/CatalogueDownload.h"

#include <libxml/tree.h>

#include <algorithm>
#include <map>

#include "common/Decimal.h"
#include "common/XmlDocument.h"
#include "pos/aftersales/topups/TopUpAccount.h"
#include "pos/aftersales/topups/TopUpTexts.h"
#include "pos/aftersales/topups/UpdateOrInsert.h"
#include "pos/core/AppContext.h"
#include "pos/core/BackgroundWork.h"
#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "schema/Database.h"
#include "schema/KeyLock.h"

namespace morva::aftersales::topups {
namespace {

QString tr(const char* message) { return QString::fromUtf8(message); }

// Holds one product's child elements by name, so their order in the document does not matter. If a
// name occurs twice the later one wins. A missing element leaves the target as it was, that is, at
// the row's default.
class ProductReader {
public:
    explicit ProductReader(const xmlNode* product) {
        for (const xmlNode* n = product->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE) continue;
            // libxml2 allocates this string for the caller, so it is copied into the map and then
            // freed.
            xmlChar* value = xmlNodeGetContent(n);
            values_[xml::text(n->name)] = xml::text(value);
            xmlFree(value);
        }
    }
    void text(const char* name, std::string& target) const {
        if (auto found = values_.find(name); found != values_.end()) target = found->second;
    }
    void number(const char* name, double& target) const {
        auto found = values_.find(name);
        if (found == values_.end()) return;
        // An element that is present but unreadable stops the whole download, unlike a missing
        // one; the text names the element at fault.
        if (!parseNumber(found->second, target)) throw ServiceError(std::string("valor no numérico en ") + name);
    }
    void whole(const char* name, int& target) const {
        auto found = values_.find(name);
        if (found == values_.end()) return;
        target = accountNumber(found->second);
    }

private:
    std::map<std::string, std::string> values_;
};

// Runs the download on a worker thread behind the wait window; `deadline`
// bounds every call to the provider.
Catalogue fetchInBackground(core::AppContext& ctx, int Ventana, QWidget* parent,
                            const std::optional<std::chrono::steady_clock::time_point>& deadline) {
    // Settings are read here, before the worker starts, so the worker gets plain copies.
    PlatformSource sources[2];
    for (int platform : {1, 2}) {
        PlatformSource& source = sources[platform - 1];
        Platform p = platformFor(ctx, platform);
        // Without a WSDL the source keeps no service, and fetchCatalogue passes over the platform.
        if (p.wsdl.empty()) continue;
        p.deadline = deadline;
        source.service = p;
        const Account account = storedAccount(ctx.conf(), platform);
        // With a blank client the platform still lists its carriers, but no products are asked
        // for.
        if (!account.client.trimmed().isEmpty()) source.account = credentialsOf(account);
    }
    const bool atStart = Ventana == 1;
    Catalogue catalogue;
    // The work writes to locals through references, so this relies on runInBackground returning
    // after the work has ended.
    core::runInBackground(tr(atStart ? texts::kCarriersAtStart : texts::kCarriers), parent,
                          [&](const core::ShowStatus& show) {
                              // The window takes one string, so the last text is kept and sent
                              // again with each dot. A new text keeps the dots already there.
                              struct Shown : DownloadProgress {
                                  const core::ShowStatus& show;
                                  QString text;
                                  ProgressDots dots;
                                  explicit Shown(const core::ShowStatus& s) : show(s) {}
                                  void status(const QString& t) override {
                                      text = t;
                                      show(text + QLatin1Char('\n') + dots.line());
                                  }
                                  // The line grows to 51 dots; the 52nd empties it and starts
                                  // again at one.
                                  void dot() override {
                                      dots.add();
                                      show(text + QLatin1Char('\n') + dots.line());
                                  }
                              } progress(show);
                              catalogue = fetchCatalogue(sources[0], sources[1], atStart, progress);
                          });
    return catalogue;
}

}  // namespace

// Each element directly under the root is one product; a document without a root gives an empty
// list.
std::vector<ProductRow> readProducts(const std::string& document, int service) {
    const xml::Document doc = xml::Document::parse(document);
    std::vector<ProductRow> products;
    for (const xmlNode* n = doc.root() ? doc.root()->children : nullptr; n; n = n->next) {
        // Skips the white space and comments between the products.
        if (n->type != XML_ELEMENT_NODE) continue;
        const ProductReader r(n);
        ProductRow p;
        p.Service = service;
        r.whole("ProductId", p.Id);
        r.text("ProductName", p.Nombre);
        r.text("Reference1", p.Referencia1);
        r.text("Reference2", p.Referencia2);
        r.text("Reference3", p.Referencia3);
        // The names must match the document's elements letter for letter. One that is not found
        // leaves 0 and raises no error, so a changed spelling here would go unnoticed.
        r.whole("LenghtRef1", p.TamRef1);
        r.whole("LenghtRef2", p.TamRef2);
        r.whole("LenghtRef3", p.TamRef3);
        r.whole("OrderPriority", p.OrderDePrioridad);
        r.number("ExtraChargeEndClient", p.CargosExtrasClientes);
        r.number("Amount", p.Monto);
        r.number("FixedClientCommission", p.Comision);
        r.whole("CategoryId", p.Categoria);
        r.text("LegalInformation", p.Legal);
        r.whole("CarrierId", p.CarrierId);
        r.text("CarrierName", p.CarrierNombre);
        r.text("Info1", p.Info1);
        r.text("Info2", p.Info2);
        r.text("Info3", p.Info3);
        products.push_back(std::move(p));
    }
    return products;
}

// Works in two passes, since the products are asked for carrier by carrier. `atStart` chooses
// between the texts and changes nothing else.
Catalogue fetchCatalogue(const PlatformSource& first, const PlatformSource& second, bool atStart,
                         DownloadProgress& progress) {
    progress.status(tr(atStart ? texts::kCarriersAtStart : texts::kCarriers));
    Catalogue catalogue;
    const PlatformSource* sources[] = {&first, &second};
    for (int service : {1, 2}) {
        const PlatformSource& source = *sources[service - 1];
        if (!source.service) continue;
        for (const Carrier& carrier : ServiceSoap(*source.service).GetAvailableCarriers()) {
            // A carrier is known by its id together with its platform: id 7 on both platforms
            // gives two rows, while id 7 listed twice by one platform gives one row with the later
            // name.
            auto same = std::find_if(catalogue.carriers.begin(), catalogue.carriers.end(), [&](const CarrierRow& row) {
                return row.Id == carrier.CarrierId && row.Service == service;
            });
            if (same == catalogue.carriers.end())
                catalogue.carriers.push_back({carrier.CarrierId, service, carrier.CarrierName});
            else same->Nombre = carrier.CarrierName;
            progress.dot();
        }
    }

    progress.status(tr(atStart ? texts::kProductsAtStart : texts::kProducts));
    std::vector<CarrierRow> byId = catalogue.carriers;
    // Sorts a copy, so the carriers keep the order they were listed in. Being stable, it leaves
    // platform 1 before 2 on equal ids: 7/1, 3/1, 7/2 are asked as 3/1, 7/1, 7/2.
    std::stable_sort(byId.begin(), byId.end(), [](const CarrierRow& a, const CarrierRow& b) { return a.Id < b.Id; });
    for (const CarrierRow& carrier : byId) {
        const PlatformSource& source = *sources[carrier.Service - 1];
        if (source.account) {
            // The service is present here, because this carrier was listed by it.
            const std::string document = ServiceSoap(*source.service).GetProductsByCarrier(*source.account, carrier.Id);
            for (ProductRow& product : readProducts(document, carrier.Service))
                catalogue.products.push_back(std::move(product));
        }
        // Counts carriers without an account too, so the dots advance once for each carrier.
        progress.dot();
    }
    return catalogue;
}

// Marks every stored row as not seen, sets the mark on the rows it writes and deletes those still
// unmarked. The order matters: clearing the marks later would delete fresh rows. An empty
// catalogue empties both tables. Should a step throw, the transaction takes back the marks along
// with the rest.
void storeCatalogue(db::Database& db, const Catalogue& catalogue) {
    db.transaction([&] {
        // Two stations storing the catalogue at once take turns: each row is written once.
        db::lockKey(db, QStringLiteral("Tbl_Rec_Productos"));
        db.exec(QStringLiteral("UPDATE Tbl_Rec_Carriers SET Actualizado = 0"));
        db.exec(QStringLiteral("UPDATE Tbl_Rec_Productos SET Actualizado = 0"));
        for (const CarrierRow& c : catalogue.carriers)
            updateOrInsert(db, QStringLiteral("Tbl_Rec_Carriers"), {QStringLiteral("Id"), QStringLiteral("Service")},
                           {{"Id", c.Id}, {"Service", c.Service}, {"Nombre", text(c.Nombre)}, {"Actualizado", 1}});
        db.exec(QStringLiteral("DELETE FROM Tbl_Rec_Carriers WHERE Actualizado = 0"));
        // The carrier is part of the key, so a product id listed under two carriers is kept as two
        // rows.
        for (const ProductRow& p : catalogue.products)
            updateOrInsert(db, QStringLiteral("Tbl_Rec_Productos"),
                           {QStringLiteral("Id"), QStringLiteral("CarrierId"), QStringLiteral("Service")},
                           {{"Id", p.Id},
                            {"Nombre", text(p.Nombre)},
                            {"Referencia1", text(p.Referencia1)},
                            {"Referencia2", text(p.Referencia2)},
                            {"Referencia3", text(p.Referencia3)},
                            {"TamRef1", p.TamRef1},
                            {"TamRef2", p.TamRef2},
                            {"TamRef3", p.TamRef3},
                            {"OrderDePrioridad", p.OrderDePrioridad},
                            {"CargosExtrasClientes", p.CargosExtrasClientes},
                            {"Monto", p.Monto},
                            {"Comision", p.Comision},
                            {"Categoria", p.Categoria},
                            {"Legal", text(p.Legal)},
                            {"CarrierId", p.CarrierId},
                            {"CarrierNombre", text(p.CarrierNombre)},
                            {"Actualizado", 1},
                            {"Service", p.Service},
                            {"Info1", text(p.Info1)},
                            {"Info2", text(p.Info2)},
                            {"Info3", text(p.Info3)}});
        db.exec(QStringLiteral("DELETE FROM Tbl_Rec_Productos WHERE Actualizado = 0"));
    });
}

void CargarProductosyProveedores(core::AppContext& ctx, int Ventana, QWidget* parent) {
    if (!core::isOne(ctx.conf().ConfRecargas)) return;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Fixed before the loop, so both attempts share it: if the first takes 25 of the 30 seconds,
    // the second has 5. Other callers get no limit.
    if (Ventana == 1) deadline = std::chrono::steady_clock::now() + kStartupBound;
    QString failure;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // The fetch is an argument and so is complete before storing begins. A failure while
            // storing also leads to the second attempt.
            storeCatalogue(ctx.cnn(), fetchInBackground(ctx, Ventana, parent, deadline));
            return;
        } catch (const std::exception& error) {
            // the stored catalogue stays as it was; one more try
            failure = QString::fromUtf8(error.what());
        }
    }
    // Reached after two failures; the detail is that of the second, which overwrote the first.
    ctx.messages().showWithDetail(tr(texts::kCatalogueFailed), failure, core::MessageKind::Warning);
}

}  // namespace morva::aftersales::topups
