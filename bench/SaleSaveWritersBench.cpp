// Several cash registers on one PostgreSQL server (MORVA_TEST_PG,
// "host:port:user:database"): 1, 2 and 4 writers, each on its own connection
// with its own cashier and its own ten products, save 10-line cash sales
// (GuardaVenta) at once. The floor is the same rows written by the same
// writers with bare statements prepared once, one per row, in one
// transaction per sale, the note number taken after the stock, then the rows
// that carry it. The notes saved must be consecutive and distinct and every
// product's stock its start less what its lines sold. Printed: total sales/s of the save and of the floor, the save's
// time over the floor's ("piso_x", target <= 1.5 with 1 writer) and the save's throughput over its own 1-writer
// throughput ("vs_1", target >= min(4, cores)/2 with 4 writers).
#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "bench/BenchServer.h"
#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/sales/save/SaleSave.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kLines = 10;
constexpr int kMaxWriters = 4;
constexpr int kSalesPerWriter = 150;
const QString kSchema = QStringLiteral("bench_sale_save_writers");

std::optional<db::ConnectionSettings> server() { return bench::serverSchema(kSchema); }

// Writer w sells products w*10+1 .. w*10+10, two of each.
qint64 productOf(int writer, int line) { return writer * kLines + line; }

sales::SaleInput saleOf(int writer) {
    sales::SaleInput sale;
    sale.IVAConf = 16;
    sale.Iva = 16;
    for (int line = 1; line <= kLines; ++line) {
        sales::SaleRow row;
        row[sales::ColCantidad] = QStringLiteral("2");
        row[sales::ColProducto] = QStringLiteral("Producto %1").arg(productOf(writer, line));
        row[sales::ColPrecioBase] = QString::number(10 * line);
        row[sales::ColId] = QString::number(productOf(writer, line));
        row[sales::ColDescuento] = QStringLiteral("0");
        sale.grid.append(row);
        sale.Total += 2 * 10 * line * 1.16;
    }
    sale.tender.efectivo = 2000;
    sale.cambio = 2000 - sale.Total;
    return sale;
}

// A fresh company schema on the server, made once.
bool companyReady() {
    static const bool ready = [] {
        const std::optional<db::ConnectionSettings> s = bench::freshServerSchema(kSchema);
        if (!s) return false;
        db::Database db(*s);
        db::createCompanyDatabase(db);
        db.exec(QStringLiteral("UPDATE tbl_app_consecutivos SET Notas = 1, Vales = 1"));
        for (int writer = 0; writer < kMaxWriters; ++writer)
            for (int line = 1; line <= kLines; ++line)
                db.insert(QStringLiteral("tbl_app_productos"),
                          {{"Id", productOf(writer, line)},
                           {"Nombre", QStringLiteral("Producto %1").arg(productOf(writer, line))},
                           {"TipoProducto", 1},
                           {"Precio1", 10.0 * line},
                           {"Costo", 6.0 * line},
                           {"Existencia", 1e9},
                           {"Grabable", true},
                           {"IEPS", 0},
                           {"Inactivo", false}});
        db.exec(QStringLiteral("ANALYZE"));
        return true;
    }();
    return ready;
}

// Waits until every register is open and warmed up (its statements
// prepared, as a register's are after its first sale of the day), then lets
// them all sell at once.
struct StartLine {
    std::latch ready;
    std::latch go{1};
    explicit StartLine(int writers) : ready(writers) {}
    void arrive() {
        ready.count_down();
        go.wait();
    }
};

// One register's sales through GuardaVenta.
void saveSales(int writer, int sales, StartLine& start, std::atomic<int>& failed) {
    db::Database db(*server());
    core::Settings conf;
    conf.ConfIVA = 16;
    conf.ConfTipoCambio = 1;
    conf.ConfNubeVentas = QStringLiteral("1");
    conf.ConfLimiteEfectivo = 1e12;
    core::RecordedMessages messages;
    const core::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(12, 30))};
    sales::SaleSave saver(sales::SaleSaveContext{.db = db,
                                                 .conf = conf,
                                                 .messages = messages,
                                                 .clock = clock,
                                                 .ConfUsuario = writer + 1,
                                                 .saveCuentasXPagarXCobrar = {}});
    const sales::SaleInput sale = saleOf(writer);
    if (!saver.GuardaVenta(sale).saved) ++failed;
    start.arrive();
    for (int i = 0; i < sales; ++i)
        if (!saver.GuardaVenta(sale).saved) ++failed;
}

