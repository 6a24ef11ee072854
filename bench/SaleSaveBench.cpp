// Saving a 10-line cash sale on the embedded engine (GuardaVenta: note
// number, header, lines with their stock change, running cash, cloud queue,
// all in one transaction), against the floor: the same rows written by
// statements prepared once, in one transaction, with no reads. Target: the
// save within 3x of the floor.
#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/sales/save/SaleSave.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace {

using namespace morva;

constexpr int kLines = 10;

// One database, configuration and sale shared by both benchmarks. The folder is declared before
// the connection so that the file is closed before the folder is deleted.
struct Company {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db;
    core::Settings conf;
    core::RecordedMessages messages;
    // Stopped at the same instant that the floor writes as a literal in its date column, so both
    // store the same date.
    core::FixedClock clock{QDateTime(QDate(2026, 12, 16), QTime(12, 30))};
    sales::SaleInput sale;

    Company() {
        db::ConnectionSettings s;
        s.path = dir.filePath(QStringLiteral("ventas.db"));
        db = std::make_unique<db::Database>(s);
        db::createCompanyDatabase(*db);
        conf.ConfIVA = 16;
        conf.ConfTipoCambio = 1;
        conf.ConfNubeVentas = QStringLiteral("1");
        // Out of reach for a run: at 1,276 per sale it would take more than 780 million sales to
        // add up to this much.
        conf.ConfLimiteEfectivo = 1e12;
        sale.IVAConf = 16;
        sale.Iva = 16;
        for (int id = 1; id <= kLines; ++id) {
            // The stock of 1e9 drops by two per sale, so it lasts for 500 million sales and the
            // benchmark cannot run out of it.
            db->insert(QStringLiteral("tbl_app_productos"), {{"Id", id},
                                                             {"Nombre", QStringLiteral("Producto %1").arg(id)},
                                                             {"TipoProducto", 1},
                                                             {"Precio1", 10.0 * id},
                                                             {"Costo", 6.0 * id},
                                                             {"Existencia", 1e9},
                                                             {"Grabable", true},
                                                             {"IEPS", id % 3 == 0 ? 8 : 0},
                                                             {"Inactivo", false}});
            // Cells hold text, numbers included. The id and the name must match the product
            // inserted just above. The base price is before tax, which is why the total multiplies
            // it by 1.16.
            sales::SaleRow row;
            row[sales::ColCantidad] = QStringLiteral("2");
            row[sales::ColProducto] = QStringLiteral("Producto %1").arg(id);
            row[sales::ColPrecioBase] = QString::number(10 * id);
            row[sales::ColId] = QString::number(id);
            row[sales::ColDescuento] = QStringLiteral("0");
            sale.grid.append(row);
            sale.Total += 2 * 10 * id * 1.16;
        }
        // Comes after the loop because the change needs the finished total: 20 * (1 + ... + 10) =
        // 1,100, plus 16 % makes 1,276, and 2,000 - 1,276 leaves 724. The cash given has to stay
        // above the total if lines or prices change.
        sale.tender.efectivo = 2000;
        sale.cambio = 2000 - sale.Total;
    }
};

Company& company() {
    static Company c;
    return c;
}

void BM_GuardaVenta(benchmark::State& state) {
    Company& c = company();
    // Built once before the loop, so its construction is not timed. A save that reports failure
    // marks the benchmark as failed instead of passing as a fast time.
    sales::SaleSave saver(sales::SaleSaveContext{.db = *c.db,
                                                 .conf = c.conf,
                                                 .messages = c.messages,
                                                 .clock = c.clock,
                                                 .ConfUsuario = 1,
                                                 .saveCuentasXPagarXCobrar = {}});
    for (auto _ : state)
        if (!saver.GuardaVenta(c.sale).saved) state.SkipWithError("la venta no se guardó");
}

