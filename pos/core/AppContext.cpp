/*
 * Opens, replaces and closes the three database connections that screens reach through the
 * context. Company databases pass through withKeys() before use, whether they become cnn or cnn3;
 * the machine database does not. A connection being reopened is dropped first, so a failed opening
 * leaves it empty rather than pointing at the old database.
 */
#include "pos/core/AppContext.h"

#include "schema/CompanyFiles.h"
#include "schema/DatabaseIni.h"
#include "schema/DatabaseOpening.h"
#include "schema/LookupIndexes.h"

namespace morva::core {
namespace {

// A company database opened by an older version may lack the keys and
// indexes a new one gets.
std::unique_ptr<db::Database> withKeys(std::unique_ptr<db::Database> database) {
    try {
        db::createLookupIndexes(*database);
    } catch (const db::DbError& error) {
        // Callers of the opening methods then have one exception type to handle, also when
        // creating the indexes fails.
        throw ConnectionError(error.message().toStdString());
    }
    return database;
}

}  // namespace

AppContext::AppContext(const QString& programFolder, MessageService& messages, const Clock& clock)
    : messages_(messages),
      clock_(clock),
      folder_(programFolder),
      installation_(folder_.path()),
      session_(folder_.path()),
      dialogs_(*this) {}

AppContext::~AppContext() = default;

db::Database& AppContext::cnn() const {
    // Checked in debug builds only; callers must have opened the connection, which hasCnn() tells.
    Q_ASSERT(cnn_);
    return *cnn_;
}

db::Database& AppContext::cnn2() const {
    Q_ASSERT(cnn2_);
    return *cnn2_;
}

db::Database& AppContext::cnn3() const {
    Q_ASSERT(cnn3_);
    return *cnn3_;
}

void AppContext::openMainDatabase() {
    const DatabaseIni ini = readDatabaseIni(folder_.databaseIni());
    // The old connection closes before the session changes to the new settings, so the two never
    // disagree.
    cnn_.reset();
    session_.useDatabaseIni(ini);
    cnn_ = withKeys(openMainCompanyDatabase(ini, installation_));
}

void AppContext::openMachineDatabase() {
    cnn2_.reset();
    cnn2_ = openEmbeddedFile(folder_.machineDatabase());
}

std::unique_ptr<db::Database> AppContext::openCompanyDatabase(const QString& baseDeDatos) {
    return withKeys(openCompanyFile(session_.companyFilesFolder(), baseDeDatos));
}

// The previous database, if any, is closed by the assignment, so references from cnn() end here.
void AppContext::useDatabase(std::unique_ptr<db::Database> database) { cnn_ = std::move(database); }

void AppContext::openCopyDatabase(const QString& baseDeDatos) {
    cnn3_.reset();
    cnn3_ = openCompanyDatabase(baseDeDatos);
}

void AppContext::closeCopyDatabase() { cnn3_.reset(); }

}  // namespace morva::core
