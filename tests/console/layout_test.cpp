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
        "  -",
        "  N3=Quit(&X)",
        "Setup(&S)",
        "  C1=SerialComOption&C)",
        "  N10=Voice[&V]",
        "  -",
        "  N6=ComPort(&B)",
        "  -",
        "  O1=LogOption[&O]",
        "Message",
        "  N5=自定义发送(&M)",
        "  -",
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
        "H1=About[&H]",
    };
    TForm1& f = openForm();
    QStringList actual;
    for (QAction* top : f.menuBar()->actions()) {
        if (!top->menu()) {
            actual << top->objectName() + "=" + top->text();
            continue;
        }
        actual << top->text();
        for (QAction* item : top->menu()->actions())
            actual << (item->isSeparator() ? QStringLiteral("  -")
                                           : "  " + item->objectName() + "=" + item->text());
    }
    EXPECT_EQ(actual, expected);
}

// Positions relative to the console area below the menu bar.
TEST_F(ConsoleFixture, ControlsSitWhereTechniciansKnowThem) {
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
    };
    TForm1& f = openForm();
    QWidget* area = f.centralWidget();
    for (const auto& c : cases) {
        auto* widget = f.findChild<QWidget*>(c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        const QRect rect(widget->mapTo(area, QPoint(0, 0)), widget->size());
        EXPECT_EQ(rect, c.rect) << c.name;
    }
    EXPECT_EQ(f.Label3->mapTo(area, QPoint(0, 0)), QPoint(280, 200));
    EXPECT_EQ(f.Button4->geometry(), QRect(56, 160, 57, 25));
    EXPECT_EQ(f.Button5->geometry(), QRect(128, 160, 57, 25));
    EXPECT_EQ(f.moListEdit->geometry(), QRect(16, 8, 225, 145));
}

} // namespace