// The rows of the same sale, prepared once and only written.
void BM_PreparedInsertsFloor(benchmark::State& state) {
    Company& c = company();
    db::Database& db = *c.db;
    // Ties each statement to the connection whose transaction is timed below. The text goes
    // through fromLatin1, so the SQL has to stay plain ASCII.
    const auto prepare = [&](const char* sql) {
        auto q = std::make_unique<QSqlQuery>(db.handle());
        q->prepare(QString::fromLatin1(sql));
        return q;
    };
    auto counter = prepare("UPDATE tbl_app_consecutivos SET Vales = Vales + 1 RETURNING Vales");
    auto cash = prepare(
        "UPDATE tbl_tmp_efectivoacumulado SET CantidadAcumulada = CantidadAcumulada + ? WHERE Usuario = ?");
    auto header = prepare(
        "INSERT INTO tbl_app_saldos (Id, Total, Efectivo, EfectivoPagado, Cambio, Tipo, MetodoPago, Factura, Credito, "
        "Corte, Apartado, Cliente, Usuario, Fecha, SubTotal, TotalIVA, TotalIEPS, TotalISH) "
        "VALUES (?, ?, ?, ?, ?, 'Venta', '01-Efectivo', '0', 0, 0, 0, 0, 1, ?, ?, ?, 0, 0)");
    auto queue = prepare(
        "INSERT INTO Tbl_Web_Acciones (Id, Tabla, Accion, Status) VALUES (?, 'Tbl_App_Saldos', 'N', 'N')");
    auto stock = prepare("UPDATE tbl_app_productos SET Existencia = ROUND(Existencia - ?, 4) WHERE Id = ?");
    auto line = prepare(
        "INSERT INTO tbl_app_kardex (Codigo, Nombre, Cantidad, PrecioSIVA, Precio, SubTotalIVA, Subtotal, Iva, "
        "TotalIVA, "
        "Total, Fecha, Tipo, Saldo, Costo, Usuario, Corte, Almacen, Unidad, ExAct, Descuento) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 16, ?, ?, ?, 'Venta', ?, ?, 1, 0, 0, 'Pza', ?, 0)");
    const QString fecha = QStringLiteral("2026-12-16 12:30:00");
    // The library calls this function several times, to settle the iteration count and for each
    // repetition. A local that restarted would repeat Ids already in the table. The high start
    // keeps these notes apart from the ones GuardaVenta numbered in the same database.
    static qint64 nota = 1000000;  // one series of notes over every repetition
    for (auto _ : state) {
        db.transaction([&] {
            counter->exec();
            counter->next();
            // Resets the statement but keeps it prepared. An UPDATE with RETURNING that is left
            // open still counts as a write in progress, and SQLite refuses to commit then. The
            // number it returns is not used; the note comes from nota.
            counter->finish();
            cash->addBindValue(269.58);
            cash->addBindValue(1);
            cash->exec();
            ++nota;
            // Values are bound by position, so these eight must follow the order of the question
            // marks in the statement. Executing starts the position again at the first one.
            header->addBindValue(nota);
            header->addBindValue(c.sale.Total);
            header->addBindValue(2000);
            header->addBindValue(c.sale.Total);
            header->addBindValue(c.sale.cambio);
            header->addBindValue(fecha);
            // The sale's 1,100 before tax and its 176 of tax, written as constants: they must be
            // changed together with the fixture's prices or kLines.
            header->addBindValue(1100);
            header->addBindValue(176);
            if (!header->exec()) throw db::DbError(header->lastError().text());
            queue->addBindValue(nota);
            queue->exec();
            for (int id = 1; id <= kLines; ++id) {
                stock->addBindValue(2);
                stock->addBindValue(id);
                stock->exec();
                // For id 3: unit price 30 and 34.8 with tax, two units 60 and 69.6, tax 9.6. The
                // Total column then takes the whole sale's 1,276, not the line's amount.
                line->addBindValue(id);
                line->addBindValue(QStringLiteral("Producto %1").arg(id));
                line->addBindValue(2);
                line->addBindValue(10.0 * id);
                line->addBindValue(11.6 * id);
                line->addBindValue(20.0 * id);
                line->addBindValue(23.2 * id);
                line->addBindValue(3.2 * id);
                line->addBindValue(c.sale.Total);
                line->addBindValue(fecha);
                line->addBindValue(nota);
                line->addBindValue(6.0 * id);
                // A constant instead of the stock left after the update, since the floor reads
                // nothing back.
                line->addBindValue(1e9);
                // Nothing here catches the error, so a failed insert ends the run instead of
                // timing an incomplete sale.
                if (!line->exec()) throw db::DbError(line->lastError().text());
            }
        });
    }
}

// Registered first, so it runs first under the default order, and the floor then adds its rows to
// tables that already hold these sales.
BENCHMARK(BM_GuardaVenta)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PreparedInsertsFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
