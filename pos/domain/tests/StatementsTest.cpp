#include <algorithm>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "TestPaths.h"
#include "pos/domain/BalanceSnapshots.h"
#include "pos/domain/BankPostings.h"
#include "pos/domain/ChoiceLists.h"
#include "pos/domain/CreditRows.h"
#include "pos/domain/CustomerRows.h"
#include "pos/domain/FamilyRows.h"
#include "pos/domain/NoteRows.h"
#include "pos/domain/ProductRows.h"
#include "pos/domain/SettingRows.h"
#include "pos/domain/StockChange.h"
#include "pos/domain/Warehouses.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/TestDatabase.h"

namespace morva::domain {
namespace {

struct DataAccessClass {
    const char* name;
    QStringList (*statements)(const db::Dialect&);
};

const DataAccessClass kClasses[] = {
    {"BalanceSnapshotStatements", &statementsOf<BalanceSnapshotStatements>},
    {"BankPostingStatements", &statementsOf<BankPostingStatements>},
    {"ChoiceLists", &statementsOf<ChoiceLists>},
    {"CreditRows", &statementsOf<CreditRows>},
    {"CustomerRows", &statementsOf<CustomerRows>},
    {"FamilyRows", &statementsOf<FamilyRows>},
    {"NoteRows", &statementsOf<NoteRows>},
    {"ProductRows", &statementsOf<ProductRows>},
    {"SettingRows", &statementsOf<SettingRows>},
    {"StockChange", &statementsOf<StockChange>},
    {"WarehouseStatements", &statementsOf<WarehouseStatements>},
};

class DomainStatementsTest : public test::EngineTest {
protected:
    // Empty when the engine prepares `sql` on the company schema, else its error.
    std::string prepareError(const QString& sql) {
        QSqlQuery query(db().handle());
        return query.prepare(sql) ? std::string() : query.lastError().text().toStdString() + " ";
    }
};

TEST_P(DomainStatementsTest, EveryStatementPreparesOnTheCompanySchema) {
    for (const DataAccessClass& rows : kClasses) {
        const QStringList statements = rows.statements(db().dialect());
        EXPECT_FALSE(statements.isEmpty()) << rows.name;
        for (int i = 0; i < statements.size(); ++i)
            EXPECT_EQ(prepareError(statements[i]), "")
                << rows.name << " statement " << i << ": " << statements[i].toStdString();
    }
}

// What the test above relies on: preparing checks the names against the schema.
TEST_P(DomainStatementsTest, AColumnOrTableMissingFromTheSchemaDoesNotPrepare) {
    EXPECT_NE(prepareError(QStringLiteral("SELECT Nombre FROM tbl_app_productos WHERE NoSuchColumn = :id")), "");
    EXPECT_NE(prepareError(QStringLiteral("UPDATE tbl_app_configuracion SET NoSuchColumn = :v WHERE Id = :id")), "");
    EXPECT_NE(prepareError(QStringLiteral("SELECT Id FROM tbl_app_nosuchtable")), "");
}

MORVA_ON_BOTH_ENGINES(DomainStatementsTest);

// A class added to the folder is prepared too: every class of its headers
// that lists statements is in the table above.
TEST(DomainStatementsListTest, EveryClassWithStatementsIsPrepared) {
    QStringList listed;
    for (const DataAccessClass& rows : kClasses) listed << QString::fromLatin1(rows.name);
    const QDir folder(QStringLiteral(MORVA_SOURCE_DIR "/pos/domain"));
    const QRegularExpression classOrList(QStringLiteral("(?m)^class (\\w+) \\{|static QString sql\\(Sql which"));
    QStringList found;
    for (const QString& header : folder.entryList({QStringLiteral("*.h")})) {
        QFile file(folder.filePath(header));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << header.toStdString();
        QString current;
        for (auto it = classOrList.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.hasCaptured(1)) current = match.captured(1);
            else found << current;
        }
    }
    found.sort();
    EXPECT_EQ(found.join(u' ').toStdString(), listed.join(u' ').toStdString());
}

// On the embedded engine each statement reads the tables that grow with the
// business through an index; the few that are about every row are listed,
// with why.
TEST(DomainStatementPlansTest, NoStatementReadsAGrowingTableWholeUnlessMeantTo) {
    test::TestDatabase sqlite(db::Engine::SQLite, test::TestDatabase::Isolation::Schema,
                              test::TestDatabase::Contents::Company);
    const struct {
        const char* name;
        int statement;
    } everyRow[] = {
        {"BalanceSnapshotStatements", int(BalanceSnapshotStatements::Sql::BancosAt)},  // every account's last balance
        {"BalanceSnapshotStatements",
         int(BalanceSnapshotStatements::Sql::CopyMercancias)},  // the stock of every family
        {"CreditRows", int(CreditRows::Sql::Owed)},             // what all customers owe
        {"CreditRows", int(CreditRows::Sql::NetBalance)},       // and the balance of every credit
        {"ProductRows", int(ProductRows::Sql::ClearStock)},     // a new company's copy starts without stock
    };
    const auto meant = [&](const char* name, int statement) {
        return std::any_of(std::begin(everyRow), std::end(everyRow), [&](const auto& listed) {
            return qstrcmp(listed.name, name) == 0 && listed.statement == statement;
        });
    };
    for (const DataAccessClass& rows : kClasses) {
        const QStringList statements = rows.statements(sqlite.db().dialect());
        for (int i = 0; i < statements.size(); ++i) {
            const test::QueryPlan plan = test::queryPlan(sqlite.db(), statements[i]);
            EXPECT_EQ(!plan.wholeGrowingTables.isEmpty(), meant(rows.name, i))
                << rows.name << " statement " << i << ": " << statements[i].toStdString() << ": "
                << plan.text().toStdString();
        }
    }
}

}  // namespace
}  // namespace morva::domain
