// The settings dialogs: what each loads before it shows, what it stores on OK, and the change
// handlers that store a control's value at once, whatever way the dialog ends.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include "ConsoleFixture.h"
#include "tests/support/NamedCase.h"

namespace {

// What the operator's pick in a list does: the item is chosen and the list reports it.
void pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    // QComboBox emits activated only when a person chooses an item, not when code calls
    // setCurrentIndex, so the signal is sent by hand. The index is set first, so a handler that
    // reads the list instead of the signal's argument already finds the new choice.
    emit list->activated(index);
}

// One row gives the setting before the dialog opens, what the dialog must show, what the operator
// does and the setting afterwards. A row that leaves out confirm gets false and ends the dialog
// without OK.
struct IntervalCase {
    const char* name = "";
    int interval = {};
    int position = {};
    const char* caption = {};
    int moveTo = {}; // -1: leave the bar alone
    bool confirm = {};
    int stored = {};
};

class IntervalDialog : public ConsoleFixture, public ::testing::WithParamInterface<IntervalCase> {};

// The bar counts in tens: a setting of 30 shows as position 3, and position 7 is stored as 70. A
// setting of 250 would need position 25, but the bar ends at 10, so the caption reads 100 and OK
// stores 100 without the operator touching anything.
TEST_P(IntervalDialog, OffersTensOfSeconds) {
    const IntervalCase& c = GetParam();
    WindowPage& f = openForm();
    // Set after the window is open, so the position checked below can only come from loading the
    // setting when the dialog is triggered.
    Settings.Interval = c.interval;
    // No case expects -1, so a dialog that never appears fails the check instead of passing on a
    // leftover value.
    int shownPosition = -1;
    QString shownCaption;
    // The answer has to be in place before the trigger, because the checks straight after it rely
    // on the callback having run and the dialog having ended.
    answerDialogs(
        [&] {
            // Position and caption are read before the bar is moved; read afterwards, they would
            // show the operator's value and not the loaded one.
            shownPosition = f.interval().ScrollBar1->value();
            shownCaption = f.interval().Label9->text();
            if (c.moveTo >= 0)
                f.interval().ScrollBar1->setValue(c.moveTo);
        },
        c.confirm);
    f.T1()->trigger();
    EXPECT_EQ(shownPosition, c.position);
    EXPECT_EQ(shownCaption, c.caption);
    EXPECT_EQ(Settings.Interval, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntervalDialog,
                         ::testing::Values(IntervalCase{.name = "ThirtySeconds",
                                                        .interval = 30,
                                                        .position = 3,
                                                        .caption = "发送间隔时间（秒）:30",
                                                        .moveTo = -1,
                                                        .confirm = true,
                                                        .stored = 30},
                                           IntervalCase{.name = "ClampedTo100",
                                                        .interval = 250,
                                                        .position = 10,
                                                        .caption = "发送间隔时间（秒）:100",
                                                        .moveTo = -1,
                                                        .confirm = true,
                                                        .stored = 100},
                                           IntervalCase{.name = "MovedAndConfirmed",
                                                        .interval = 30,
                                                        .position = 3,
                                                        .caption = "发送间隔时间（秒）:30",
                                                        .moveTo = 7,
                                                        .confirm = true,
                                                        .stored = 70},
                                           IntervalCase{.name = "MovedAndClosed",
                                                        .interval = 30,
                                                        .position = 3,
                                                        .caption = "发送间隔时间（秒）:30",
                                                        .moveTo = 7,
                                                        .stored = 30}),
                         CaseName());

// No dialog is opened here: moving the bar is enough to rewrite the caption, 4 giving 40.
TEST_F(ConsoleFixture, IntervalCaptionFollowsTheBar) {
    WindowPage& f = openForm();
    f.interval().ScrollBar1->setValue(4);
    EXPECT_EQ(f.interval().Label9->text(), "发送间隔时间（秒）:40");
}

// A row pairs a stored port with what the box shows, what is stored afterwards and the status
// text. Rows that leave out confirm close the dialog without OK.
struct SerialCase {
    const char* name = "";
    int comSelect = {};
    bool confirm = {};
    int shown = {};
    int stored = {};
    const char* status = {}; // Label3 afterwards
};

class SerialDialog : public ConsoleFixture, public ::testing::WithParamInterface<SerialCase> {};

// The box clamps the port into 1..16; a changed text stores at once, even before OK.
TEST_P(SerialDialog, PortNumberIsClampedAndStoredByItsChange) {
    const SerialCase& c = GetParam();
    WindowPage& f = openForm();
    Settings.ComSelect = c.comSelect;
    int shown = 0;
    answerDialogs([&] { shown = f.serialOptions().seComNo->value(); }, c.confirm);
    f.C1()->trigger();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Settings.ComSelect, c.stored);
    EXPECT_EQ(f.Label3()->text(), c.status);
}

