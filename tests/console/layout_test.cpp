/*
 * Pins the console window's look to literal tables: names and captions of the menu entries, and
 * pixel rectangles of the main controls and the dialog panels. Each test opens a window through
 * the fixture, finds widgets by object name and compares exactly, so renaming, moving or resizing
 * a listed control fails here. Main controls are measured from the central widget, panel controls
 * from the panel around them. The panel test calls buildPanels before it looks its widgets up.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "ConsoleFixture.h"

namespace {

// Every menu with its items in order: "name=caption", "-" for a separator.
TEST_F(ConsoleFixture, MenuBarHoldsEveryItemInOrder) {
    const QStringList expected = {
        "Function(&F)",
        "  D2=CalibrationClock[&D]",
        "  P2=ON/OFF Billboard[&P]",
        "  R1=RelayControl[&R]",
        "  StopCommand=Stop[&S]",
        "  -",
        "  N3=Quit(&X)",
        "Setup(&S)",
        "  C1=SerialComOption&C)",
        "  N10=Voice[&V]",
        "  -",
        "  N6=ComPort(&B)",
        "  -",
        "  O1=LogOption[&O]",
        "  -",
        "  CaptionsDesign=Captions as designed(&D)",
        "  CaptionsEnglish=Captions in English(&E)",
        "Message",
        "  N5=自定义发送(&M)",
        "  -",
        "  NormalMessage=Resident Message[&N]",
        "  BreakOff=BreakOff[&B]",
        "Test[&T]",
        "  N8=常显发送测试[&N]",
        "  -",
        "  C2=控制卡测试[&C]",
        "  T1=控制卡测试间隔(&T)",
        "  -",
        "  D1=单元板测试[&D]",
        "Billboard[&C]",
        "  N13=ComOption",
        "  N14=BillboardSize",
        "  N2=FontFileUpdate[&Z]",
        "  -",
        "  R2=FirmwareUpdate[&R]",
        "  V1=FirmwareVersion[&V]",
        "Lists(&L)",
        "  EditIpList=Edit IP LIST[&I]",
        "  EditIdList=Edit ID List[&D]",
        "  -",
        "  SaveLists=Save List[&S]",
        "Results(&R)",
        "  SendAgain=Send again to the cards that did not answer(&S)",
        "  ExportResults=Export results…(&E)",
        "  Cards=Cards…(&C)",
        "  Report=Report…(&P)",
        "H1=About[&H]",
    };
    WindowPage& f = openForm();
    QStringList actual;
    for (QAction* top : f.window().menuBar()->actions()) {
        // A bar entry without a menu is a plain command and is listed with its object name, as
        // "H1=About[&H]"; a real menu gives its caption alone, as "Setup(&S)".
        if (!top->menu()) {
            actual << top->objectName() + "=" + top->text();
            continue;
        }
        actual << top->text();
        // The two leading spaces mark the level, so an item moved to another menu, or up into the
        // bar, changes the list.
        for (QAction* item : top->menu()->actions())
            actual << (item->isSeparator() ? QStringLiteral("  -")
                                           : "  " + item->objectName() + "=" + item->text());
    }
    // Comparing the whole list catches missing, extra and reordered entries alike.
    EXPECT_EQ(actual, expected);
}

// Positions relative to the console area below the menu bar.
TEST_F(ConsoleFixture, ControlsSitWhereTechniciansKnowThem) {
    // Each QRect is x, y, width, height. StatusLine, for example, starts at 621 and is 24 high, so
    // it ends at 645.
    const struct {
        const char* name;
        QRect rect;
    } cases[] = {
        {"Panel7", {8, 0, 169, 225}},          {"lbIPList", {16, 40, 153, 153}},
        {"Button1", {184, 48, 73, 33}},        {"Button3", {184, 96, 73, 33}},
        {"Button6", {184, 144, 73, 33}},       {"Panel5", {272, 0, 153, 225}},
        {"lbAddrList", {280, 40, 137, 153}},   {"Panel1", {432, 0, 105, 225}},
        {"btnTest", {448, 32, 73, 33}},        {"Button16", {448, 80, 73, 33}},
        {"Button2", {448, 128, 73, 33}},       {"btnCorectTime", {448, 176, 73, 33}},
        {"Panel10", {8, 232, 529, 249}},       {"moNormalText", {16, 256, 241, 41}},
        {"moNormalTime", {280, 256, 233, 41}}, {"moEnterText", {16, 320, 241, 65}},
        {"moEnterAudio", {280, 320, 233, 65}}, {"moOutText", {16, 408, 241, 65}},
        {"moOutAudio", {280, 408, 233, 65}},   {"Memo1", {8, 488, 521, 129}},
        {"StatusLine", {8, 621, 521, 24}},
    };
    WindowPage& f = openForm();
    QWidget* area = f.window().centralWidget();
    for (const auto& c : cases) {
        // The search goes through all levels of children. A missing name must stop the test here,
        // because the next line uses the pointer.
        auto* widget = f.window().findChild<QWidget*>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        // mapTo adds up the offsets of the parents in between, so a control nested in a panel is
        // compared in the same coordinates as the panel itself.
        const QRect rect(widget->mapTo(area, QPoint(0, 0)), widget->size());
        EXPECT_EQ(rect, c.rect) << c.name;
    }
    // For this label the position alone is checked, not the size.
    EXPECT_EQ(f.Label3()->mapTo(area, QPoint(0, 0)), QPoint(280, 200));
    // geometry() is relative to the direct parent, unlike the mapped positions above. The memo
    // ends at 8 + 145 = 153 and the buttons start at 160, which leaves 7 pixels between them.
    EXPECT_EQ(f.Button4()->geometry(), QRect(56, 160, 57, 25));
    EXPECT_EQ(f.Button5()->geometry(), QRect(128, 160, 57, 25));
    EXPECT_EQ(f.moListEdit()->geometry(), QRect(16, 8, 225, 145));
}

// The dialog panels: their sizes, and where their controls sit inside them.
TEST_F(ConsoleFixture, DialogPanelsHoldTheirControlsAtTheirPlaces) {
    const struct {
        const char* name;
        QRect rect;
    } cases[] = {
        {"Panel3", {0, 0, 241, 73}},         {"Label9", {40, 8, 161, 13}},
        {"ScrollBar1", {16, 32, 201, 17}},   {"Panel11", {0, 0, 353, 337}},
        {"moArea1Text", {24, 24, 297, 25}},  {"moArea4Text", {24, 168, 297, 25}},
        {"cbMove", {176, 222, 81, 21}},      {"seSpeed", {176, 248, 81, 22}},
        {"sePause", {176, 272, 81, 22}},     {"cbFont", {176, 296, 81, 21}},
        {"Panel6", {0, 0, 441, 217}},        {"seComNo", {72, 19, 49, 22}},
        {"cbBaudSet", {168, 16, 57, 21}},    {"Panel8", {0, 0, 201, 89}},
        {"RadioButton1", {16, 40, 81, 25}},  {"RadioButton2", {96, 40, 81, 25}},
        {"Panel12", {0, 0, 161, 65}},        {"Panel13", {0, 0, 169, 65}},
        {"seVolume", {8, 32, 33, 22}},       {"sepacing", {56, 31, 33, 22}},
        {"cbSpeaker", {96, 32, 65, 21}},     {"Panel15", {0, 0, 337, 57}},
        {"Button20", {8, 16, 105, 25}},      {"edcol", {136, 24, 33, 21}},
        {"edrow", {192, 24, 33, 21}},        {"cbLEDColour", {248, 24, 57, 21}},
        {"Panel21", {0, 0, 217, 65}},        {"Button23", {8, 16, 49, 33}},
        {"Panel19", {0, 0, 289, 65}},        {"Button24", {16, 16, 57, 33}},
        {"Panel14", {0, 0, 361, 129}},       {"Button18", {8, 8, 97, 25}},
        {"Button17", {136, 8, 89, 25}},      {"Button19", {256, 8, 97, 25}},
        {"edBroadcast", {16, 40, 89, 21}},   {"edLEDIP", {136, 40, 89, 21}},
        {"edLEDMask", {136, 64, 89, 21}},    {"edLEDGW", {136, 93, 89, 21}},
        {"cbLEDBaud", {288, 40, 57, 21}},    {"seID", {288, 75, 57, 22}},
        {"btnFindCards", {8, 96, 97, 25}},   {"Panel2", {0, 0, 393, 129}},
        {"ProgressBar1", {8, 16, 369, 17}},  {"Label7", {8, 40, 369, 17}},
        {"Button7", {32, 72, 105, 41}},      {"Button10", {152, 72, 105, 41}},
        {"Button11", {272, 72, 89, 41}},     {"Panel18", {0, 0, 393, 137}},
        {"ProgressBar2", {24, 16, 353, 17}}, {"Label41", {96, 40, 105, 13}},
        {"Button9", {336, 40, 41, 17}},      {"Button12", {64, 80, 81, 33}},
        {"Button8", {264, 80, 81, 33}},
    };
    WindowPage& f = openForm();
    f.buildPanels();
    for (const auto& c : cases) {
        auto* widget = f.window().findChild<QWidget*>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        QWidget* panel = widget;
        // Climbs to the nearest widget whose name starts with "Panel"; a listed panel stops at
        // itself. A control added to the table must lie inside such a panel, as the climb has no
        // other end.
        while (!panel->objectName().startsWith("Panel"))
            panel = panel->parentWidget();
        // A panel is measured by its place in its own parent, which is why the panels are listed
        // at 0, 0; other controls are measured from the panel found above.
        const QRect rect(panel == widget ? widget->pos() : widget->mapTo(panel, QPoint(0, 0)),
                         widget->size());
        EXPECT_EQ(rect, c.rect) << c.name;
        // isVisibleTo asks whether the panel would show if the central widget did. Plain
        // isVisible() would also be false just because the window is not shown, and would prove
        // nothing.
        EXPECT_FALSE(panel->isVisibleTo(f.window().centralWidget())) << c.name << " is hidden";
    }
}

} // namespace
