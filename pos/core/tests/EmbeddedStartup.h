#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/Startup.h"
#include "schema/Clock.h"

namespace morva::core::test {

// Start-ups of program folders on the embedded engine, in a folder of their own.
class EmbeddedStartup : public ::testing::Test {
protected:
    bool start(const QString& folder) {
        ctx = std::make_unique<AppContext>(folder, messages, clock);
        return startUp(*ctx, {});
    }
    QString home() const { return QDir(dir_.path()).filePath(QStringLiteral("Morva_Lorimet_5")); }

    QTemporaryDir dir_;
    RecordedMessages messages;
    FixedClock clock{QDateTime(QDate(2024, 5, 17), QTime(10, 30))};
    std::unique_ptr<AppContext> ctx;
};

}  // namespace morva::core::test
