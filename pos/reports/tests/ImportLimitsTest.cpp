/*
 * Feeds the product and customer imports numbers at and beyond what a column can hold, and checks
 * that each is either stored or stops the import with the old catalogue intact. An Entry ties a
 * list of the import to its database column and says which numbers to try and what to expect of
 * them. throughEach resets the table for each number and calls importTwo through the lambda of the
 * test, then compares the outcome with Entry::holds. The last test goes through the import window
 * itself, where the stop has to appear as a message with the row.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSqlQuery>
#include <limits>
#include <span>

#include "common/Decimal.h"
#include "pos/reports/imports/CustomerImport.h"
#include "pos/reports/imports/Importar.h"
#include "pos/reports/imports/ProductImport.h"
#include "pos/reports/tests/ReportsFixture.h"
#include "tests/support/HostileNumbers.h"

namespace morva::reports::test {
namespace {

using morva::test::HostileNumber;
using morva::test::kHostileAmounts;
using morva::test::kHostileWholes;

// A sheet number: a number cell, or the text a clerk would have typed.
QVariant cellOf(const HostileNumber& number) {
    // The typed text wins when there is one; number.value is still the figure the checks expect to
    // find stored.
    return number.typed ? QVariant(QString::fromLatin1(number.typed)) : QVariant(number.value);
}

// One list of an import and the column of the record it fills.
struct Entry {
    // Whole and Id try the same numbers and differ only at the largest 32-bit value, which holds()
    // refuses for an Id.
    enum Kind { Amount, Whole, Id };
    const char* list;
    const char* column;
    Kind kind;
    std::span<const HostileNumber> numbers() const {
        if (kind == Amount) return kHostileAmounts;
        return kHostileWholes;
    }
    // An Id leaves room for the next one, which the counter takes.
    bool holds(const HostileNumber& number) const {
        // 2147483647 fits the column itself, but as an Id it would make the next one 2147483648,
        // which does not.
        return number.holds && !(kind == Id && number.value == std::numeric_limits<qint32>::max());
    }
    // The cost is expected as r4 returns it, the others unchanged. The QLatin1String makes this a
    // comparison of text; two const char* would compare addresses.
    double stored(double value) const { return QLatin1String(list) == "TxtCosto" ? r4(value) : value; }
};

// A figure no column of its entry holds cannot be converted: the import
// stops at its row (the second record, sheet row 3) and nothing of it stays;
// what the columns hold is stored as read.
class ImportLimitsTest : public ReportsTest {
protected:
    // Runs `import` over the records "A" (with `first` in the entry's
    // column) and "B" (with `number`); true when it ended normally.
    bool importTwo(int (*import)(db::Database&, const ImportInput&), const QString& nameList, const Entry& entry,
                   const QVariant& first, const HostileNumber& number) {
        // The headings are sheet row 1, so "A" is row 2 and "B" row 3. "A" comes first so that a
        // record has already been read when "B" stops the import.
        const Sheet sheet{{"Nombre", "Precio", "Valor"}, {{"A", 1.0, first}, {"B", 2.0, cellOf(number)}}};
        ColumnChoice choice = {{nameList, 0}, {entry.list, 2}};
        // Products are given a price list as well. When the price is itself the entry under test,
        // column 2 has to be repeated here, or the insert would point it at the ordinary prices of
        // column 1 and the number would never be read.
        if (nameList == "TxtProducto") choice.insert("txtprecio", entry.list == QLatin1String("txtprecio") ? 2 : 1);
        try {
            import(ctx->cnn(), {sheet, choice, ImportMode::DeleteAll, {}});
            return true;
        } catch (const StoppedAtRow& stop) {
            // The row is checked here because the caller learns only that the import stopped.
            EXPECT_EQ(stop.sheetRow, 3) << stop.cause.toStdString();
            return false;
        }
    }
    QVariant valueOfB(const QString& table, const QString& column) {
        return ctx->cnn().scalar(QStringLiteral("select %1 from %2 where Nombre = 'B'").arg(column, table));
    }
    QStringList names(const QString& table) {
        QStringList list;
        QSqlQuery q = ctx->cnn().exec("select Nombre from " + table + " order by Id");
        while (q.next()) list << q.value(0).toString();
        return list;
    }
    // Each number of its table through each entry, on a catalogue holding
    // "Anterior" only.
    template <class Run>
    void throughEach(std::initializer_list<Entry> entries, const QString& table, const Run& run) {
        for (const Entry& entry : entries) {
            for (const HostileNumber& number : entry.numbers()) {
                SCOPED_TRACE(std::string(entry.list) + " " + number.name);
                // An import that ended normally leaves "A" and "B" behind, so each number starts
                // again from the one old record.
                ctx->cnn().exec("delete from " + table);
                ctx->cnn().insert(table, {{"Id", 500}, {"Nombre", "Anterior"}});
                // The outcome has to match before the table is looked at: what should be there
                // differs between a stop and a normal end.
                ASSERT_EQ(run(entry, number), entry.holds(number));
                if (!entry.holds(number)) {
                    // The import runs as DeleteAll, so finding "Anterior" again means that its
                    // deletion was undone together with the new record "A".
                    EXPECT_EQ(names(table), QStringList{"Anterior"});
                    continue;
                }
                const QVariant stored = valueOfB(table, entry.column);
                // Amounts are compared as doubles with a tolerance of a few units in the last
                // place, whole numbers exactly as 64-bit integers.
                if (entry.kind == Entry::Amount) EXPECT_DOUBLE_EQ(stored.toDouble(), entry.stored(number.value));
                else EXPECT_EQ(stored.toLongLong(), qint64(number.value));
            }
        }
    }
};

TEST_P(ImportLimitsTest, ProductCellsPastWhatTheirColumnHoldsStopTheImportAtTheirRow) {
    throughEach({{"txtprecio", "Precio1", Entry::Amount},
                 {"txtprecio3", "Precio3", Entry::Amount},
                 {"TxtCosto", "Costo", Entry::Amount},
                 {"txtexistencia", "Existencia", Entry::Amount},
                 {"TxtIEPS", "IEPS", Entry::Amount},
                 {"TxtMinimo", "Minimo", Entry::Whole},
                 {"txtmaximo", "Maximo", Entry::Whole},
                 {"TxtId", "Id", Entry::Id}},
                "tbl_app_productos", [this](const Entry& entry, const HostileNumber& number) {
                    return importTwo(importProducts, "TxtProducto", entry, 1.0, number);
                });
}

TEST_P(ImportLimitsTest, CustomerCellsPastWhatTheirColumnHoldsEndTheImportAtTheirRecord) {
    throughEach({{"TxtCLimiteCredito", "LimiteCredito", Entry::Amount},
                 {"TxtCDiasCredito", "DiasCredito", Entry::Whole},
                 {"TxtCPrecio", "Precio", Entry::Whole},
                 {"TxtCId", "Id", Entry::Id}},
                "tbl_app_clientes", [this](const Entry& entry, const HostileNumber& number) {
                    return importTwo(importCustomers, "TxtCNombre", entry, 1.0, number);
                });
    // The discount's percentage goes to the discount the customer points to.
    for (const HostileNumber& number : kHostileAmounts) {
        SCOPED_TRACE(std::string("TxtCDescuento ") + number.name);
        // The discounts have a table of their own, which throughEach does not reset; a row from
        // the number before would be mistaken for this one's.
        ctx->cnn().exec("delete from tbl_app_descuentos");
        // "A" gets a discount of 0.0 and "B" the number. The query below has no condition, so it
        // relies on the zero discount of "A" adding no row ahead of that of "B".
        ASSERT_EQ(importTwo(importCustomers, "TxtCNombre", {"TxtCDescuento", "Descuento", Entry::Amount}, 0.0, number),
                  number.holds);
        const QVariant stored = ctx->cnn().scalar("select Descuento from tbl_app_descuentos");
        if (number.holds) EXPECT_DOUBLE_EQ(stored.toDouble(), number.value);
        else EXPECT_TRUE(stored.isNull());
    }
}

// The window names the row, and the catalogue stays as it was.
TEST_P(ImportLimitsTest, TheWindowNamesTheRowOfACellNoColumnHolds) {
    addProduct(7, "Anterior");
    addCustomer(3, "Ana");
    auto* form = open<TFrmImportar>("AcImportarDatosExcel", {71});
    // These two hooks supply the workbook from memory, so neither a file dialog nor a file on disk
    // is needed. They must be set before the first click.
    form->chooseWorkbook = [] { return QStringLiteral("libro.xls"); };
    form->openWorkbook = [](const QString&) {
        auto book = std::make_unique<MemoryWorkbook>();
        // "Dos" is too large for both imports: 1e20 in the stock column for the products, and
        // twenty typed nines in the limit column for the customers.
        book->add("Hoja1", Sheet{{"Nombre", "Precio", "Existencia", "Limite"},
                                 {{"Uno", 1.0, 4.0, 10.0}, {"Dos", 2.0, 1e20, "99999999999999999999"}}});
        return book;
    };
    form->BitBtn1->click();
    form->BitBtn50->click();
    const QHash<QString, QString> lists = {{"TxtProducto", "Nombre"},
                                           {"txtprecio", "Precio"},
                                           {"txtexistencia", "Existencia"},
                                           {"TxtCNombre", "Nombre"},
                                           {"TxtCLimiteCredito", "Limite"}};
    // Done after the sheet is loaded, since setCurrentText() on a list that is not editable can
    // only pick an item already in it.
    for (auto it = lists.begin(); it != lists.end(); ++it)
        form->findChild<QComboBox*>(it.key())->setCurrentText(it.value());
    form->rborrar->setChecked(true);
    form->RBCNuevos->setChecked(true);
    for (QPushButton* importar : {form->BitBtn2, form->BitBtn26}) {
        // Cleared so that last() below can only be a message of this click; the answers are
        // renewed for each import as well.
        messages.texts.clear();
        messages.answers = {true, true};
        importar->click();
        EXPECT_EQ(messages.texts.last(), "Proceso interrumpido por error provocado en linea: 3");
    }
    EXPECT_EQ(names("tbl_app_productos"), QStringList{"Anterior"});
    EXPECT_EQ(names("tbl_app_clientes"), QStringList{"Ana"});
}

MORVA_ON_BOTH_ENGINES(ImportLimitsTest);

}  // namespace
}  // namespace morva::reports::test
