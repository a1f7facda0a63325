// The menu bar and the handler of each item.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include "console/main.h"

namespace {

QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

void TForm1::createMenus() {
    QMenuBar* bar = menuBar();

    QMenu* function = bar->addMenu(tr("Function(&F)"));
    D2 = item(function, "D2", tr("CalibrationClock[&D]"));
    P2 = item(function, "P2", tr("ON/OFF Billboard[&P]"));
    R1 = item(function, "R1", tr("RelayControl[&R]"));
    StopCommand = item(function, "StopCommand", tr("Stop[&S]"));
    StopCommand->setShortcut(Qt::Key_Escape);
    StopCommand->setEnabled(false);
    function->addSeparator();
    N3 = item(function, "N3", tr("Quit(&X)"));

    QMenu* setup = bar->addMenu(tr("Setup(&S)"));
    C1 = item(setup, "C1", tr("SerialComOption&C)"));
    N10 = item(setup, "N10", tr("Voice[&V]"));
    setup->addSeparator();
    N6 = item(setup, "N6", tr("ComPort(&B)"));
    setup->addSeparator();
    O1 = item(setup, "O1", tr("LogOption[&O]"));
    setup->addSeparator();
    CaptionsDesign = item(setup, "CaptionsDesign", tr("Captions as designed(&D)"));
    CaptionsEnglish = item(setup, "CaptionsEnglish", tr("Captions in English(&E)"));

    QMenu* message = bar->addMenu(tr("Message"));
    N5 = item(message, "N5", tr("自定义发送(&M)"));
    message->addSeparator();
    NormalMessage = item(message, "NormalMessage", tr("Resident Message[&N]"));
    BreakOff = item(message, "BreakOff", tr("BreakOff[&B]"));

    QMenu* test = bar->addMenu(tr("Test[&T]"));
    N8 = item(test, "N8", tr("常显发送测试[&N]"));
    test->addSeparator();
    C2 = item(test, "C2", tr("控制卡测试[&C]"));
    T1 = item(test, "T1", tr("控制卡测试间隔(&T)"));
    test->addSeparator();
    D1 = item(test, "D1", tr("单元板测试[&D]"));

    QMenu* billboard = bar->addMenu(tr("Billboard[&C]"));
    N13 = item(billboard, "N13", tr("ComOption"));
    N14 = item(billboard, "N14", tr("BillboardSize"));
    N14->setEnabled(false);
    N2 = item(billboard, "N2", tr("FontFileUpdate[&Z]"));
    billboard->addSeparator();
    R2 = item(billboard, "R2", tr("FirmwareUpdate[&R]"));
    V1 = item(billboard, "V1", tr("FirmwareVersion[&V]"));

    QMenu* lists = bar->addMenu(tr("Lists(&L)"));
    EditIpList = item(lists, "EditIpList", tr("Edit IP LIST[&I]"));
    EditIdList = item(lists, "EditIdList", tr("Edit ID List[&D]"));
    lists->addSeparator();
    SaveLists = item(lists, "SaveLists", tr("Save List[&S]"));

    QMenu* results = bar->addMenu(tr("Results(&R)"));
    results->setObjectName(QStringLiteral("ResultsMenu"));
    SendAgain = item(results, "SendAgain", tr("Send again to the cards that did not answer(&S)"));
    ExportResults = item(results, "ExportResults", tr("Export results…(&E)"));
    Cards = item(results, "Cards", tr("Cards…(&C)"));
    Report = item(results, "Report", tr("Report…(&P)"));

    H1 = bar->addAction(tr("About[&H]"));
    H1->setObjectName(QStringLiteral("H1"));

    const struct {
        QAction* item;
        void (TForm1::*handler)();
    } handlers[] = {
        {D2, &TForm1::D2Click},
        {P2, &TForm1::P2Click},
        {R1, &TForm1::R1Click},
        {N3, &TForm1::N3Click},
        {C1, &TForm1::C1Click},
        {N10, &TForm1::N10Click},
        {N6, &TForm1::N6Click},
        {O1, &TForm1::O1Click},
        {N5, &TForm1::N5Click},
        {N8, &TForm1::N8Click},
        {C2, &TForm1::C2Click},
        {T1, &TForm1::T1Click},
        {D1, &TForm1::D1Click},
        {N13, &TForm1::N13Click},
        {N14, &TForm1::N14Click},
        {N2, &TForm1::N2Click},
        {R2, &TForm1::R2Click},
        {V1, &TForm1::V1Click},
        {H1, &TForm1::H1Click},
        // The buttons' commands, for the keyboard and for a window too small to show them all.
        {StopCommand, &TForm1::StopClick},
        {NormalMessage, &TForm1::Button2Click},
        {BreakOff, &TForm1::Button16Click},
        {EditIpList, &TForm1::Button1Click},
        {EditIdList, &TForm1::Button3Click},
        {SaveLists, &TForm1::Button6Click},
    };
    for (const auto& h : handlers)
        connect(h.item, &QAction::triggered, this, h.handler);
    connect(SendAgain, &QAction::triggered, this, &TForm1::SendAgainClick);
    connect(ExportResults, &QAction::triggered, this, &TForm1::ExportResultsClick);
    connect(Cards, &QAction::triggered, this, &TForm1::CardsClick);
    connect(Report, &QAction::triggered, this, &TForm1::ReportClick);

    auto* captions = new QActionGroup(this);
    for (QAction* choice : {CaptionsDesign, CaptionsEnglish}) {
        choice->setCheckable(true);
        captions->addAction(choice);
    }
    const CaptionLanguage language = preferences_.captionLanguage().value_or(
        CaptionLanguageOf(QProcessEnvironment::systemEnvironment()));
    (language == CaptionLanguage::English ? CaptionsEnglish : CaptionsDesign)->setChecked(true);
    connect(CaptionsDesign, &QAction::triggered, this,
            [this] { chooseCaptions(CaptionLanguage::Design); });
    connect(CaptionsEnglish, &QAction::triggered, this,
            [this] { chooseCaptions(CaptionLanguage::English); });

    for (QListWidget* list : {lbIPList, lbAddrList}) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(SendAgain);
        list->addAction(Cards);
    }
    updateResultActions();
}

void TForm1::chooseCaptions(CaptionLanguage language) {
    preferences_.setCaptionLanguage(language);
    // The captions are translated as the window is built.
    StatusText->setText(tr("The captions change when the program is started again."));
}