// The same rows of one register's sales, by bare prepared statements.
void floorSales(int writer, int sales, StartLine& start, std::atomic<int>& failed) {
    db::Database db(*server());
    const auto prepare = [&](const QString& sql) {
        auto q = std::make_unique<QSqlQuery>(db.handle());
        if (!q->prepare(sql)) throw db::DbError(q->lastError().text());
        return q;
    };
    const auto run = [](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
        if (!q.exec()) throw db::DbError(q.lastError().text(), q.lastError().nativeErrorCode());
    };
    auto cash = prepare(QStringLiteral(
        "INSERT INTO tbl_tmp_efectivoacumulado (Usuario, CantidadAcumulada) VALUES (?, ?) ON CONFLICT (Usuario) "
        "DO UPDATE SET CantidadAcumulada = COALESCE(tbl_tmp_efectivoacumulado.CantidadAcumulada, 0) + "
        "excluded.CantidadAcumulada"));
    auto stock = prepare(
        QStringLiteral("UPDATE tbl_app_productos SET Existencia = %1 WHERE Id = ? RETURNING Existencia")
            .arg(db.dialect().round(QStringLiteral("COALESCE(Existencia, 0) - ?"), 4)));
    auto counter = prepare(QStringLiteral("UPDATE tbl_app_consecutivos SET Vales = Vales + 1 RETURNING Vales"));
    auto queue = prepare(QStringLiteral(
        "INSERT INTO Tbl_Web_Acciones (Id, Tabla, Accion, Status) VALUES (?, 'Tbl_App_Saldos', 'N', 'N')"));
    auto line = prepare(
        QStringLiteral("INSERT INTO tbl_app_kardex (Codigo, Nombre, Cantidad, PrecioSIVA, Precio, SubTotalIVA, "
                       "Subtotal, Iva, TotalIVA, "
                       "Total, Fecha, Tipo, Saldo, Costo, Usuario, Corte, Almacen, Unidad, ExAct, Descuento) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 16, ?, ?, ?, 'Venta', ?, ?, ?, FALSE, 0, 'Pza', ?, 0)"));
    auto header = prepare(QStringLiteral(
        "INSERT INTO tbl_app_saldos (Id, Total, Efectivo, EfectivoPagado, Cambio, Tipo, MetodoPago, Factura, Credito, "
        "Corte, Apartado, Cliente, Usuario, Fecha, SubTotal, TotalIVA, TotalIEPS, TotalISH) "
        "VALUES (?, ?, 2000, ?, ?, 'Venta', '01-Efectivo', '0', FALSE, FALSE, FALSE, 0, ?, ?, ?, ?, 0, 0)"));
    const QString fecha = QStringLiteral("2026-12-16 12:30:00");
    const sales::SaleInput sale = saleOf(writer);
    for (int i = -1; i < sales; ++i) {
        if (i == 0) start.arrive();
        try {
            db.transaction([&] {
                run(*cash, {writer + 1, sale.Total});
                double exAct[kLines + 1] = {};
                for (int l = 1; l <= kLines; ++l) {
                    run(*stock, {2, productOf(writer, l)});
                    if (stock->next()) exAct[l] = stock->value(0).toDouble();
                }
                run(*counter, {});
                counter->next();
                const qint64 nota = 10000000 + counter->value(0).toLongLong();
                counter->finish();
                run(*queue, {nota});
                for (int l = 1; l <= kLines; ++l)
                    run(*line, {productOf(writer, l), QStringLiteral("Producto %1").arg(productOf(writer, l)), 2,
                                10.0 * l, 11.6 * l, 20.0 * l, 23.2 * l, 3.2 * l, sale.Total, fecha, nota, 6.0 * l,
                                writer + 1, exAct[l]});
                run(*header, {nota, sale.Total, sale.Total, sale.cambio, writer + 1, fecha, 1100, 176});
            });
        } catch (const db::DbError&) {
            ++failed;
        }
    }
}

// The saved notes are consecutive and distinct (the floor's are above
// 10,000,000) and each product's stock is its start less its lines.
bool notesAndStockExact() {
    db::Database db(*server());
    QSqlQuery notes = db.exec(
        QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT Id), MAX(Id) - MIN(Id) + 1 FROM tbl_app_saldos "
                       "WHERE Id < 10000000"));
    notes.next();
    const bool consecutive = notes.value(0) == notes.value(1) &&
                             notes.value(0).toLongLong() == notes.value(2).toLongLong();
    const QVariant wrongStock = db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM tbl_app_productos AS p WHERE p.Existencia <> 1e9 - "
                       "COALESCE((SELECT SUM(k.Cantidad) FROM tbl_app_kardex AS k WHERE k.Codigo = p.Id), 0)"));
    return consecutive && wrongStock.toInt() == 0;
}

// Seconds for `writers` open registers to make their sales at once.
double timed(int writers, void (*work)(int, int, StartLine&, std::atomic<int>&), std::atomic<int>& failed) {
    StartLine start(writers);
    std::vector<std::thread> registers;
    registers.reserve(std::size_t(writers));
    for (int w = 0; w < writers; ++w)
        registers.emplace_back(work, w, kSalesPerWriter, std::ref(start), std::ref(failed));
    start.ready.wait();
    const auto began = std::chrono::steady_clock::now();
    start.go.count_down();
    for (std::thread& t : registers) t.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void BM_PostgreSQL_Writers(benchmark::State& state) {
    if (!companyReady()) {
        state.SkipWithError("MORVA_TEST_PG no está definido");
        return;
    }
    static double oneWriter = 0;  // sales/s of the save with 1 writer, for "vs_1"
    const int writers = static_cast<int>(state.range(0));
    std::atomic<int> failed{0};
    double saveSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        floorSeconds += timed(writers, floorSales, failed);
        const double seconds = timed(writers, saveSales, failed);
        saveSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    if (failed > 0) state.SkipWithError("hubo ventas que no se guardaron");
    else if (!notesAndStockExact()) state.SkipWithError("notas no consecutivas o existencias inexactas");
    const double made = double(state.iterations()) * writers * kSalesPerWriter;
    const double perSecond = made / saveSeconds;
    if (writers == 1) oneWriter = perSecond;
    state.counters["ventas/s"] = perSecond;
    state.counters["piso/s"] = made / floorSeconds;
    state.counters["piso_x"] = saveSeconds / floorSeconds;
    if (oneWriter > 0) state.counters["vs_1"] = perSecond / oneWriter;
}

BENCHMARK(BM_PostgreSQL_Writers)->Arg(1)->Arg(2)->Arg(4)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