// Port 20 is clamped to 16, which changes the box's text and so stores 16 although the dialog is
// closed without OK. Port 0 is clamped to 1, which the box already held: no change is reported, so
// only OK stores the 1 and closing leaves 0. In the status the device number is one below the
// port, COM16 being ttyS15.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialDialog,
    ::testing::Values(SerialCase{.name = "TwentyClosed",
                                 .comSelect = 20,
                                 .shown = 16,
                                 .stored = 16,
                                 .status = "COM16/57600/8N1 ttyS15"},
                      SerialCase{.name = "ZeroConfirmed",
                                 .comSelect = 0,
                                 .confirm = true,
                                 .shown = 1,
                                 .stored = 1,
                                 .status = "COM1/57600/8N1 ttyS0"},
                      // Nothing changed the box's text, so nothing refreshed the status.
                      SerialCase{.name = "ZeroClosed",
                                 .comSelect = 0,
                                 .shown = 1,
                                 .stored = 0,
                                 .status = "COM1/57600/8N1 ttyS0"}),
    CaseName());

// The dialog ends without OK, yet the choice is stored and the status line already shows the new
// speed.
TEST_F(ConsoleFixture, BaudChoiceIsStoredAtOnce) {
    WindowPage& f = openForm();
    answerDialogs([&] { pick(f.serialOptions().cbBaudSet, 1); }, false);
    f.C1()->trigger();
    EXPECT_EQ(Settings.ComBaud, 1);
    EXPECT_EQ(f.Label3()->text(), "COM1/115200/8N1 ttyS0");
}

TEST_F(ConsoleFixture, LinkAndDumpChoicesAreStoredOnlyOnOk) {
    WindowPage& f = openForm();
    const struct {
        int comType;
        bool serialShown;
        bool chooseSerial;
        bool confirm;
        int stored;
    } links[] = {{1, false, true, true, 2}, {3, true, true, false, 3}, {0, true, false, true, 1}};
    for (const auto& c : links) {
        Settings.ComType = c.comType;
        bool serialShown = false;
        answerDialogs(
            [&] {
                // Read before either button is set, since the next statement overwrites what the
                // dialog loaded.
                serialShown = f.linkChoice().RadioButton2->isChecked();
                (c.chooseSerial ? f.linkChoice().RadioButton2 : f.linkChoice().RadioButton1)
                    ->setChecked(true);
            },
            c.confirm);
        f.N6()->trigger();
        EXPECT_EQ(serialShown, c.serialShown) << c.comType;
        // OK writes 2 for the serial button and 1 for the other. The types 3 and 0 also show as
        // serial, so the cancelled row shows that a 3 survives: an OK there would have turned it
        // into 2.
        EXPECT_EQ(Settings.ComType, c.stored) << c.comType;
    }

    Settings.DebugOption = 1;
    bool ticked = false;
    answerDialogs(
        [&] {
            ticked = f.debugOption().cbDebug->isChecked();
            f.debugOption().cbDebug->setChecked(false);
        },
        true);
    f.O1()->trigger();
    EXPECT_TRUE(ticked);
    EXPECT_EQ(Settings.DebugOption, 0);
}

