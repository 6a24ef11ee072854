#pragma once

// An embedded company for the benchmarks of the after-sales services: its
// database in a temporary folder, the context around it and a printer that
// prints nothing.
#include <QTemporaryDir>
#include <memory>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/devices/PrintRule.h"
#include "schema/Clock.h"
#include "schema/Database.h"
#include "schema/SchemaBuilder.h"

namespace morva::bench {

struct NoSink : devices::TicketSink {
    void print(const report::Document&, const QString&) override {}
    void preview(const report::Document&, const QString&) override {}
    void writeText(const QStringList&, const QString&) override {}
};

struct BenchCompany {
    QTemporaryDir dir;
    core::RecordedMessages messages;
    core::FixedClock clock{QDateTime(QDate(2024, 5, 17), QTime(10, 30))};
    core::AppContext ctx{dir.path(), messages, clock};
    NoSink sink;

    // The company database in the file `name`, with the whole schema.
    explicit BenchCompany(const QString& name) {
        db::ConnectionSettings s;
        s.path = dir.filePath(name);
        ctx.useDatabase(std::make_unique<db::Database>(s));
        db::createCompanyDatabase(ctx.cnn());
    }
    db::Database& db() { return ctx.cnn(); }
    devices::Printer printer() {
        return devices::Printer{sink, report::TemplateLocator(dir.path(), dir.path()), [](const QString&) {}};
    }
};

}  // namespace morva::bench
