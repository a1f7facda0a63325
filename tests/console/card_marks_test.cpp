// Each card's outcome beside its list entry: the marks after a mixed fan-out, which never reach
// the list files and go when the list is edited; sending again to the cards that did not
// answer; and the export of the session's results.

#include <QAction>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ConsoleCardsFixture.h"
#include "console/MarkDelegate.h"
#include "tests/support/transport_support.h"

namespace {

// Cards on 127.45.60.x, FanOutParallel 1: one after the other, so a stop has cards to spare.
class CardMarks : public ConsoleCardsFixture {
  protected:
    // The short text beside each line of the list; empty for a line without a mark.
    static QStringList marks(const QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->data(MarkTextRole).toString();
        return texts;
    }
    static int iconsShown(const QListWidget* list) {
        int shown = 0;
        for (int row = 0; row < list->count(); ++row)
            shown += !list->item(row)->icon().isNull();
        return shown;
    }
};

// Answering, short reply, silent; the stop comes during the silent card's wait, so the last two
// cards are not reached.
TEST_F(CardMarks, MixedFanOutMarksEveryLineAndTheListFileKeepsTheEntries) {
    const QStringList hosts{"127.45.60.1", "127.45.60.2", "127.45.60.3", "127.45.60.4",
                            "127.45.60.5"};
    WindowPage& f = openWithCards(hosts, {"127.45.60.2:reply-bytes=10", "127.45.60.3:silent"});
    // Once two cards are done, the third one's wait has begun.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &f.window(), [&] {
        if (f.StatusText()->text().contains(": 2 of 5 cards")) {
            f.btnStop()->click();
            poll.stop();
        }
    });
    poll.start(5);
    f.Button2()->click();

    EXPECT_EQ(entries(f.lbIPList()), hosts) << "the entries stay as they were";
    EXPECT_EQ(marks(f.lbIPList()),
              QStringList({"ok 3.0A", "short", "no reply", "not reached", "not reached"}));
    EXPECT_EQ(iconsShown(f.lbIPList()), 5);
    const QString tip = f.lbIPList()->item(2)->toolTip();
    EXPECT_TRUE(tip.contains("Message at ") && tip.contains("no answer: no reply"))
        << tip.toStdString();
    EXPECT_TRUE(f.lbIPList()->item(3)->toolTip().contains("not reached"));
    EXPECT_TRUE(f.StatusText()->text().endsWith("; 4 did not"))
        << f.StatusText()->text().toStdString();
    EXPECT_TRUE(f.StatusText()->toolTip().contains("1 no reply, 1 short, 2 not reached"))
        << f.StatusText()->toolTip().toStdString();
    EXPECT_EQ(frames().size(), 3);
    EXPECT_TRUE(f.SendAgain()->isEnabled());

    f.Button6()->click();
    EXPECT_EQ(ListEntries(readFile(IpListFileName)), hosts);
    EXPECT_FALSE(readFile(IpListFileName).contains("reply"));
}

// A list changed in the editor is a list of other cards: its marks go, and with them sending
// again.
TEST_F(CardMarks, EditingAListClearsItsMarks) {
    WindowPage& f = openWithCards({"127.45.60.10", "127.45.60.11"}, {"127.45.60.11:reply-bytes=3"});
    f.Button2()->click();
    ASSERT_EQ(marks(f.lbIPList()), QStringList({"ok 3.0A", "short"}));
    ASSERT_TRUE(f.SendAgain()->isEnabled());

    f.Button1()->click();
    f.Button4()->click();

    EXPECT_EQ(entries(f.lbIPList()), QStringList({"127.45.60.10", "127.45.60.11"}));
    EXPECT_EQ(marks(f.lbIPList()), QStringList({"", ""}));
    EXPECT_EQ(iconsShown(f.lbIPList()), 0);
    EXPECT_FALSE(f.SendAgain()->isEnabled());
}

