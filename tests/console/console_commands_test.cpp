// The console's command handlers: buttons and menu items reach their commands with what the
// controls hold, the test cycle's captions, and the controls a running command disables.

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include "ConsoleFixture.h"
#include "protocol/MessageFrames.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SimulatedCards.h"
#include "tests/support/transport_support.h"

namespace {

class ConsoleCommands : public ConsoleFixture, protected SimulatedCards {
  protected:
    // cardsim cards: TCP on 127.45.x.y addresses, serial IDs on a pseudo-terminal that serial
    // port 3 opens.
    void useLists(WindowPage& f, const QStringList& ips, const QStringList& ids) {
        f.lbIPList()->clear();
        f.lbIPList()->addItems(ips);
        f.lbAddrList()->clear();
        f.lbAddrList()->addItems(ids);
    }
    void useSerialLine() {
        Settings.ComType = 2;
        Settings.ComSelect = 3;
        Settings.ComDevices[3] = line();
    }
};

// Whichever route starts or stops the cycle, the button and the menu item show its state; the
// design caption counts as stopped, so the first use starts it.
TEST_F(ConsoleCommands, TestButtonAndMenuItemShowTheCycleState) {
    WindowPage& f = openForm();
    EXPECT_EQ(f.btnTest()->text(), "TEST START");
    f.setTestCounter(12);
    const struct {
        const char* route;
        std::function<void()> use;
        bool running;
    } steps[] = {{"menu first", [&] { f.C2()->trigger(); }, true},
                 {"button", [&] { f.btnTest()->click(); }, false},
                 {"button again", [&] { f.btnTest()->click(); }, true},
                 {"menu", [&] { f.C2()->trigger(); }, false}};
    for (const auto& step : steps) {
        step.use();
        EXPECT_EQ(f.Timer1()->isActive(), step.running) << step.route;
        EXPECT_EQ(f.btnTest()->text(), step.running ? "停止测试" : "开始测试") << step.route;
        EXPECT_EQ(f.C2()->text(), step.running ? "控制卡测试停止[&C]" : "控制卡测试[&C]")
            << step.route;
    }
    EXPECT_EQ(f.testCounter(), 0);
    EXPECT_EQ(f.Timer1()->interval(), 1000);
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(log[i].startsWith(i % 2 == 0 ? "开始测试" : "停止测试"))
            << log[i].toStdString();
}

// A log line of the test cycle: its caption directly followed by the time.
bool IsCaptionAndTime(const QString& line, const QString& caption) {
    static const QRegularExpression time(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    return line.startsWith(caption) && time.match(line.mid(caption.size())).hasMatch();
}

// A tick that finds the interval 0 sends its round and stops the timer; nothing more is logged
// and the captions still show the cycle on, until the next click stops it with its line.
TEST_F(ConsoleCommands, TickWithoutIntervalStopsTheTicksUntilTheNextClick) {
    ASSERT_TRUE(startCards({"--card", "127.45.0.3"}));
    WindowPage& f = openForm();
    Settings.ComType = 1;
    Settings.Interval = 0;
    useLists(f, {"127.45.0.3"}, {"1"});
    f.btnTest()->click();
    f.tick(); // the first tick comes due

    EXPECT_FALSE(f.Timer1()->isActive()) << "no further tick comes due";
    EXPECT_EQ(f.btnTest()->text(), "停止测试");
    EXPECT_EQ(f.C2()->text(), "控制卡测试停止[&C]");
    ASSERT_EQ(logLines().size(), 2);
    EXPECT_TRUE(IsCaptionAndTime(logLines()[0], "开始测试")) << logLines()[0].toStdString();
    EXPECT_TRUE(logLines()[1].startsWith("127.45.0.3-")) << logLines()[1].toStdString();
    EXPECT_EQ(frames().size(), 1);

    f.btnTest()->click();
    EXPECT_EQ(f.btnTest()->text(), "开始测试");
    EXPECT_EQ(f.C2()->text(), "控制卡测试[&C]");
    ASSERT_EQ(logLines().size(), 3);
    EXPECT_TRUE(IsCaptionAndTime(logLines()[2], "停止测试")) << logLines()[2].toStdString();
    EXPECT_FALSE(f.Timer1()->isActive());
    EXPECT_EQ(frames().size(), 1);
    EXPECT_TRUE(messages.isEmpty());
}

struct TickErrorCase {
    const char* name = "";
    bool serialLink = {};  // over serial the ID line "x"; over Ethernet texts too long for a frame
    const char* card = {}; // a card of its own, as the cases run side by side
    const char* message = {};
};

class TickError : public ConsoleCommands, public ::testing::WithParamInterface<TickErrorCase> {};

// An error that would come back at every tick stops the cycle at the first: one box, one line.
TEST_P(TickError, StopsTheCycleWithOneBox) {
    const TickErrorCase& c = GetParam();
    ASSERT_TRUE(startCards({"--card", c.card}));
    WindowPage& f = openForm();
    Settings.Interval = 10;
    if (c.serialLink) {
        useSerialLine();
        useLists(f, {}, {"x"});
    } else {
        Settings.ComType = 1;
        useLists(f, {c.card}, {"1"});
        // As the commands' own test has it: 1200 bytes of text and "[v1][m3][s5]" spoken.
        for (QPlainTextEdit* text : {f.moNormalText(), f.moEnterText(), f.moOutText()})
            text->setPlainText(QString(600, QLatin1Char('C')));
        f.moEnterAudio()->clear();
        f.moOutAudio()->clear();
        f.voice().seVolume->setValue(1);
        f.voice().cbSpeaker->setCurrentIndex(0);
        f.voice().sepacing->setValue(5);
    }
    QString captionDuringBox;
    whileTold = [&] { captionDuringBox = f.btnTest()->text(); };
    f.btnTest()->click();
    f.tick();

    EXPECT_EQ(captionDuringBox, "开始测试") << "the box shows a stopped cycle";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(": ") + c.message))
        << messages[0].toStdString();
    EXPECT_EQ(logLines().filter("Test cycle stopped: "),
              QStringList{QStringLiteral("Test cycle stopped: ") + c.message});
    EXPECT_FALSE(f.Timer1()->isActive()) << "no further tick comes due";
    EXPECT_EQ(f.btnTest()->text(), "开始测试");
    EXPECT_EQ(f.C2()->text(), "控制卡测试[&C]");
    EXPECT_TRUE(frames().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, TickError,
    ::testing::Values(TickErrorCase{.name = "IdLineIsNoNumber",
                                    .serialLink = true,
                                    .card = "127.45.0.4",
                                    .message = "'x' is not a valid integer value"},
                      TickErrorCase{
                          .name = "FrameTooLongForTheNetwork",
                          .card = "127.45.0.7",
                          .message = "The frame is 1313 bytes long; at most 1024 bytes can be "
                                     "sent over the network. Shorten the text."}),
    CaseName());

// The dialog stays up until the first tick has run in its event loop (or, should none come,
// until HangLimitMs have passed), then it is closed.
TEST_F(ConsoleCommands, TicksGoOnWhileADialogIsOpen) {
    WindowPage& f = openForm();
    useLists(f, {}, {});
    f.btnTest()->click();
    ASSERT_TRUE(f.Timer1()->isActive()) << "the first click starts the cycle";
    bool tickedWhileOpen = false;
    answerDialogs([&](QDialog& dialog) {
        const QDeadlineTimer giveUp(HangLimitMs);
        auto* poll = new QTimer(&dialog);
        QObject::connect(poll, &QTimer::timeout, &dialog, [&, poll, giveUp] {
            tickedWhileOpen = f.testCounter() == 1 && dialog.isVisible();
            if (tickedWhileOpen || giveUp.hasExpired()) {
                poll->stop();
                dialog.reject();
            }
        });
        poll->start(10);
        return dialog.exec();
    });
    f.T1()->trigger();
    EXPECT_TRUE(tickedWhileOpen);
    EXPECT_EQ(f.testCounter(), 1);
    EXPECT_EQ(f.Timer1()->interval(), 30000);
}

TEST_F(ConsoleCommands, SwitchAndRelaySendWhileTheirDialogsAreOpen) {
    ASSERT_TRUE(startCards({"--card", "127.45.0.1"}));
    WindowPage& f = openForm();
    useLists(f, {"127.45.0.1"}, {"1"});
    answerDialogs(
        [&] {
            f.screenSwitch().rbOFF->setChecked(true);
            f.screenSwitch().Button23->click();
        },
        false);
    f.P2()->trigger();
    answerDialogs(
        [&] {
            f.relay().cbRelay2->setChecked(true);
            f.relay().Button24->click();
        },
        false);
    f.R1()->trigger();

    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0]["command"].toInt(), 0xC6);
    EXPECT_EQ(sent[0]["payload"].toString(), "010000");
    EXPECT_EQ(sent[1]["command"].toInt(), 0xC8);
    EXPECT_EQ(sent[1]["payload"].toString(), "00000000000100000000");
    EXPECT_TRUE(logLines().isEmpty());
}

