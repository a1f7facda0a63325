// The developers' tracing, switched on as QT_LOGGING_RULES switches it on: it goes where Qt's
// messages go, and the log pane and the session log keep the system's own lines only.

#include <QLoggingCategory>
#include <QPushButton>

#include "ConsoleCardsFixture.h"

namespace {

QStringList traced;

void keepTraced(QtMsgType, const QMessageLogContext& context, const QString& message) {
    traced << QString::fromLatin1(context.category) + ": " + message;
}

class Tracing : public ConsoleCardsFixture {
  protected:
    void SetUp() override {
        ConsoleCardsFixture::SetUp();
        traced.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("ledcard.*.debug=true"));
        previous_ = qInstallMessageHandler(keepTraced);
    }
    void TearDown() override {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules({});
        ConsoleCardsFixture::TearDown();
    }

  private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(Tracing, NeverReachesTheLogPane) {
    WindowPage& f = openWithCards({"127.45.95.1"}, {"127.45.95.1:reply-bytes=10"});
    f.Button2()->click();
    EXPECT_EQ(traced.filter("ledcard.transport: TCP 127.45.95.1 sent ").size(), 1)
        << traced.join('\n').toStdString();
    EXPECT_EQ(traced.filter("ledcard.transport: TCP 127.45.95.1 received 10 bytes: 55 aa ").size(),
              1)
        << traced.join('\n').toStdString();
    EXPECT_TRUE(traced.contains("ledcard.scheduler: card 1 127.45.95.1 done: short-reply TCP"));
    EXPECT_FALSE(traced.filter("ledcard.journal: wrote ").isEmpty());
    EXPECT_EQ(logLines(), QStringList{"127.45.95.1:Receive Error!"});
}

} // namespace
