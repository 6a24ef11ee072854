/*
 * These tests run FacFactureya against a test database and check what it leaves behind: the text
 * file, the Factureya counter and the columns of the chosen notes. The fixture seeds the counter
 * at 41, so the first successful call in a test must yield 42. Calls go through make(), except in
 * the two-thread test, which builds a bridge on its own connection in each thread. The tests cover
 * the exact file content, how the order of notes affects the due date, refusals and failures that
 * must undo everything, and two callers competing for numbers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <set>
#include <thread>
#include <utility>

#include "TestPaths.h"
#include "pos/invoicing/bridge/BridgeTexts.h"
#include "pos/invoicing/bridge/FactureyaBridge.h"
#include "pos/invoicing/paper/PaperTexts.h"
#include "schema/Database.h"
#include "schema/SqlTime.h"
#include "tests/support/TestDatabase.h"

namespace morva::invoicing::test {
namespace {

// A file that cannot be opened reads as empty, just like an empty one, so existence has to be
// checked separately, as bridgeFiles() does.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A customer, two units, a product with VAT and one without, and two notes:
// 501 on credit (two credit rows), 502 cash.
class FactureyaBridgeTest : public morva::test::EngineTest {
protected:
    void SetUpWithDatabase() override {
        folder = testDb().folder() + QStringLiteral("/Empresa/");
        // The golden file name holds 00042, so this start value and the golden copy have to change
        // together.
        db().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET Factureya = 41"));
        db().insert(QStringLiteral("tbl_app_clientes"), {{"Id", 7},
                                                         {"Nombre", "La Espiga"},
                                                         {"RazonSocial", "Panadería La Espiga SA de CV"},
                                                         {"RFC", "PES010101AB1"},
                                                         {"Direccion", "Av. Juárez"},
                                                         {"Numeroext", "120"},
                                                         {"Numeroint", "B"},
                                                         {"Colonia", "Centro"},
                                                         {"CP", "06000"},
                                                         {"Localidad", "Cuauhtémoc"},
                                                         {"Ciudad", "Ciudad de México"},
                                                         {"Estado", "CDMX"},
                                                         {"Telefono", "5555555555"},
                                                         {"Correo", "compras@espiga.mx"}});
        db().insert(QStringLiteral("Tbl_App_Unidades"), {{"Id", 91}, {"Unidad", "Pieza"}, {"Abreviatura", "PZA"}});
        db().insert(QStringLiteral("Tbl_App_Unidades"), {{"Id", 92}, {"Unidad", "Kilogramo"}, {"Abreviatura", "KG"}});
        db().insert(QStringLiteral("tbl_app_productos"),
                    {{"Id", 5}, {"Nombre", "Pan"}, {"Unidad", 91}, {"Grabable", true}});
        db().insert(QStringLiteral("tbl_app_productos"),
                    {{"Id", 6}, {"Nombre", "Harina"}, {"Unidad", 92}, {"Grabable", false}});
        note(501, true, {{5, "Pan", 3, 10.5}, {6, "Harina", 1.5, 22}});
        // Both rows belong to note 501 with different due dates; the due date test expects the
        // January one.
        credit(501, "2026-01-15 00:00:00");
        credit(501, "2026-02-15 00:00:00");
        // The name holds a semicolon and a CRLF, the separators that record() splits on, so the
        // golden copy also pins down how such text is written.
        note(502, false, {{5, "Concha; vainilla\r\ngrande", 2, 10.5}});
    }

    struct Line {
        int codigo;
        const char* nombre;
        double cantidad, precioSIVA;
    };
    // Factura "0" and Cliente 0 are the untouched state that the failure test looks for after a
    // rollback. The product lines refer to the note through Saldo.
    void note(qint64 id, bool credito, const std::vector<Line>& lines) {
        db().insert(QStringLiteral("tbl_app_saldos"), {{"Id", id},
                                                       {"Fecha", "2025-12-15 09:00:00"},
                                                       {"Factura", "0"},
                                                       {"Credito", credito},
                                                       {"Cliente", 0},
                                                       {"Iva", 0}});
        for (const Line& l : lines)
            db().insert(QStringLiteral("tbl_app_kardex"), {{"Codigo", l.codigo},
                                                           {"Nombre", QString::fromUtf8(l.nombre)},
                                                           {"Cantidad", l.cantidad},
                                                           {"PrecioSIVA", l.precioSIVA},
                                                           {"Saldo", id}});
    }
    void credit(qint64 note, const char* due) {
        db().insert(QStringLiteral("tbl_app_credito"),
                    {{"cliente", 7}, {"Documento", note}, {"Cantidad", 10}, {"fechavencimiento", due}});
    }
    // Each call builds a new bridge, so the numbering has to continue from the database and not
    // from the object. The customer is fixed at 7, the one seeded above.
    BridgeFile make(std::vector<qint64> notes) {
        return FactureyaBridge(db(), folder).FacFactureya({std::move(notes), 7, 16});
    }
    qint64 factureya() {
        return db().scalar(QStringLiteral("SELECT Factureya FROM tbl_app_consecutivos")).toLongLong();
    }
    // A column name cannot be a bound parameter, so it is spliced into the SQL; pass literals
    // only. NULL comes back as an empty string.
    QString column(const char* name, qint64 note) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM tbl_app_saldos WHERE Id = :id").arg(QLatin1String(name)),
                    {{"id", note}})
            .toString();
    }
    // The folder's spelling must match the one in the paths the bridge returns. A folder that does
    // not exist gives an empty list.
    QStringList bridgeFiles() { return QDir(folder + QStringLiteral("BridegeTXTFactureya")).entryList(QDir::Files); }
    // Record `index` (0-based) of a bridge file, split into its fields.
    QStringList record(const QString& path, int index) {
        // An index past the end gives an empty field instead of a crash, so a short file shows up
        // as a failed comparison.
        return QString::fromLatin1(readAll(path)).split(QStringLiteral("\r\n")).value(index).split(QLatin1Char(';'));
    }

    QString folder;
};

TEST_P(FactureyaBridgeTest, FileMatchesTheGoldenCopyAndTheNotesCarryTheNumber) {
    const BridgeFile made = make({501, 502});
    EXPECT_EQ(made.number, 42);
    EXPECT_EQ(made.path, folder + QStringLiteral("BridegeTXTFactureya/GENERAR_NUM00042.txt"));
    // Compares raw bytes, so line ends and the encoding of accented letters count too.
    EXPECT_EQ(readAll(made.path), readAll(QStringLiteral(MORVA_TEST_DATA_DIR "/GENERAR_NUM00042.txt")));
    EXPECT_EQ(bridgeFiles(), QStringList{QStringLiteral("GENERAR_NUM00042.txt")});
    EXPECT_EQ(factureya(), 42);
    for (qint64 id : {501, 502}) {
        EXPECT_EQ(column("Factura", id), "42");
        EXPECT_EQ(column("Iva", id).toInt(), 16);
        EXPECT_EQ(column("Cliente", id).toInt(), 7);
        EXPECT_TRUE(column("FechaFactura", id).isEmpty());
    }
}

TEST_P(FactureyaBridgeTest, DueDateOfTheLastCreditNoteAndTheCodeOfLongNumbers) {
    // The boolean literal comes from the dialect because the two engines may write it differently.
    db().exec(
        QStringLiteral("UPDATE tbl_app_saldos SET Credito = %1 WHERE Id = 502").arg(db().dialect().boolean(true)));
    credit(502, "2026-03-01 00:00:00");
    // The last note in the list decides the date, so swapping the same two notes changes it from
    // 2026-03-01 to 2026-01-15, written day first.
    EXPECT_EQ(record(make({501, 502}).path, 1).value(1), "01/03/2026");
    EXPECT_EQ(record(make({502, 501}).path, 1).value(1), "15/01/2026");
    EXPECT_EQ(record(make({502}).path, 3).value(7), "0");

    // The next number is 123456, but the file code keeps only its last five digits, 23456, while
    // the note stores all six. Codes therefore repeat: 42 and 100042 would both give NUM00042.
    db().exec(QStringLiteral("UPDATE tbl_app_consecutivos SET Factureya = 123455"));
    const BridgeFile made = make({502});
    EXPECT_EQ(made.path, folder + QStringLiteral("BridegeTXTFactureya/GENERAR_NUM23456.txt"));
    EXPECT_EQ(record(made.path, 0).value(0), "NUM23456");
    EXPECT_EQ(column("Factura", 502), "123456");
}

TEST_P(FactureyaBridgeTest, RefusalsAndFailuresLeaveNoFileTheCounterAndTheNotes) {
    // Returns the refusal text, or an empty string when the call succeeds. Other exceptions pass
    // through and fail the test.
    const auto refusal = [&](std::vector<qint64> notes) -> QString {
        try {
            make(std::move(notes));
        } catch (const BridgeRefusal& e) {
            return QString::fromStdString(e.what());
        }
        return {};
    };
    EXPECT_EQ(refusal({}), QString::fromUtf8(texts::kNoNotesChosen));

    // A code that came round again: the file not yet picked up stays.
    const QString older = folder + QStringLiteral("BridegeTXTFactureya/GENERAR_NUM00042.txt");
    // QFile does not create folders, and no bridge file has been written yet in this test.
    QDir().mkpath(QFileInfo(older).path());
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("anterior");
    file.close();
    // Being refused over 00042 also shows that the empty request before it did not use up a
    // number.
    EXPECT_EQ(refusal({501}), QString::fromUtf8(texts::kBridgeFileExists).arg(QDir::toNativeSeparators(older)));
    EXPECT_EQ(readAll(older), "anterior");
    // With the old file still there, the next call would be refused early and never reach the
    // trigger.
    ASSERT_TRUE(QFile::remove(older));

    // The marks fail after the file was written.
    if (engine() == db::Engine::SQLite) {
        // SQLite takes the failing statement inside the trigger, while PostgreSQL needs a separate
        // trigger function, created first.
        db().exec(QStringLiteral(
            "CREATE TRIGGER sin_marcas BEFORE UPDATE ON tbl_app_saldos BEGIN SELECT RAISE(ABORT, 'sin marcas'); END"));
    } else {
        db().exec(
            QStringLiteral("CREATE FUNCTION sin_marcas() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'sin "
                           "marcas'; END $$ LANGUAGE plpgsql"));
        db().exec(
            QStringLiteral("CREATE TRIGGER sin_marcas BEFORE UPDATE ON tbl_app_saldos FOR EACH ROW EXECUTE "
                           "FUNCTION sin_marcas()"));
    }
    EXPECT_THROW(make({501, 502}), db::DbError);
    EXPECT_TRUE(bridgeFiles().isEmpty()) << bridgeFiles().join(' ').toStdString();
    // The counter is back at 41, so the failed call leaves no gap in the numbering.
    EXPECT_EQ(factureya(), 41);
    EXPECT_EQ(column("Factura", 501), "0");
    EXPECT_EQ(column("Cliente", 501).toInt(), 0);
}

TEST_P(FactureyaBridgeTest, TwoWorkstationsAtOnceGetDifferentNumbers) {
    constexpr int kEach = 15;
    // Each thread writes only to its own slot, and the slots are read after both joins, so no lock
    // is needed.
    QStringList failures[2];
    std::vector<qint64> numbers[2];
    const auto workstation = [&](int which) {
        db::Database connection(testDb().settings());
        FactureyaBridge bridge(connection, folder);
        for (int i = 0; i < kEach; ++i) {
            try {
                // Both threads invoice the same note every time, so they compete for its row as
                // well as for the counter.
                numbers[which].push_back(bridge.FacFactureya({{501}, 7, 16}).number);
            } catch (const std::exception& e) {
                // An exception that escapes a thread function ends the whole process, so the text
                // is kept and reported after the joins.
                failures[which] << QString::fromUtf8(e.what());
            }
        }
    };
    std::thread first(workstation, 0);
    std::thread second(workstation, 1);
    first.join();
    second.join();
    EXPECT_TRUE(failures[0].isEmpty() && failures[1].isEmpty()) << (failures[0] + failures[1]).join('\n').toStdString();
    std::set<qint64> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    // The set drops duplicates, so 30 entries mean 30 different numbers. With the counter ending
    // at 41 + 30 = 71, none was skipped, and 30 files show that none was overwritten.
    EXPECT_EQ(all.size(), size_t(2 * kEach));
    EXPECT_EQ(factureya(), 41 + 2 * kEach);
    EXPECT_EQ(bridgeFiles().size(), 2 * kEach);
}

MORVA_ON_BOTH_ENGINES(FactureyaBridgeTest);

}  // namespace
}  // namespace morva::invoicing::test