// The message text's lines run together: the frame carries "ABC", not a line break.
TEST_F(ConsoleCommands, MessageButtonSendsTheResidentText) {
    ASSERT_TRUE(startCards({"--card", "127.45.0.2"}));
    WindowPage& f = openForm();
    useLists(f, {"127.45.0.2"}, {"1"});
    f.moNormalText()->setPlainText("AB\nC");
    f.Button2()->click();
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["command"].toInt(), 0xDA);
    EXPECT_TRUE(sent[0]["payload"].toString().endsWith("410042004300"));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(ConsoleCommands, CommandControlsAreDisabledWhileACommandRuns) {
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "1"}));
    useSerialLine();
    WindowPage& f = openForm();
    useSerialLine(); // the settings file just read holds the serial link as well
    useLists(f, {}, {"1"});
    const QList<QObject*> starters{
        f.Button2(), f.btnCorectTime(), f.Button16(), f.N5(), f.V1(), f.D2(), f.T1(), f.C1(),
        f.N13()};
    QList<bool> enabledDuring;
    bool testButtonEnabledDuring = false;
    QTimer::singleShot(0, &f.window(), [&] {
        for (QObject* starter : starters)
            enabledDuring << starter->property("enabled").toBool();
        testButtonEnabledDuring = f.btnTest()->isEnabled() && f.C2()->isEnabled();
    });
    f.Button2()->click();

    EXPECT_EQ(enabledDuring, QList<bool>(starters.size(), false));
    EXPECT_TRUE(testButtonEnabledDuring) << "the cycle can be stopped while a tick runs";
    for (QObject* starter : starters)
        EXPECT_TRUE(starter->property("enabled").toBool()) << starter->objectName().toStdString();
    EXPECT_FALSE(f.N14()->isEnabled()) << "restored to its own state, not simply enabled";
    EXPECT_TRUE(f.Button1()->isEnabled()) << "the list editor stays usable";
    EXPECT_EQ(frames().size(), 1);
}

// The message box names the frame's length; no card gets anything.
TEST_F(ConsoleCommands, MessageTooLongForTheNetworkShowsOneBoxAndSendsNothing) {
    ASSERT_TRUE(startCards({"--card", "127.45.0.5", "--card", "127.45.0.6"}));
    WindowPage& f = openForm();
    Settings.ComType = 1;
    useLists(f, {"127.45.0.5", "127.45.0.6"}, {"1"});
    f.moNormalText()->setPlainText(QString(600, QLatin1Char('A')));
    f.Button2()->click();

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(": The frame is 1275 bytes long; at most 1024 bytes can be "
                                     "sent over the network. Shorten the text."))
        << messages[0].toStdString();
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(ConsoleCommands, IdLineThatIsNoNumberShowsTheConversionError) {
    WindowPage& f = openForm();
    useSerialLine();
    useLists(f, {}, {"x"});
    f.Button16()->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(": 'x' is not a valid integer value"));
    EXPECT_TRUE(f.Button16()->isEnabled());
}

} // namespace
