/*
 * Tests the exchange of products, kits and daily sales as tagged text files over FTP, from the
 * window's actions down to the escaping of single values. A local FTP peer plays the server:
 * exports and sales are read back from its folders, and updates start from files placed there.
 * Results are judged by database rows, by the messages the fixture collects and by the files left
 * behind. Several cases put a fault in the way, such as a wrong password or a bad number, to see
 * what stays unchanged.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "common/CurlHandle.h"
#include "common/LazyLibrary.h"
#include "common/SecretBox.h"
#include "pos/config/exchange/CatalogueExchange.h"
#include "pos/config/exchange/ExchangeFile.h"
#include "pos/config/exchange/ExchangeTexts.h"
#include "pos/config/tests/ConfigFixture.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/FtpPeer.h"
#include "tests/support/HiddenLibrary.h"

namespace morva::config::test {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces earlier content, which lets one test write the same file twice. A failed ASSERT leaves
// this helper but not the calling test.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray record(const QList<std::pair<const char*, QByteArray>>& fields) {
    QByteArray text = "\t<registro>\r\n";
    for (const auto& [name, value] : fields) text += QByteArray("\t<") + name + ">" + value + "</" + name + ">\r\n";
    return text + "\r\n\t</registro>\r\n\r\n";
}

// An ampersand is escaped just where reading it back would change the text, as in a value that
// already looks like an entity; a lone one, or a numeric entity without its semicolon, stays as it
// is. Line breaks become entities because a field takes one line.
TEST(ExchangeEscapes, OnlyWhatBreaksALineOrATagChanges) {
    const struct {
        QString value, written;
    } cases[] = {
        {"Tornillo 1/4\" & tuerca", "Tornillo 1/4\" & tuerca"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"renglón\r\nsiguiente", "renglón&#13;&#10;siguiente"},
        {"ya escrito &lt; y &amp;", "ya escrito &amp;lt; y &amp;amp;"},
        {"&#10 sin punto y coma", "&#10 sin punto y coma"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeExchange(c.value), c.written);
        EXPECT_EQ(unescapeExchange(escapeExchange(c.value)), c.value);
    }
}

class CatalogueExchangeTest : public ConfigFixture {
protected:
    void SetUpWithDatabase() override {
        ConfigFixture::SetUpWithDatabase();
        peer = std::make_unique<morva::test::FtpPeer>("sucursal", "secreta");
        peer->makeFolder("catalogo");
        // The peer must exist by now, since its port goes into the host. These values go straight
        // to the live settings, not to settings rows.
        ctx->conf().FtpHost = QStringLiteral("127.0.0.1:%1").arg(peer->port());
        ctx->conf().FtpUsuario = "sucursal";
        ctx->conf().FtpPassword = "secreta";
        ctx->conf().FtpSinCifrar = "1";  // the peer offers no TLS
        db::Database& db = ctx->cnn();
        db.insert("tbl_app_familias", {{"Id", 3}, {"Nombre", "Abarrotes"}, {"Porcentaje", 15}});
        db.insert("tbl_app_proveedores", {{"Id", 4}, {"Nombre", "La Piña"}});
    }
    // Family 3 and supplier 4 come from the set-up. The merge test relies on the limits 2 and 9 to
    // tell local values from those in the file.
    void addProduct(int id, const QString& nombre, double existencia) {
        ctx->cnn().insert("tbl_app_productos", {{"Id", id},
                                                {"Nombre", nombre},
                                                {"Familia", 3},
                                                {"Proveedor", 4},
                                                {"Precio1", 12.5},
                                                {"Existencia", existencia},
                                                {"Minimo", 2},
                                                {"Maximo", 9}});
    }
    QString local(const char* name) const { return QDir(ctx->folder().path()).filePath(name); }
    QVariant value(const QString& sql) { return ctx->cnn().scalar(sql); }
    QList<QVariantList> kits() {
        QList<QVariantList> rows;
        QSqlQuery q = ctx->cnn().exec(
            "select Producto, Componente, Cantidad from tbl_app_componentes order by Producto, Componente");
        while (q.next()) rows << QVariantList{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble()};
        return rows;
    }

    std::unique_ptr<morva::test::FtpPeer> peer;
};

TEST_P(CatalogueExchangeTest, ExportWritesTheRecordFormatToTheCatalogueFolder) {
    addProduct(7, "Piña <grande>", 5);
    ctx->cnn().insert("tbl_app_componentes", {{"Producto", 7}, {"Componente", 8}, {"Cantidad", 1.5}});
    main->action("AcExportarProds")->trigger();
    EXPECT_EQ(messages.texts, QStringList{texts::kCatalogoExitoso});

    const QByteArray products = readAll(peer->file("catalogo/productos.morvaxml"));
    EXPECT_TRUE(products.startsWith("\t<registro>\r\n\t<Id>7</Id>\r\n")) << products.left(40).toStdString();
    // The file holds one byte per letter, and F1 is ñ in Latin-1. The literal is cut after the
    // escape because the next letter, a, is a hex digit and would be read as part of it.
    EXPECT_TRUE(
        products.contains("\t<Nombre>Pi\xf1"
                          "a &lt;grande&gt;</Nombre>\r\n"));
    EXPECT_TRUE(products.contains("\t<Precio1>12.5</Precio1>\r\n"));
    EXPECT_TRUE(products.contains("\t<Fraccional>False</Fraccional>\r\n"));
    EXPECT_TRUE(
        products.contains("\t<NomFamilia>Abarrotes</NomFamilia>\r\n\t<NomProveedor>La Pi\xf1"
                          "a</NomProveedor>"));
    EXPECT_TRUE(products.contains("\t<PorFamilia>15</PorFamilia>\r\n"));
    EXPECT_TRUE(products.endsWith("\r\n\t</registro>\r\n\r\n"));
    EXPECT_FALSE(products.contains("<Descripcion>"));
    // The database gave the kit its Id at insertion, so the expected text reads it back.
    EXPECT_EQ(readAll(peer->file("catalogo/productoscomp.morvaxml")),
              record({{"Id", value("select Id from tbl_app_componentes").toByteArray()},
                      {"Producto", "7"},
                      {"Componente", "8"},
                      {"Cantidad", "1.5"}}));
}

TEST_P(CatalogueExchangeTest, WithoutTlsThePasswordGoesOnlyByChoice) {
    addProduct(7, "Arroz", 5);
    // With the setting at 0 and a peer without TLS, the export must stop before anything is
    // uploaded; the first message gives the cause, the second the outcome.
    ctx->conf().FtpSinCifrar = "0";
    main->action("AcExportarProds")->trigger();
    EXPECT_EQ(messages.texts, QStringList({texts::kFtpSinCifrar, texts::kNoConectoServidor}));
    EXPECT_FALSE(QFile::exists(peer->file("catalogo/productos.morvaxml")));
}

TEST_P(CatalogueExchangeTest, ExportWithTheServerDownStillWritesTheLocalFiles) {
    addProduct(7, "Arroz", 5);
    // The server answers but the login fails, and the local files must be there even so, which
    // means they cannot depend on a working connection.
    ctx->conf().FtpPassword = "otra";
    main->action("AcExportarProds")->trigger();
    EXPECT_EQ(messages.texts, QStringList{texts::kNoConectoServidor});
    EXPECT_TRUE(readAll(local("Productos.morvaxml")).startsWith("\t<registro>\r\n\t<Id>7</Id>\r\n"));
    EXPECT_TRUE(QFile::exists(local("ProductosComp.morvaxml")));
}

TEST_P(CatalogueExchangeTest, WithoutAServerNeitherTransferStarts) {
    addProduct(7, "Arroz", 5);
    // A host of blanks counts as no host. Both actions must stop before they write a file, add a
    // tracking row or change a product.
    ctx->conf().FtpHost = " ";
    for (const char* action : {"AcExportarProds", "AcActualizarProds"}) main->action(action)->trigger();
    EXPECT_EQ(messages.texts, QStringList(2, texts::kSinServidorFtp));
    EXPECT_FALSE(QFile::exists(local("Productos.morvaxml")));
    EXPECT_EQ(value("select count(*) from tbl_app_RastreoDeMovimientos").toInt(), 0);
    EXPECT_EQ(value("select Nombre from tbl_app_productos where Id = 7").toString(), "Arroz");
}

TEST_P(CatalogueExchangeTest, MergeMatchesNamesKeepsLocalStockAndReplacesKits) {
    addProduct(7, "Arroz", 5);
    ctx->cnn().insert("tbl_app_componentes", {{"Producto", 7}, {"Componente", 1}, {"Cantidad", 1}});
    writeAll(peer->file("catalogo/productos.morvaxml"), record({{"Id", "7"},
                                                                {"Nombre", "Arroz 1 kg"},
                                                                {"Precio1", "20.5"},
                                                                {"Existencia", "99"},
                                                                {"Minimo", "50"},
                                                                {"Maximo", "60"},
                                                                {"Fraccional", "True"},
                                                                {"NomFamilia", "Abarrotes"},
                                                                {"NomProveedor",
                                                                 "La Pi\xf1"
                                                                 "a"}}) +
                                                            record({{"Id", "8"},
                                                                    {"Nombre", "Jab\xf3n &lt;barra&gt;"},
                                                                    {"Costo", "3.25"},
                                                                    {"Existencia", "40"},
                                                                    {"Minimo", "1"}}));
    writeAll(peer->file("catalogo/productoscomp.morvaxml"),
             record({{"Id", "90"}, {"Producto", "8"}, {"Componente", "7"}, {"Cantidad", "2.5"}}) +
                 record({{"Id", "91"}, {"Producto", "8"}, {"Componente", "9"}, {"Cantidad", "1"}}));
    main->action("AcActualizarProds")->trigger();
    EXPECT_EQ(messages.texts, QStringList{texts::kProcesoTerminado});

    EXPECT_EQ(value("select Nombre from tbl_app_productos where Id = 7").toString(), "Arroz 1 kg");
    EXPECT_DOUBLE_EQ(value("select Precio1 from tbl_app_productos where Id = 7").toDouble(), 20.5);
    // Stock and limits belong to this database: the file brings 99, 50 and 60, yet 5, 2 and 9
    // stay, while name and price are taken over.
    EXPECT_DOUBLE_EQ(value("select Existencia from tbl_app_productos where Id = 7").toDouble(), 5);
    EXPECT_EQ(value("select Minimo from tbl_app_productos where Id = 7").toInt(), 2);
    EXPECT_EQ(value("select Maximo from tbl_app_productos where Id = 7").toInt(), 9);
    EXPECT_TRUE(value("select Fraccional from tbl_app_productos where Id = 7").toBool());
    // The names in the file lead to the existing ids 3 and 4; the supplier matches only if byte F1
    // is read as ñ.
    EXPECT_EQ(value("select Familia from tbl_app_productos where Id = 7").toInt(), 3);
    EXPECT_EQ(value("select Proveedor from tbl_app_productos where Id = 7").toInt(), 4);

    EXPECT_EQ(value("select Nombre from tbl_app_productos where Id = 8").toString(), "Jabón <barra>");
    // A new product starts without stock although the file says 40, but takes the file's minimum,
    // as there is no local one to keep.
    EXPECT_DOUBLE_EQ(value("select Existencia from tbl_app_productos where Id = 8").toDouble(), 0);
    EXPECT_EQ(value("select Minimo from tbl_app_productos where Id = 8").toInt(), 1);
    // Record 8 names neither family nor supplier, so the product goes to Familia1, with a
    // percentage of 10, and to Proveedor1.
    EXPECT_EQ(value("select f.Nombre from tbl_app_productos p join tbl_app_familias f on f.Id = p.Familia "
                    "where p.Id = 8")
                  .toString(),
              "Familia1");
    EXPECT_EQ(value("select Porcentaje from tbl_app_familias where Nombre = 'Familia1'").toInt(), 10);
    EXPECT_EQ(value("select v.Nombre from tbl_app_productos p join tbl_app_proveedores v on v.Id = p.Proveedor "
                    "where p.Id = 8")
                  .toString(),
              "Proveedor1");
    // The file replaces the whole kit table: the earlier kit of product 7 is gone although the
    // file has none for it.
    EXPECT_EQ(kits(), (QList<QVariantList>{{8, 7, 2.5}, {8, 9, 1.0}}));
}

TEST_P(CatalogueExchangeTest, AKitErrorMidMergeLeavesTheKitsAndAnEmptyFileChangesNone) {
    ctx->cnn().insert("tbl_app_componentes", {{"Producto", 7}, {"Componente", 1}, {"Cantidad", 1}});
    writeAll(peer->file("catalogo/productos.morvaxml"), "");
    writeAll(peer->file("catalogo/productoscomp.morvaxml"),
             record({{"Producto", "8"}, {"Componente", "7"}, {"Cantidad", "2"}}) +
                 record({{"Producto", "8"}, {"Componente", "9"}, {"Cantidad", "dos"}}));
    main->action("AcActualizarProds")->trigger();
    EXPECT_EQ(messages.texts, QStringList{texts::valorEnLinea(texts::kNoEsNumero.arg("dos"), 11)});
    // The old kit is still there and the valid first record left no trace, so removal and
    // insertion succeed or fail together.
    EXPECT_EQ(kits(), (QList<QVariantList>{{7, 1, 1.0}}));

    messages.texts.clear();
    writeAll(peer->file("catalogo/productoscomp.morvaxml"), "");
    main->action("AcActualizarProds")->trigger();
    EXPECT_EQ(messages.texts, QStringList{texts::kProcesoTerminado});
    // An empty file means no change; it does not clear the table as a file with records would
    // replace it.
    EXPECT_EQ(kits(), (QList<QVariantList>{{7, 1, 1.0}}));
}

TEST_P(CatalogueExchangeTest, AFileWithAValueAColumnCannotHoldMergesNothing) {
    addProduct(7, "Arroz", 5);
    // Not-a-number and infinity are refused in several spellings, and so are two finite values for
    // their size. Zero and negative prices are accepted.
    const struct {
        const char* precio;
        bool accepted;
    } cases[] = {{"nan", false},
                 {"NaN", false},
                 {"inf", false},
                 {"+inf", false},
                 {"infinity", false},
                 {"1e29", false},
                 {"12345678901234567890123", false},
                 {"-50", true},
                 {"0", true},
                 {"-0", true},
                 {"20.5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.precio);
        // An accepted case renames product 7 and adds product 8, so both are put back before the
        // next case.
        ctx->cnn().exec("update tbl_app_productos set Nombre = 'Arroz', Precio1 = 12.5 where Id = 7");
        ctx->cnn().exec("delete from tbl_app_productos where Id = 8");
        const QByteArray file = record({{"Id", "7"}, {"Nombre", "Arroz 1 kg"}, {"Precio1", "30"}}) +
                                record({{"Id", "8"}, {"Nombre", "Frijol"}, {"Precio1", c.precio}});
        QStringList lines;
        // Splitting at the line feed leaves the carriage return on each line; trimmed removes it
        // together with the leading tab.
        for (const QByteArray& line : file.split('\n')) lines << QString::fromLatin1(line).trimmed();
        CatalogueExchange exchange(ctx->cnn(), messages);
        if (c.accepted) {
            exchange.mergeProducts(lines);
            EXPECT_EQ(value("select Nombre from tbl_app_productos where Id = 7").toString(), "Arroz 1 kg");
            EXPECT_EQ(value("select count(*) from tbl_app_productos where Id = 8").toInt(), 1);
            continue;
        }
        try {
            exchange.mergeProducts(lines);
            ADD_FAILURE() << "merged";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), texts::valorEnLinea(texts::kNoEsNumero.arg(c.precio), 11));
        }
        // Product 7 came first in the file and was valid, yet keeps its old name: one bad value
        // cancels the whole merge.
        EXPECT_EQ(value("select Nombre from tbl_app_productos where Id = 7").toString(), "Arroz");
        EXPECT_EQ(value("select count(*) from tbl_app_productos where Id = 8").toInt(), 0);
    }
}

TEST_P(CatalogueExchangeTest, ClosingWithTheFlagUploadsOneRecordPerDay) {
    db::Database& db = ctx->cnn();
    int id = 0;
    // Two sales fall on the same day and are summed, 100 + 50.25 = 150.25; the third gets a record
    // of its own. The month is written as 5, without a leading zero.
    for (const auto& [fecha, total] : QList<std::pair<QString, double>>{
             {"2024-05-16 09:00:00", 100}, {"2024-05-16 18:30:00", 50.25}, {"2024-05-17 10:00:00", 10}})
        db.insert("tbl_app_saldos", {{"Id", ++id}, {"Fecha", fecha}, {"Total", total}});
    ctx->conf().ConfSucursal = "Centro";
    peer->makeFolder("rep_ventas/Centro");
    writeAll(local("actventas.ini"), "");
    EXPECT_TRUE(main->close());
    EXPECT_EQ(messages.texts, QStringList{texts::kVentasExitoso});
    EXPECT_EQ(readAll(peer->file("rep_ventas/Centro/Ventas.morvaxml")),
              record({{"totalventas", "150.25"}, {"ano", "2024"}, {"mes", "5"}, {"dia", "16"}}) +
                  record({{"totalventas", "10"}, {"ano", "2024"}, {"mes", "5"}, {"dia", "17"}}));
}

TEST_P(CatalogueExchangeTest, AMissingBranchFolderIsReportedAndTheWindowStillCloses) {
    ctx->conf().ConfSucursal = "Norte";
    // The peer has a folder for another branch, so the upload for Norte has nowhere to go, and
    // close must still return true.
    peer->makeFolder("rep_ventas/Centro");
    writeAll(local("actventas.ini"), "");
    EXPECT_TRUE(main->close());
    EXPECT_EQ(messages.texts, QStringList{texts::kErrorSubirVentas});

    // Without the flag file nothing is sent and nothing is said.
    QFile::remove(local("actventas.ini"));
    messages.texts.clear();
    main->show();
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_P(CatalogueExchangeTest, WithoutLibcurlEachTransferKeepsItsMessageAndSaysWhy) {
    // openAs changes the library for the process as a whole, so the case runs in one of its own
    // and the other tests keep libcurl. The change comes before the first transfer, which is when
    // the library is needed.
    morva::test::inFreshProcess([&] {
        curl::library().openAs(morva::test::kHiddenLibrary);
        addProduct(7, "Arroz", 5);
        main->action("AcExportarProds")->trigger();
        main->action("AcActualizarProds")->trigger();
        ctx->conf().ConfSucursal = "Centro";
        writeAll(local("actventas.ini"), "");
        EXPECT_TRUE(main->close());
        EXPECT_EQ(messages.texts,
                  (QStringList{texts::kNoConectoServidor, texts::kNoConectoServidor, texts::kErrorSubirVentas}));
        EXPECT_EQ(messages.details, QStringList(3, QString::fromStdString(morva::test::kHiddenLibraryReason)));
    });
}

TEST_P(CatalogueExchangeTest, AClearPasswordIsSealedInPlaceAndStillLogsIn) {
    // Row 92 gets the password in the clear; one export must succeed and also leave the row in
    // sealed form, which still opens to the same password.
    setSetting(ctx->cnn(), 92, "secreta");
    addProduct(7, "Arroz", 5);
    main->action("AcExportarProds")->trigger();
    EXPECT_EQ(messages.texts, QStringList{texts::kCatalogoExitoso});
    const QString stored = value("select Valor from Tbl_App_Configuracion where Id = 92").toString();
    EXPECT_TRUE(SecretBox::isSealed(stored.toStdString())) << stored.toStdString();
    EXPECT_EQ(ctx->installation().secrets()->open(stored.toStdString()), "secreta");
}

MORVA_ON_BOTH_ENGINES(CatalogueExchangeTest);

}  // namespace
}  // namespace morva::config::test
