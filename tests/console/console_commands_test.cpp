// The console's command handlers: buttons and menu items reach their commands with what the
// controls hold, the test cycle's captions, and the controls a running command disables.

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ConsoleFixture.h"
#include "protocol/MessageFrames.h"
#include "tests/support/transport_support.h"

namespace {

class ConsoleCommands : public ConsoleFixture {
  protected:
    // cardsim cards: TCP on 127.45.x.y addresses, serial IDs on a pseudo-terminal that serial
    // port 3 opens.
    bool startCards(const QStringList& arguments) {
        return sim.start(arguments + QStringList{"--record", simDir.filePath("record.jsonl")});
    }
    void useLists(TForm1& f, const QStringList& ips, const QStringList& ids) {
        f.lbIPList->clear();
        f.lbIPList->addItems(ips);
        f.lbAddrList->clear();
        f.lbAddrList->addItems(ids);
    }
    void useSerialLine() {
        Settings.ComType = 2;
        Settings.ComSelect = 3;
        Settings.ComDevices[3] = line();
    }
    QString line() const { return simDir.filePath("ttyLed"); }
    QList<QJsonObject> frames() const { return RecordedFrames(simDir.filePath("record.jsonl")); }

    QTemporaryDir simDir;
    Cardsim sim;
};

TEST_F(ConsoleCommands, TestButtonCaptionIsTheSwitch) {
    TForm1& f = openForm();
    EXPECT_EQ(f.btnTest->text(), "TEST START");
    f.btnTest->click();
    EXPECT_EQ(f.btnTest->text(), "开始测试");
    EXPECT_FALSE(f.Timer1->isActive());
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].startsWith("停止测试")) << "the design caption takes the stop path";

    f.testCounter = 12;
    f.btnTest->click();
    EXPECT_EQ(f.btnTest->text(), "停止测试");
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 1000);
    EXPECT_EQ(f.testCounter, 0);

    // The menu stops the cycle the button started; its caption follows the button's.
    f.C2->trigger();
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.C2->text(), "控制卡测试[&C]");
    f.C2->trigger();
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.C2->text(), "控制卡测试停止[&C]");
    f.btnTest->click();
    EXPECT_EQ(f.C2->text(), "控制卡测试停止[&C]") << "only the menu route changes it";
    EXPECT_EQ(logLines().size(), 5);
}

TEST_F(ConsoleCommands, TicksGoOnWhileADialogIsOpen) {
    TForm1& f = openForm();
    useLists(f, {}, {});
    f.btnTest->click();
    f.btnTest->click();
    answerDialogs([](QDialog& dialog) {
        QTimer::singleShot(1500, &dialog, &QDialog::reject);
        return dialog.exec();
    });
    f.T1->trigger();
    EXPECT_EQ(f.testCounter, 1);
    EXPECT_EQ(f.Timer1->interval(), 30000);
}

TEST_F(ConsoleCommands, SwitchAndRelaySendWhileTheirDialogsAreOpen) {
    ASSERT_TRUE(startCards({"--card", "127.45.0.1"}));
    TForm1& f = openForm();
    useLists(f, {"127.45.0.1"}, {"1"});
    answerDialogs(
        [&] {
            f.screenSwitch.rbOFF->setChecked(true);
            f.screenSwitch.Button23->click();
        },
        false);
    f.P2->trigger();
    answerDialogs(
        [&] {
            f.relay.cbRelay2->setChecked(true);
            f.relay.Button24->click();
        },
        false);
    f.R1->trigger();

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
    TForm1& f = openForm();
    useLists(f, {"127.45.0.2"}, {"1"});
    f.moNormalText->setPlainText("AB\nC");
    f.Button2->click();
    const QList<QJsonObject> sent = frames();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["command"].toInt(), 0xDA);
    EXPECT_TRUE(sent[0]["payload"].toString().endsWith("410042004300"));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(ConsoleCommands, CommandControlsAreDisabledWhileACommandRuns) {
    ASSERT_TRUE(startCards({"--serial-link", line(), "--serial-ids", "1"}));
    useSerialLine();
    TForm1& f = openForm();
    useSerialLine(); // the settings file just read holds the serial link as well
    useLists(f, {}, {"1"});
    const QList<QObject*> starters{
        f.Button2, f.btnCorectTime, f.Button16, f.N5, f.V1, f.D2, f.T1, f.C1, f.N13};
    QList<bool> enabledDuring;
    bool testButtonEnabledDuring = false;
    QTimer::singleShot(0, &f, [&] {
        for (QObject* starter : starters)
            enabledDuring << starter->property("enabled").toBool();
        testButtonEnabledDuring = f.btnTest->isEnabled() && f.C2->isEnabled();
    });
    f.Button2->click();

    EXPECT_EQ(enabledDuring, QList<bool>(starters.size(), false));
    EXPECT_TRUE(testButtonEnabledDuring) << "the cycle can be stopped while a tick runs";
    for (QObject* starter : starters)
        EXPECT_TRUE(starter->property("enabled").toBool()) << starter->objectName().toStdString();
    EXPECT_FALSE(f.N14->isEnabled()) << "restored to its own state, not simply enabled";
    EXPECT_TRUE(f.Button1->isEnabled()) << "the list editor stays usable";
    EXPECT_EQ(frames().size(), 1);
}

TEST_F(ConsoleCommands, IdLineThatIsNoNumberShowsTheConversionError) {
    TForm1& f = openForm();
    useSerialLine();
    useLists(f, {}, {"x"});
    f.Button16->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(": 'x' is not a valid integer value"));
    EXPECT_TRUE(f.Button16->isEnabled());
}

} // namespace
