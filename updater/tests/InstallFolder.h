#pragma once

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "schema/Clock.h"
#include "schema/Database.h"
#include "tests/support/TestDatabase.h"
#include "updater/UpdateDriver.h"
#include "updater/UpdateUi.h"

namespace morva::updater::test {

// Records what an update shows; answers questions as told (no answer: No).
class RecordingUi : public UpdateUi {
public:
    void status(const QString& text) override { statuses << text; }
    void log(const QString& line) override { lines << line; }
    void keepLogLines(qsizetype count) override { lines.resize(count); }
    void progress(int position, int maximum) override { lastProgress = {position, maximum}; }
    bool question(const QString& text) override {
        questions << text;
        return answer.value_or(false);
    }
    void message(const QString& text) override { messages << text; }
    void endPage(EndPage page) override { end = page; }

    bool logged(const QString& text) const;
    qsizetype countLogged(const QString& text) const;

    std::optional<bool> answer;
    QStringList statuses, lines, questions, messages;
    std::pair<int, int> lastProgress{0, 0};
    std::optional<EndPage> end;
};

// A clock one second later at every reading.
class TickingClock : public core::Clock {
public:
    explicit TickingClock(QDateTime start) : at_(std::move(start)) {}
    QDateTime now() const override {
        QDateTime now = at_;
        at_ = at_.addSecs(1);
        return now;
    }

private:
    mutable QDateTime at_;
};

// Whether only the file's owner may read and write it.
bool ownerOnly(const QString& path);

inline QDateTime december15() { return QDateTime(QDate(2017, 12, 15), QTime(14, 3, 9)); }

// A program folder with BaseDeDatos.ini, the main company (on the engine
// under test), the per-machine database and an "Archivos" package folder.
class InstallFolder {
public:
    explicit InstallFolder(db::Engine engine);

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    QString package(const QString& name) const;
    void writePackage(const QString& name, const QByteArray& content) const;

    db::Database& main() { return *main_; }
    // An embedded company database beside the main one, listed in Tbl_app_empresas.
    std::unique_ptr<db::Database> addCompany(const QString& empresa, const QString& baseDeDatos,
                                             const QString& version);
    std::unique_ptr<db::Database> openFile(const QString& name) const;
    void setVersion(db::Database& db, const QString& version);
    QString version(db::Database& db);
    QStringList logFiles() const;
    // The main company's backup taken at `stamp` ("15122017140309"): a file
    // on SQLite, a dump on PostgreSQL.
    QString mainBackup(const QString& stamp) const;

    UpdateDriver::Result run(UpdateUi& ui, const core::Clock& clock, QList<UpgradeStep> steps, bool mainMachine = true);

private:
    QTemporaryDir dir_;
    std::unique_ptr<morva::test::TestDatabase> server_;
    std::unique_ptr<db::Database> main_;
};

}  // namespace morva::updater::test
