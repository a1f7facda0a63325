// The window's watch of the active list: its rounds mark the cards, a card silenced between
// rounds is one line in the log pane and one transition in the journal, a command started during
// the watch runs on its own and the watch goes on after it, Stop ends it, and the status line
// counts the cards answering and the seconds to the next round in the window's language.

#include <functional>

#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSpinBox>
#include <QThread>

#include "ConsoleCardsFixture.h"
#include "console/CaptionLanguage.h"
#include "console/MarkDelegate.h"
#include "journal/SiteJournal.h"
#include "transport/ComPort.h"

namespace {

// The version query every round sends each card.
constexpr int VersionQuery = 0xC5;
// Intervals short enough to keep the tests quick, long enough for the test to act between rounds.
constexpr double ShortEvery = 0.3;

class WindowWatchTest : public ConsoleCardsFixture {
  protected:
    // Lets the window run until done() holds; false once HangLimitMs have gone by first.
    static bool runUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > HangLimitMs)
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        return true;
    }
    static bool runUntilRounds(WindowPage& f, int rounds) {
        return runUntil([&] { return f.watch()->rounds() >= rounds && !f.watch()->inRound(); });
    }
    static QStringList marks(const QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->data(MarkTextRole).toString();
        return texts;
    }
    // The pane's lines that name the card.
    QStringList linesAbout(const QString& card) const { return logLines().filter(card); }
    // What the journal keeps: every watch (their ids count from 1), every transition as "card
    // word", and how many runs.
    struct Kept {
        QList<JournalWatch> watches;
        QStringList transitions;
        int runs = 0;
    };
    Kept journaled() const {
        SiteJournal journal;
        EXPECT_TRUE(journal.open(path(SiteJournalFileName), SiteJournal::Access::Read));
        Kept kept;
        for (qint64 id = 1; const std::optional<JournalWatch> watch = journal.watch(id); ++id)
            kept.watches << *watch;
        TransitionCursor transitions = journal.transitions();
        for (JournalTransition row; transitions.next(row);)
            kept.transitions << row.transition.card + ' ' + TransitionWord(row.transition);
        RunCursor runs = journal.runs();
        for (JournalRun run; runs.next(run);)
            ++kept.runs;
        return kept;
    }
};

