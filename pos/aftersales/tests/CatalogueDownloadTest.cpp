/*
 * Downloads the carriers and products of top-ups from two fake platforms and compares the stored
 * tables with what they sent. A test scripts the answers first, then runs the download, then reads
 * tables and recorded requests back as plain text. Rows in the answers are added or updated and
 * the others are dropped, but a failed download must leave the old catalogue as it was. The
 * platform number is part of a row's identity, since both may use the same ids.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "pos/aftersales/AfterSalesModule.h"
#include "pos/aftersales/tests/TopUpFixture.h"
#include "pos/aftersales/topups/CatalogueDownload.h"
#include "schema/Database.h"

namespace morva::aftersales::test {
namespace {

const QString kFailed = QStringLiteral(
    "Problemas al cargar los proveedores y productos de recargas y servicios!, por favor checa la conexión de red.");

// The product list travels as text inside another XML document, so its markup has to be escaped.
// Going character by character keeps the ampersands it writes from being escaped again.
std::string escaped(const std::string& xml) {
    std::string out;
    for (char c : xml) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

// The amount is text so that a test can also send an empty one.
struct Item {
    int id;
    int carrier;
    std::string amount;
};

class CatalogueDownloadTest : public TopUpTest {
protected:
    // Carriers go into the answer as real elements, without the escaping that products need.
    void carriers(FakeTopUpProvider& provider, const std::string& items) {
        provider.answer("GetAvailableCarriers", {{provider.result("GetAvailableCarriers", items)}});
    }
    // One products answer per carrier, in the order they are asked for.
    void products(FakeTopUpProvider& provider, const std::vector<std::vector<Item>>& perCarrier) {
        std::vector<morva::test::Reply> replies;
        for (const auto& items : perCarrier) {
            std::string doc = "<ArrayOfProduct>";
            for (const Item& i : items)
                doc += "<Product><ProductId>" + std::to_string(i.id) + "</ProductId><ProductName>Producto " +
                       std::to_string(i.id) + "</ProductName><LenghtRef1>10</LenghtRef1><Amount>" + i.amount +
                       "</Amount><CarrierId>" + std::to_string(i.carrier) + "</CarrierId></Product>";
            replies.push_back({provider.result("GetProductsByCarrier", escaped(doc + "</ArrayOfProduct>"))});
        }
        provider.answer("GetProductsByCarrier", replies);
    }
    void download() { topups::CargarProductosyProveedores(*ctx, 2, nullptr); }
    // Each row becomes one text with bars between the cells, such as 51|5|1|50|1. A null cell
    // comes out empty, so it looks the same as an empty text.
    QStringList rows(const QString& sql) {
        QSqlQuery q = ctx->cnn().exec(sql);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
            out << cells.join('|');
        }
        return out;
    }
    QStringList productRows() {
        return rows("SELECT Id, CarrierId, Service, Monto, Actualizado FROM Tbl_Rec_Productos ORDER BY Service, Id");
    }
};

// Listed 7 before 5 while the products are asked for 5 first, so the scripted product answers
// follow ascending carrier ids and not this order.
const std::string kTwoCarriers =
    "<Carrier><CarrierId>7</CarrierId><CarrierName>Telcel</CarrierName></Carrier>"
    "<Carrier><CarrierId>5</CarrierId><CarrierName>CFE</CarrierName></Carrier>";

TEST_P(CatalogueDownloadTest, RefreshKeepsRowsSeenAndDropsTheRest) {
    // Without a WSDL the second platform is left out, and the rows below all belong to service 1.
    ctx->conf().Rec_WSDLServ2.clear();
    carriers(*first, kTwoCarriers);
    products(*first, {{{51, 5, "50"}, {52, 5, "100"}}, {{71, 7, "20"}, {72, 7, "30"}, {73, 7, "50"}}});
    // The start-up step registered by the module runs the same download.
    core::ModuleRegistry registry;
    registerAfterSalesModule(registry);
    // ASSERT stops the test here if the step is missing, before at(0) would reach outside the
    // list.
    ASSERT_EQ(registry.startupSteps().size(), 1);
    registry.startupSteps().at(0).run(*ctx);

    EXPECT_EQ(rows("SELECT Id, Nombre, Service, Actualizado FROM Tbl_Rec_Carriers ORDER BY Id"),
              (QStringList{"5|CFE|1|1", "7|Telcel|1|1"}));
    EXPECT_EQ(productRows(), (QStringList{"51|5|1|50|1", "52|5|1|100|1", "71|7|1|20|1", "72|7|1|30|1", "73|7|1|50|1"}));
    const auto asked = first->calls("GetProductsByCarrier");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(fieldsOf(asked[0].body, "GetProductsByCarrier").back(), "CarrierId=5");
    EXPECT_EQ(fieldsOf(asked[0].body, "credentials"),
              (std::vector<std::string>{"ClientId=10", "StoreId=20", "PosId=30", "ClerkCode=9999"}));
    // The key of the stored row, taken before the second download. The same key afterwards shows
    // that the row was updated in place and not deleted and added again.
    const QString kept = rows("SELECT IdUnico FROM Tbl_Rec_Productos WHERE Id = 72").join("");

    // Against the first download 71 goes from 20 to 25, 72 stays the same and 73 is no longer
    // sent, so it must disappear.
    products(*first, {{{51, 5, "50"}, {52, 5, "100"}}, {{71, 7, "25"}, {72, 7, "30"}}});
    download();
    EXPECT_EQ(productRows(), (QStringList{"51|5|1|50|1", "52|5|1|100|1", "71|7|1|25|1", "72|7|1|30|1"}));
    EXPECT_EQ(rows("SELECT IdUnico FROM Tbl_Rec_Productos WHERE Id = 72").join(""), kept);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

// The second platform has no WSDL and loses both its carrier and its product. The first has no
// client id: its carriers are still listed, but its products are not asked for and the old one
// goes.
TEST_P(CatalogueDownloadTest, PlatformsWithoutWsdlOrClientLoseWhatTheyCannotList) {
    carrier(9, 2, "Viejo");
    product(90, 9, 2, "Viejo 10", 10, 10);
    carrier(7, 1, "Telcel");
    product(71, 7, 1, "Telcel 20", 20, 10);
    ctx->conf().Rec_WSDLServ2.clear();
    ctx->conf().Rec_ClienteIdServ1.clear();
    carriers(*first, kTwoCarriers);
    download();

    EXPECT_EQ(rows("SELECT Id, Service FROM Tbl_Rec_Carriers ORDER BY Id"), (QStringList{"5|1", "7|1"}));
    EXPECT_TRUE(productRows().isEmpty());
    EXPECT_TRUE(first->calls("GetProductsByCarrier").empty());
    // Without a WSDL the second platform gets no request at all.
    EXPECT_TRUE(second->service.seen().empty());
}

// Carrier 7 and product 71 exist on both platforms with different names and amounts; matching by
// Id alone would let one overwrite the other.
TEST_P(CatalogueDownloadTest, SameCarrierOnBothPlatformsGivesTwoRows) {
    carriers(*first, "<Carrier><CarrierId>7</CarrierId><CarrierName>Telcel</CarrierName></Carrier>");
    carriers(*second, "<Carrier><CarrierId>7</CarrierId><CarrierName>Telcel CV</CarrierName></Carrier>");
    products(*first, {{{71, 7, "20"}}});
    products(*second, {{{71, 7, "25"}}});
    download();

    EXPECT_EQ(rows("SELECT Id, Nombre, Service FROM Tbl_Rec_Carriers ORDER BY Service"),
              (QStringList{"7|Telcel|1", "7|Telcel CV|2"}));
    EXPECT_EQ(productRows(), (QStringList{"71|7|1|20|1", "71|7|2|25|1"}));
    // Each platform is asked with its own client id, 11 here and 10 on the first.
    EXPECT_EQ(fieldsOf(second->calls("GetProductsByCarrier").at(0).body, "credentials").at(0), "ClientId=11");
}

TEST_P(CatalogueDownloadTest, FailedDownloadKeepsTheOldCatalogueRetriesOnceAndTells) {
    carrier(7, 1, "Telcel");
    product(71, 7, 1, "Telcel 20", 20, 10);
    ctx->conf().Rec_WSDLServ2.clear();
    carriers(*first, kTwoCarriers);
    // The empty amount makes the download fail after the carriers have already arrived, so it also
    // shows that no part of a failed download is kept.
    products(*first, {{{51, 5, ""}}});
    download();

    EXPECT_EQ(messages.texts, QStringList{kFailed});
    // Two calls are the first try and one retry, yet the user is told once.
    EXPECT_EQ(first->calls("GetAvailableCarriers").size(), 2u);
    EXPECT_EQ(rows("SELECT Id, Nombre, Actualizado FROM Tbl_Rec_Carriers"), QStringList{"7|Telcel|1"});
    EXPECT_EQ(productRows(), QStringList{"71|7|1|20|1"});
}

// With top-ups off nothing is requested and the stored carrier stays, unlike a platform without a
// WSDL, whose rows are removed.
TEST_P(CatalogueDownloadTest, NothingHappensWithTopUpsOff) {
    carrier(7, 1, "Telcel");
    ctx->conf().ConfRecargas = "0";
    download();
    EXPECT_TRUE(first->service.seen().empty());
    EXPECT_EQ(first->service.reads(FakeTopUpProvider::kPath), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Tbl_Rec_Carriers"), 1);
}

MORVA_ON_BOTH_ENGINES(CatalogueDownloadTest);

}  // namespace
}  // namespace morva::aftersales::test