// Sending again repeats the message as it was sent, for the cards that did not answer only,
// though the text box has changed since; their marks are renewed and the others stay.
TEST_F(CardMarks, SendAgainReachesExactlyTheCardsThatDidNotAnswer) {
    const QStringList hosts{"127.45.60.20", "127.45.60.21", "127.45.60.22", "127.45.60.23"};
    WindowPage& f = openWithCards(hosts, {"127.45.60.21:reply-bytes=10", "127.45.60.23:close"});
    f.moNormalText()->setPlainText("Car park full");
    f.Button2()->click();
    const QList<QJsonObject> first = frames();
    ASSERT_EQ(first.size(), 4);
    const QString firstTip = f.lbIPList()->item(0)->toolTip();
    f.moNormalText()->setPlainText("Something else");
    ASSERT_TRUE(f.SendAgain()->isEnabled());

    f.SendAgain()->trigger();

    const QList<QJsonObject> again = frames().mid(first.size());
    QStringList reached;
    for (const QJsonObject& frame : again) {
        reached << frame["card"].toString();
        EXPECT_EQ(frame["payload"], first[0]["payload"]) << "the message as it was first sent";
    }
    EXPECT_EQ(reached, QStringList({"127.45.60.21", "127.45.60.23"}));
    EXPECT_TRUE(logLines().contains("Send again: Message to the 2 cards that did not answer"));
    EXPECT_EQ(marks(f.lbIPList()).mid(0, 3), QStringList({"ok 3.0A", "short", "ok 3.0A"}));
    EXPECT_EQ(f.lbIPList()->item(0)->toolTip(), firstTip);
    EXPECT_TRUE(f.StatusText()->text().startsWith("Message: 0 of 2 cards answered"))
        << f.StatusText()->text().toStdString();
    EXPECT_TRUE(f.SendAgain()->isEnabled()) << "the same two cards still did not answer";
}

// Another command marks the same cards afterwards (the unit-board test): the marks no longer
// tell the message's failures, so what is sent again is the unit-board program, to the card it
// did not reach.
TEST_F(CardMarks, SendAgainRepeatsTheCommandThatMarkedTheCardsLast) {
    WindowPage& f = openWithCards({"127.45.60.50", "127.45.60.51"}, {"127.45.60.51:reply-bytes=3"});
    f.Button2()->click();
    ASSERT_TRUE(f.SendAgain()->isEnabled());

    f.D1()->trigger();

    EXPECT_EQ(marks(f.lbIPList()), QStringList({"ok", "short"}));
    ASSERT_TRUE(f.SendAgain()->isEnabled());
    const qsizetype before = frames().size();
    f.SendAgain()->trigger();
    const QList<QJsonObject> again = frames().mid(before);
    ASSERT_FALSE(again.isEmpty());
    for (const QJsonObject& frame : again) {
        EXPECT_EQ(frame["card"].toString(), "127.45.60.51");
        EXPECT_EQ(frame["command"].toInt(), 0xDB) << "the unit-board program, not the message";
    }
    EXPECT_TRUE(logLines().contains(
        QStringLiteral("Send again: 单元板测试 to the 1 cards that did not answer")));
}

TEST_F(CardMarks, SendAgainIsDisabledWhenEveryCardAnswered) {
    WindowPage& f = openWithCards({"127.45.60.30", "127.45.60.31"});
    EXPECT_FALSE(f.SendAgain()->isEnabled()) << "nothing sent yet";
    f.Button16()->click();
    EXPECT_EQ(marks(f.lbIPList()), QStringList({"ok 3.0A", "ok 3.0A"}));
    EXPECT_FALSE(f.SendAgain()->isEnabled());
}

// The export read back: a byte-order mark, the header and a quoted row per card, each ending
// in CR LF; a file that cannot be written is reported with the reason.
TEST_F(CardMarks, ExportWritesTheSessionsResults) {
    WindowPage& f = openWithCards({"127.45.60.40", "127.45.60.41"}, {"127.45.60.41:reply-bytes=3"});
    EXPECT_FALSE(f.ExportResults()->isEnabled()) << "no results yet";
    f.Button16()->click();
    f.btnCorectTime()->click();
    ASSERT_TRUE(f.ExportResults()->isEnabled());

    chosenFile = path("results.csv");
    answerResultsDialogs();
    f.ExportResults()->trigger();
    const QByteArray csv = readFile("results.csv");
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF\"card\",\"link\",\"command\",\"outcome\",\"reason\","
                               "\"version\",\"time\",\"version before\",\"detail\"\r\n"))
        << csv.toStdString();
    const QList<QByteArray> rows = csv.mid(3).split('\n');
    ASSERT_EQ(rows.size(), 6) << "header, four rows and the end of the last";
    EXPECT_TRUE(rows[1].startsWith("\"127.45.60.40\",\"TCP\",\"BreakOff\",\"answered\",\"\","
                                   "\"3.0A\",\""));
    EXPECT_TRUE(rows[4].startsWith("\"127.45.60.41\",\"TCP\",\"Calibration\",\"no answer\","
                                   "\"short-reply\",\"\",\""))
        << rows[4].toStdString();
    EXPECT_TRUE(rows[4].endsWith("\"\r"));
    EXPECT_TRUE(logLines().last().startsWith("4 card results saved to "));

    chosenFile = path("no-such-folder/results.csv");
    f.ExportResults()->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Cannot write results file " + chosenFile + ": "))
        << messages[0].toStdString();
    EXPECT_EQ(readFile("results.csv"), csv) << "the earlier export is untouched";
}

} // namespace