// Round 1 marks every card; the third is silenced, and the rounds after it mark it and say so
// once, in the pane as ledcard prints it and in the journal, of a watch started from the window.
// The rounds are no command runs: the journal keeps no run of them. Stop ends the watch.
TEST_F(WindowWatchTest, RoundsMarkTheCardsAndACardSilencedBetweenThemIsOneTransition) {
    const QStringList hosts{"127.37.1.1", "127.37.1.2", "127.37.1.3"};
    Cardsim silenced;
    ASSERT_TRUE(silenced.start({"--card", hosts[2]}));
    WindowPage& f = openWithCards(hosts.mid(0, 2));
    f.lbIPList()->addItem(hosts[2]);
    f.watch()->start(ShortEvery);
    EXPECT_FALSE(f.WatchList()->isEnabled());
    EXPECT_TRUE(f.btnStop()->isEnabled()) << "Stop ends the watch between rounds";

    ASSERT_TRUE(runUntilRounds(f, 1));
    EXPECT_EQ(marks(f.lbIPList()), QStringList({"ok 3.0A", "ok 3.0A", "ok 3.0A"}));
    silenced.hold();
    ASSERT_TRUE(runUntilRounds(f, 3));
    EXPECT_EQ(marks(f.lbIPList()), QStringList({"ok 3.0A", "ok 3.0A", "no reply"}));
    EXPECT_TRUE(f.cards(CardList::Ip).failed(2));
    EXPECT_FALSE(f.cards(CardList::Ip).failed(0));
    EXPECT_TRUE(f.lbIPList()->item(2)->toolTip().contains("Watch at ")) << "the mark's command";

    const QStringList said = linesAbout(hosts[2]);
    ASSERT_EQ(said.size(), 1) << logLines().join('\n').toStdString();
    static const QRegularExpression stamped(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d (.*)$"));
    const QRegularExpressionMatch line = stamped.match(said[0]);
    ASSERT_TRUE(line.hasMatch()) << said[0].toStdString();
    EXPECT_EQ(line.captured(1), hosts[2] + ": stopped answering (no reply)");
    EXPECT_TRUE(linesAbout(hosts[0]).isEmpty()) << "no line of a card that kept answering";

    const int made = f.watch()->rounds();
    f.btnStop()->click();
    EXPECT_FALSE(f.watch()->watching());
    EXPECT_TRUE(logLines().last().endsWith(
        QStringLiteral("the watch ended: stopped after %1 rounds").arg(made)))
        << logLines().last().toStdString();
    EXPECT_TRUE(f.WatchList()->isEnabled());
    EXPECT_FALSE(f.btnStop()->isEnabled());
    EXPECT_EQ(f.StatusText()->text().left(17), "Watch ended after");

    const Kept kept = journaled();
    EXPECT_EQ(kept.transitions, QStringList{hosts[2] + " stopped-answering"});
    ASSERT_EQ(kept.watches.size(), 1);
    EXPECT_EQ(kept.watches[0].origin, OriginWindow);
    EXPECT_EQ(kept.watches[0].cards, 3);
    EXPECT_TRUE(kept.watches[0].endedAt.isValid());
    EXPECT_EQ(kept.watches[0].rounds, made);
    EXPECT_TRUE(kept.watches[0].outcome.startsWith("stopped after "))
        << kept.watches[0].outcome.toStdString();
    EXPECT_EQ(kept.runs, 0) << "the rounds are no command runs";
    silenced.resume();
}

// A command started between rounds runs on its own: no round comes between its frames, though
// one comes due while it runs; that round follows once the command has ended, and the watch goes
// on. The status line tells the command's outcome until the watch's next round.
TEST_F(WindowWatchTest, ACommandStartedDuringTheWatchRunsAndTheWatchResumesAfterIt) {
    const QStringList hosts{"127.37.2.1", "127.37.2.2"};
    // The command's frames take longer than the interval: a round comes due while it runs.
    WindowPage& f = openWithCards(hosts, {hosts[1] + ":delay=400"});
    f.watch()->start(ShortEvery);
    ASSERT_TRUE(runUntilRounds(f, 1));
    const int before = f.watch()->rounds();

    f.Button2()->click();
    EXPECT_TRUE(f.StatusText()->text().contains("2 of 2 cards answered"))
        << f.StatusText()->text().toStdString();
    EXPECT_EQ(f.watch()->rounds(), before) << "no round while the command ran";
    EXPECT_TRUE(f.watch()->watching());
    EXPECT_TRUE(logLines().filter("Busy").isEmpty()) << logLines().join('\n').toStdString();

    ASSERT_TRUE(runUntilRounds(f, before + 2));
    EXPECT_TRUE(f.StatusText()->text().startsWith("Watching 2 cards: 2 answering, "))
        << f.StatusText()->text().toStdString();

    // The frames in the order the cards took them: the command's two messages together, rounds
    // before and after.
    QList<int> commands;
    for (const QJsonObject& frame : frames())
        commands << frame["command"].toInt();
    const qsizetype first = std::find_if(commands.begin(), commands.end(),
                                         [](int command) { return command != VersionQuery; }) -
                            commands.begin();
    ASSERT_LT(first + 1, commands.size());
    EXPECT_NE(commands[first + 1], VersionQuery) << "a round came between the command's frames";
    EXPECT_EQ(commands.mid(0, first), QList<int>(first, VersionQuery));
    EXPECT_EQ(commands.mid(first + 2), QList<int>(commands.size() - first - 2, VersionQuery));
    EXPECT_GE(commands.size() - first - 2, 4) << "two rounds after the command";
    f.btnStop()->click();
    EXPECT_FALSE(f.watch()->watching());
}

// A command started during a round stops that round before its next card; the round is left
// out, the command runs on its own, and the watch resumes with its next round.
TEST_F(WindowWatchTest, ACommandStartedDuringARoundStopsTheRoundFirst) {
    const QStringList hosts{"127.37.5.1", "127.37.5.2", "127.37.5.3"};
    // The first card's answer is late: the click comes while the round waits for it.
    WindowPage& f = openWithCards(hosts, {hosts[0] + ":delay=300"});
    int roundsBefore = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &f.window(), [&] {
        if (f.watch()->inRound()) {
            EXPECT_TRUE(f.Button2()->isEnabled());
            roundsBefore = f.watch()->rounds();
            f.Button2()->click();
            poll.stop();
        }
    });
    poll.start(5);
    f.watch()->start(ShortEvery);
    ASSERT_TRUE(runUntil([&] { return frames().size() >= 4; }));
    EXPECT_EQ(f.watch()->rounds(), 0) << "the stopped round is left out";
    ASSERT_TRUE(runUntilRounds(f, 1));
    EXPECT_EQ(roundsBefore, 0);
    EXPECT_TRUE(logLines().filter("Busy").isEmpty()) << logLines().join('\n').toStdString();
    EXPECT_TRUE(f.watch()->watching());

    QList<int> commands;
    for (const QJsonObject& frame : frames())
        commands << frame["command"].toInt();
    ASSERT_GE(commands.size(), 7) << "one card of the stopped round, the command's three, a round";
    EXPECT_EQ(commands[0], VersionQuery);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(commands[i], VersionQuery) << "the command's frame " << i;
    EXPECT_EQ(commands.mid(4), QList<int>(commands.size() - 4, VersionQuery));
    f.btnStop()->click();
}

