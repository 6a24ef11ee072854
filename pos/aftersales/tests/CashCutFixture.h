#pragma once

#include <QDateTime>

#include "pos/aftersales/cashcut/CashCutService.h"
#include "pos/core/MessageService.h"
#include "pos/core/Settings.h"
#include "pos/devices/testing/RecordingSink.h"
#include "tests/support/TestDatabase.h"

namespace morva::aftersales::test {

// 2024-03-15, cashier 2 "Cajera", rate 18.50, rows uncounted unless said:
// sales 100 (counted; 40 cash), 101 (116 cash), 102 (232 card), 103 (58:
// 50 cash, 8 e-wallet), 104 of user 3 (500 cash), one line each; a
// withdrawal of 100; a credit row of 300 with payment lines of 150 cash and
// 200 cheque; layaway payments of 80 cash, 120 card and 500 cash cancelled;
// a running cash of 166.
class CashCutTest : public morva::test::EngineTest {
protected:
    void SetUpWithDatabase() override;

    CashCutService service();
    // The service of another till, on its own connection.
    CashCutService service(db::Database& on, core::RecordedMessages& shown);
    // The fund, then the declaration of cash 610, dollars 10, cards 350,
    // cheques 200, printed with `filter`.
    CutTotals fundAndDeclare(const CutFilter& filter);
    bool counted(const QString& table, const QString& where);
    int count(const QString& sql);

    const QDate day{2024, 3, 15};
    const QDateTime at{day, QTime(20, 0)};
    core::Settings conf;
    core::RecordedMessages messages;
    devices::test::RecordingSink sink;
};

}  // namespace morva::aftersales::test