TEST_F(ConsoleFixture, VoiceIsLoadedAtStartAndStoredOnlyOnOk) {
    // The file must exist before the window opens, because these boxes are checked without any
    // dialog having been triggered.
    writeFile(SettingsFileName, "[TTS]\r\nVolume=7\r\npacing=3\r\nSpeaker=4\r\n");
    WindowPage& f = openForm();
    EXPECT_EQ(f.voice().seVolume->value(), 7);
    EXPECT_EQ(f.voice().sepacing->value(), 3);
    EXPECT_EQ(f.voice().cbSpeaker->currentIndex(), 4);

    // Shared by the cancelled and the confirmed round, so the only difference between the two is
    // how the dialog ends.
    auto setVoice = [&] {
        f.voice().seVolume->setValue(9);
        f.voice().sepacing->setValue(8);
        pick(f.voice().cbSpeaker, 2);
    };
    answerDialogs(setVoice, false);
    f.N10()->trigger();
    EXPECT_EQ(std::tuple(Settings.Volume, Settings.pacing, Settings.Speaker), std::tuple(7, 3, 4));
    EXPECT_EQ(f.voice().seVolume->value(), 9) << "the boxes keep what the operator set";

    // The number boxes still hold 9 and 8 from the cancelled round, so setting them again changes
    // nothing and emits no change signal; the stored values have to come from the OK step reading
    // the boxes.
    answerDialogs(setVoice, true);
    f.N10()->trigger();
    EXPECT_EQ(std::tuple(Settings.Volume, Settings.pacing, Settings.Speaker), std::tuple(9, 8, 2));
}

TEST_F(ConsoleFixture, PanelSizeBoxesAreReadAsIntegers) {
    writeFile(SettingsFileName, "[DEBUG]\r\nUserType=2\r\n");
    WindowPage& f = openForm();
    Settings.LEDCol = 96;
    Settings.LEDRow = 32;
    Settings.LEDColour = 2;
    QStringList shown;
    answerDialogs(
        [&] {
            shown << f.billboardSize().edcol->text() << f.billboardSize().edrow->text()
                  << f.billboardSize().cbLEDColour->currentText();
            // setText puts text in the box without the checks a keystroke passes, which is how
            // "ab" gets in at all; typed key by key it would leave the box empty.
            f.billboardSize().edcol->setText("128");
            f.billboardSize().edrow->setText("ab");
        },
        true);
    f.N14()->trigger();
    EXPECT_EQ(shown, QStringList({"96", "32", "3全彩"}));
    EXPECT_EQ(Settings.LEDCol, 128) << "stored by the change handler";
    EXPECT_EQ(Settings.LEDRow, 32) << "not an integer: the setting keeps its value";
    // Only from the OK step, which then stops; the change handler keeps quiet.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(": 'ab' is not a valid integer value"))
        << messages[0].toStdString();
}

// Types text into a box key by key, as a person would.
void type(QWidget* box, const QString& keys) {
    for (const QChar key : keys) {
        // The key code is 0 because a line edit inserts the event's text, not its code. Going
        // through key events makes each character pass the box's input check, which setText would
        // skip.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        // sendEvent delivers before it returns, so the box has taken or refused one character
        // before the next arrives.
        QCoreApplication::sendEvent(box, &press);
    }
}

// A row is one run of keystrokes into an empty box, with the text and the width it must leave
// behind.
struct TypingCase {
    const char* keys;
    const char* shown; // what the box holds afterwards
    int stored;        // the width setting afterwards, starting from 96
};

