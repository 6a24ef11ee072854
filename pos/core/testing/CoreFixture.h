#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "schema/Clock.h"
#include "tests/support/TestDatabase.h"

namespace morva::core {
class Program;
}

namespace morva::core::test {

// A program folder whose BaseDeDatos.ini points at a main database on the
// engine under test: an SQLite file in the folder, or the test server's
// schema (with the login in Instalacion.ini and a shared files folder for
// the company files); beside it the per-machine database.
class CoreFixture : public morva::test::EngineTest {
protected:
    void SetUpWithDatabase() override;
    void TearDown() override;

    QString home() const { return home_.path(); }
    void writeFile(const QString& name, const QByteArray& content) const;
    // A context over the folder, started as the program starts; false when
    // the start-up failed.
    bool startContext();

    // Another workstation of the same program (for work on a thread of its
    // own): a context on `cnn` telling `shown`, with this one's folder,
    // clock, user and settings.
    std::unique_ptr<AppContext> workstation(std::unique_ptr<db::Database> cnn, MessageService& shown) const;

    // A company database file with its row in the main database.
    std::unique_ptr<db::Database> addCompany(const QString& name, bool sincronizar, bool separada);
    // A user of the database; `password` stored as given.
    void addUser(db::Database& db, int id, const QString& usuario, const QString& storedPassword,
                 const QString& nombre);
    void setSetting(db::Database& db, int id, const QString& valor);
    // Once the new-password dialog of a login with the shipped password shows,
    // types `password` in both boxes and accepts it.
    void answerNewPasswordLater(const QString& password);
    // The first login of a new program folder through its login window:
    // "admin"/"admin", then `newPassword` when the program asks for one.
    bool firstLogin(Program& program, const QString& newPassword);

    QTemporaryDir home_;
    RecordedMessages messages;
    FixedClock clock{QDateTime(QDate(2024, 5, 17), QTime(10, 30))};
    std::unique_ptr<AppContext> ctx;
};

}  // namespace morva::core::test
