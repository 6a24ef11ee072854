// The label scales' text file of 200,000 products on the embedded engine
// ("Texto para básculas"), built and written as the screen does, against the
// best plain code writing the same file: the same five columns of every
// product read once, each line put together, the whole text converted and
// written. The two are timed in turns (x_floor), after checking that they
// write the same bytes. Goal: under 2 s.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/InTurns.h"
#include "common/Cp1252.h"
#include "common/Decimal.h"
#include "common/PrivateFiles.h"
#include "pos/reports/catalogues/ScaleExport.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kProducts = 200000;
constexpr double kConfIva = 16;

struct Catalogue {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;

    Catalogue() {
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("basculas.db"));
        db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        db->transaction([&] {
            db->exec(QStringLiteral(
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                         " INSERT INTO tbl_app_productos (Id, Nombre, CodigoDeBarras, TipoProducto, Precio1, Grabable)"
                         " SELECT i, 'Jamón de pierna ' || i, '750' || i, 1, 10 + (i % 900) / 7.0, i % 2 FROM n")
                         .arg(kProducts));
        });
    }
    std::filesystem::path file(const QString& name) const { return dir.filePath(name).toStdString(); }
};

Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

QByteArray contents(const std::filesystem::path& file) {
    QFile f(QString::fromStdString(file.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file written with plain statements and string appends.
void writePlainly(db::Database& db, const std::filesystem::path& file) {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT Id, CodigoDeBarras, Nombre, Precio1, Grabable FROM tbl_app_productos ORDER BY Nombre"));
    std::string text;
    while (q.next()) {
        const std::string id = std::to_string(q.value(0).toLongLong());
        const double precio = q.value(3).toDouble();
        const std::string fields[] = {id,
                                      id,
                                      q.value(1).toString().toStdString(),
                                      q.value(2).toString().toStdString(),
                                      plainText(q.value(4).toBool() ? precio * (kConfIva / 100 + 1) : precio),
                                      "1",
                                      "10"};
        text += "\tPLU";
        for (const std::string& field : fields) (text += '\t') += field;
        text += "\r\n";
    }
    privatefiles::writeFile(file, cp1252::fromUtf8(text));
}

void BM_ScaleExport(benchmark::State& state) {
    Catalogue& c = catalogue();
    const reports::ScaleExport scale;
    const std::filesystem::path exported = c.file(QStringLiteral("exportacion.txt"));
    const std::filesystem::path plain = c.file(QStringLiteral("plano.txt"));
    const auto exportFile = [&] {
        privatefiles::writeFile(exported, scale.build(*c.db, reports::CatalogueOrder::Nombre, kConfIva).toStdString());
    };
    exportFile();
    writePlainly(*c.db, plain);
    if (contents(exported) != contents(plain)) {
        state.SkipWithError("el archivo difiere del escrito con sentencias simples");
        return;
    }
    bench::timeInTurns(state, {"export", exportFile}, {"floor", [&] { writePlainly(*c.db, plain); }});
}

}  // namespace

BENCHMARK(BM_ScaleExport)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();