// Only what can still become an integer can be typed; while the box holds none yet, the setting
// keeps its value, and no keystroke raises a message box.
TEST_F(ConsoleFixture, PanelSizeBoxTakesOnlyIntegerKeystrokes) {
    WindowPage& f = openForm();
    // The setting follows each keystroke that completes an integer. "$1f" stores 1 and then 31, as
    // $ and 0x both introduce hexadecimal. "-0x" stores 0 at its second key and keeps it, since
    // "-0x" is no integer yet. A refused key is dropped and typing goes on, so "1.5" becomes 15
    // and "1a2" becomes 12. A leading blank is accepted, a trailing one is not.
    const TypingCase cases[] = {
        {"128", "128", 128},  {"-", "-", 96}, {"$", "$", 96},    {"$1f", "$1f", 31},
        {"0x2A", "0x2A", 42}, {"x", "x", 96}, {" +7", " +7", 7}, {"1a2", "12", 12},
        {"ab", "", 96},       {"7 ", "7", 7}, {"1.5", "15", 15}, {"-0x", "-0x", 0},
    };
    for (const TypingCase& c : cases) {
        // Every row starts from 96 again, so a row expecting 96 shows that neither emptying the
        // box nor its keys stored anything.
        Settings.LEDCol = 96;
        f.billboardSize().edcol->clear();
        type(f.billboardSize().edcol, c.keys);
        EXPECT_EQ(f.billboardSize().edcol->text(), c.shown) << c.keys;
        EXPECT_EQ(Settings.LEDCol, c.stored) << c.keys;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// OK and "设定LED规格" still report a box that holds no integer.
TEST_F(ConsoleFixture, PanelSizeOkReportsABoxWithoutAnInteger) {
    writeFile(SettingsFileName, "[DEBUG]\r\nUserType=2\r\n");
    WindowPage& f = openForm();
    f.lbIPList()->clear();
    f.lbIPList()->addItem("127.45.1.11");
    Settings.LEDRow = 32;
    answerDialogs(
        [&] {
            // An emptied box and a lone "-" are both allowed while typing and leave the setting at
            // 32; the complaint comes only when OK needs a number.
            f.billboardSize().edrow->clear();
            type(f.billboardSize().edrow, "-");
        },
        true);
    f.N14()->trigger();
    EXPECT_EQ(Settings.LEDRow, 32);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(": '-' is not a valid integer value"))
        << messages[0].toStdString();
    // The box still holds "-" after the dialog has ended, and the button reads it again for
    // itself, adding exactly one more message.
    f.billboardSize().Button20->click();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].endsWith(": '-' is not a valid integer value"))
        << messages[1].toStdString();
}

// The mode is stored by the list's own handler at the moment of the pick, so ending the dialog
// without OK does not bring back 1; it only keeps the message from being sent.
TEST_F(ConsoleFixture, CancelledCustomMessageKeepsItsModeChoice) {
    WindowPage& f = openForm();
    Settings.Move1 = 1;
    answerDialogs([&] { pick(f.customMessage().cbMove, 3); }, false);
    f.N5()->trigger();
    EXPECT_EQ(Settings.Move1, 3);
    EXPECT_TRUE(logLines().isEmpty()) << "nothing sent";
}

TEST_F(ConsoleFixture, CustomMessageBoxesStoreTheirValues) {
    WindowPage& f = openForm();
    pick(f.customMessage().cbFont, 2);
    f.customMessage().seSpeed->setValue(6);
    // The spin box cuts 300 down to its maximum before it reports the change, so the handler only
    // ever sees 255.
    f.customMessage().sePause->setValue(300);
    EXPECT_EQ(Settings.Font1, 2);
    EXPECT_EQ(Settings.Speed1, 6);
    EXPECT_EQ(Settings.Pause1, 255) << "clamped to the box's range";
}

TEST_F(ConsoleFixture, ListsOfferOnlyTheirItems) {
    WindowPage& f = openForm();
    // findChildren returns only widgets that already exist, so the panels have to be built before
    // the search.
    f.buildPanels();
    const QList<QComboBox*> lists = f.window().findChildren<QComboBox*>();
    // Keeps the loop below from passing merely because the search found no lists.
    EXPECT_GE(lists.size(), 5);
    for (const QComboBox* list : lists)
        EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
    // A stored index outside the list leaves the setting as it was.
    Settings.ComBaud = 7;
    // The empty callback touches nothing, so OK is pressed with the list just as the stored index
    // 7 left it; storing the list's own index at that point would lose the 7.
    answerDialogs({}, true);
    f.C1()->trigger();
    EXPECT_EQ(Settings.ComBaud, 7);
}

} // namespace