// A dialog the person has open pauses the watch; it resumes once the dialog is closed.
TEST_F(WindowWatchTest, AnOpenDialogPausesTheWatch) {
    WindowPage& f = openWithCards({"127.37.6.1"});
    f.watch()->start(0.05);
    ASSERT_TRUE(runUntilRounds(f, 1));
    int opened = -1;
    int closing = -1;
    answerDialogs([&](QDialog& dialog) {
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        opened = f.watch()->rounds();
        // Several intervals go by while it is open.
        QElapsedTimer open;
        open.start();
        while (open.elapsed() < 300) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        closing = f.watch()->rounds();
        dialog.hide();
        return int(QDialog::Rejected);
    });
    f.T1()->trigger();
    EXPECT_EQ(closing, opened);
    EXPECT_TRUE(runUntilRounds(f, opened + 1)) << "the watch resumes";
    f.btnStop()->click();
}

// Stop during a round stops it before its next card; the round is left out and the watch ends.
// Closing the window between rounds ends it too, as the journal says.
TEST_F(WindowWatchTest, StopDuringARoundAndClosingTheWindowEndTheWatch) {
    const QStringList hosts{"127.37.3.1", "127.37.3.2", "127.37.3.3"};
    WindowPage& f = openWithCards(hosts, {hosts[0] + ":delay=300"});
    // The round runs in the window's event loop, where the click comes.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &f.window(), [&] {
        if (f.watch()->inRound()) {
            f.btnStop()->click();
            poll.stop();
        }
    });
    poll.start(5);
    f.watch()->start(ShortEvery);
    ASSERT_TRUE(runUntil([&] { return !f.watch()->watching(); }));
    EXPECT_TRUE(marks(f.lbIPList()).filter("ok").isEmpty()) << "the stopped round marks nothing";
    EXPECT_TRUE(logLines().last().endsWith("the watch ended: stopped after 0 rounds"))
        << logLines().last().toStdString();
    EXPECT_TRUE(f.Button2()->isEnabled()) << "what the round held is given back";

    f.watch()->start(ShortEvery);
    ASSERT_TRUE(runUntilRounds(f, 1));
    // Esc (the menu's Stop) cancels the list editor first, as it does while nothing runs.
    f.window().show();
    f.Button1()->click();
    f.StopCommand()->trigger();
    EXPECT_FALSE(f.pnlEdit()->isVisible());
    EXPECT_TRUE(f.watch()->watching());
    f.window().close();
    EXPECT_FALSE(f.watch()->watching());
    const Kept kept = journaled();
    ASSERT_EQ(kept.watches.size(), 2);
    EXPECT_EQ(kept.watches[0].outcome, "stopped after 0 rounds");
    EXPECT_TRUE(kept.watches[1].outcome.startsWith("the window closed after "))
        << kept.watches[1].outcome.toStdString();
}

