/*
 * Checks that a dialog asked for through the context is refused with std::logic_error before
 * startUp has run, then built at the first get and handed back as the same object later. The
 * counter raised in the dialog's constructor tells a second build from a repeated return.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QTemporaryDir>

#include "pos/core/AppContext.h"
#include "pos/core/MessageService.h"
#include "pos/core/Startup.h"
#include "schema/Clock.h"

namespace morva::core {
namespace {

int made = 0;

// Reads the database while it is built, as several real dialogs do.
class TFrmPrueba : public QDialog {
public:
    explicit TFrmPrueba(AppContext& ctx) {
        ++made;
        rows = ctx.cnn().scalar(QStringLiteral("select count(*) from Tbl_app_empresas")).toInt();
    }
    int rows = 0;
};

TEST(LongLivedDialogsTest, MadeOnFirstUseOnceAndOnlyWithAnOpenDatabase) {
    QTemporaryDir dir;
    RecordedMessages messages;
    SystemClock clock;
    AppContext ctx(dir.filePath(QStringLiteral("home")), messages, clock);
    made = 0;
    EXPECT_THROW(ctx.dialogs().get<TFrmPrueba>(), std::logic_error);
    // Still 0, so the refusal comes before the dialog's constructor body starts.
    EXPECT_EQ(made, 0);
    ASSERT_TRUE(startUp(ctx, {}));
    EXPECT_FALSE(ctx.dialogs().exists<TFrmPrueba>());
    TFrmPrueba& first = ctx.dialogs().get<TFrmPrueba>();
    EXPECT_EQ(first.rows, 1);
    EXPECT_EQ(&ctx.dialogs().get<TFrmPrueba>(), &first);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(ctx.dialogs().exists<TFrmPrueba>());
}

}  // namespace
}  // namespace morva::core