// The ID list over the serial line: the rounds mark its lines, and the device is held only during
// a round. A round that finds it taken by another program is skipped, said once, and the round
// after it is let go reaches the cards again.
TEST_F(WindowWatchTest, SerialListHoldsTheLineOnlyDuringItsRounds) {
    ASSERT_TRUE(startSerialCards("1,2"));
    writeFile(SettingsFileName, "[COMUNICATION]\r\nComType=2\r\nComSelect=1\r\nComBaud=0\r\nCom1=" +
                                    line().toUtf8() + "\r\n");
    WindowPage& f = openForm();
    f.lbAddrList()->clear();
    f.lbAddrList()->addItems({"1", "2"});
    f.watch()->start(ShortEvery);
    ASSERT_TRUE(runUntilRounds(f, 1));
    EXPECT_EQ(marks(f.lbAddrList()), QStringList({"ok 3.0A", "ok 3.0A"}));

    QString failure;
    std::unique_ptr<QSerialPort> other = OpenExclusivePort(line(), 9600, failure);
    ASSERT_TRUE(other) << "free between rounds: " << failure.toStdString();
    const int taken = f.watch()->rounds();
    ASSERT_TRUE(runUntilRounds(f, taken + 2));
    other.reset();
    ASSERT_TRUE(runUntil([&] { return logLines().last().endsWith(ReachedAgainLine); }))
        << logLines().join('\n').toStdString();
    const QStringList skipped = logLines().filter("the round is skipped");
    ASSERT_EQ(skipped.size(), 1) << logLines().join('\n').toStdString();
    EXPECT_TRUE(skipped[0].contains(line() + ": cannot open the serial device (it is in use by "
                                             "another program)"))
        << skipped[0].toStdString();
    f.btnStop()->click();
}

// "Watch this list…" asks the interval, 60 s at first and the one last given after; the status
// line counts down to the next round, in the plural form of the number of cards and in the
// window's language.
TEST_F(WindowWatchTest, TheDialogAsksTheIntervalAndTheStatusLineCountsInEveryLanguage) {
    CaptionCatalogues catalogues(true, {QStringLiteral(LEDTOOL_CATALOGUE_DIR)},
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    ASSERT_TRUE(catalogues.use(CaptionLanguage::English));
    WindowPage& f = openWithCards({"127.37.4.1"});
    f.setCaptionCatalogues(&catalogues);
    QList<int> asked;
    answerDialogs([&](QDialog& dialog) {
        auto* every = dialog.findChild<QSpinBox*>("watchEvery");
        asked << every->value();
        EXPECT_EQ(every->minimum(), 1);
        every->setValue(120);
        return int(QDialog::Accepted);
    });
    f.WatchList()->trigger();
    ASSERT_TRUE(runUntilRounds(f, 1));
    EXPECT_EQ(f.StatusText()->text(), "Watching 1 card: 1 answering, next round in 120 s");
    f.CaptionsDesign()->trigger();
    QCoreApplication::processEvents(); // the change of language is posted
    EXPECT_EQ(f.StatusText()->text(), "正在监视 1 个控制卡：1 个应答，120 秒后下一轮");
    f.btnStop()->click();
    EXPECT_EQ(f.StatusText()->text(), "监视已结束，共 1 轮");
    f.CaptionsEnglish()->trigger();
    QCoreApplication::processEvents(); // the change of language is posted
    EXPECT_EQ(f.StatusText()->text(), "Watch ended after 1 round");

    f.lbIPList()->addItem("127.37.4.2");
    f.WatchList()->trigger();
    EXPECT_EQ(asked, QList<int>({60, 120})) << "the interval given last is remembered";
    EXPECT_TRUE(f.StatusText()->text().startsWith("Watching 2 cards: "))
        << f.StatusText()->text().toStdString();
    f.btnStop()->click();
}

} // namespace
