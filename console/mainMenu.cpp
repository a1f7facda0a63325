// The menu bar and the handler of each item.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "console/Widgets.h"
#include "console/main.h"

namespace {

// Adds at the end of the menu, so the order of the calls in createMenus is the order the operator
// sees. The object name lets an item be found whatever language its caption is in.
QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

// An item whose caption follows the language.
QAction* item(QMenu* menu, const char* name, Caption caption) {
    // The QString argument picks the overload above, not this one again. The item starts without
    // text and gets it from the function handed to FollowLanguage.
    QAction* action = item(menu, name, QString());
    // The action and the caption are captured by value, because the function is used again at a
    // language change, long after this call has returned.
    FollowLanguage(menu, [action, caption] { action->setText(caption()); });
    return action;
}

// Takes the title as a function rather than a string, so that tr() is evaluated anew for each
// language.
QMenu* addMenu(QMenuBar* bar, Caption caption) {
    QMenu* menu = bar->addMenu(QString());
    FollowLanguage(menu, [menu, caption] { menu->setTitle(caption()); });
    return menu;
}

} // namespace

// Builds the menus first, then connects the items from one table, then sets up the two caption
// choices. The central widget must already exist, because the bar takes its font. Items that other
// methods enable, relabel or show again are kept in members; the rest are locals needed only for
// the table.
void TForm1::createMenus() {
    QMenuBar* bar = menuBar();
    // The console area's narrow font, so that every menu title is in view at the designed width.
    bar->setFont(centralWidget()->font());

    QMenu* function = addMenu(bar, [] { return tr("Function(&F)"); });
    QAction* D2 = item(function, "D2", [] { return tr("CalibrationClock[&D]"); });
    QAction* P2 = item(function, "P2", [] { return tr("ON/OFF Billboard[&P]"); });
    QAction* R1 = item(function, "R1", [] { return tr("RelayControl[&R]"); });
    StopCommand = item(function, "StopCommand", [] { return tr("Stop[&S]"); });
    // A disabled action does not answer its shortcut, so Escape triggers Stop only while the item
    // is enabled.
    StopCommand->setShortcut(Qt::Key_Escape);
    StopCommand->setEnabled(false);
    function->addSeparator();
    QAction* N3 = item(function, "N3", [] { return tr("Quit(&X)"); });

    QMenu* setup = addMenu(bar, [] { return tr("Setup(&S)"); });
    QAction* C1 = item(setup, "C1", [] { return tr("SerialComOption&C)"); });
    QAction* N10 = item(setup, "N10", [] { return tr("Voice[&V]"); });
    setup->addSeparator();
    QAction* N6 = item(setup, "N6", [] { return tr("ComPort(&B)"); });
    setup->addSeparator();
    QAction* O1 = item(setup, "O1", [] { return tr("LogOption[&O]"); });
    setup->addSeparator();
    CaptionsDesign = item(setup, "CaptionsDesign", [] { return tr("Captions as designed(&D)"); });
    CaptionsEnglish = item(setup, "CaptionsEnglish", [] { return tr("Captions in English(&E)"); });

    QMenu* message = addMenu(bar, [] { return tr("Message"); });
    QAction* N5 = item(message, "N5", [] { return tr("自定义发送(&M)"); });
    message->addSeparator();
    // Ends in the same handler as N8 in the test menu, whose N8Click calls Button2Click.
    QAction* NormalMessage =
        item(message, "NormalMessage", [] { return tr("Resident Message[&N]"); });
    QAction* BreakOff = item(message, "BreakOff", [] { return tr("BreakOff[&B]"); });

    QMenu* test = addMenu(bar, [] { return tr("Test[&T]"); });
    QAction* N8 = item(test, "N8", [] { return tr("常显发送测试[&N]"); });
    test->addSeparator();
    // Its caption says whether the test cycle runs (showTestCycleState).
    C2 = item(test, "C2", QString());
    QAction* T1 = item(test, "T1", [] { return tr("控制卡测试间隔(&T)"); });
    test->addSeparator();
    QAction* D1 = item(test, "D1", [] { return tr("单元板测试[&D]"); });

    QMenu* billboard = addMenu(bar, [] { return tr("Billboard[&C]"); });
    QAction* N13 = item(billboard, "N13", [] { return tr("ComOption"); });
    N14 = item(billboard, "N14", [] { return tr("BillboardSize"); });
    // Greyed from the start; nothing in this function enables it.
    N14->setEnabled(false);
    N2 = item(billboard, "N2", [] { return tr("FontFileUpdate[&Z]"); });
    billboard->addSeparator();
    QAction* R2 = item(billboard, "R2", [] { return tr("FirmwareUpdate[&R]"); });
    QAction* V1 = item(billboard, "V1", [] { return tr("FirmwareVersion[&V]"); });

    QMenu* lists = addMenu(bar, [] { return tr("Lists(&L)"); });
    QAction* EditIpList = item(lists, "EditIpList", [] { return tr("Edit IP LIST[&I]"); });
    QAction* EditIdList = item(lists, "EditIdList", [] { return tr("Edit ID List[&D]"); });
    lists->addSeparator();
    QAction* SaveLists = item(lists, "SaveLists", [] { return tr("Save List[&S]"); });

    QMenu* results = addMenu(bar, [] { return tr("Results(&R)"); });
    results->setObjectName(QStringLiteral("ResultsMenu"));
    // updateResultActions takes a set SendAgain as the sign that the menus exist, and then uses
    // ExportResults and Report unchecked. The three must therefore be created together, with no
    // call to it in between.
    SendAgain = item(results, "SendAgain",
                     [] { return tr("Send again to the cards that did not answer(&S)"); });
    // The log pane's context menu shows this same action, so its enabled state and its handler
    // hold in both places.
    ExportResults = item(results, "ExportResults", [] { return tr("Export results…(&E)"); });
    Cards = item(results, "Cards", [] { return tr("Cards…(&C)"); });
    Report = item(results, "Report", [] { return tr("Report…(&P)"); });
    results->addSeparator();
    WatchList = item(results, "WatchList", [] { return tr("Watch this list…(&W)"); });

    // Sits directly on the bar without a menu of its own, so item() cannot make it and its name
    // and caption are set by hand.
    QAction* H1 = bar->addAction(QString());
    H1->setObjectName(QStringLiteral("H1"));
    FollowLanguage(bar, [H1] { H1->setText(tr("About[&H]")); });

    // An item added above does nothing until it has a row here. The caption choices are left out
    // because their handler needs an argument.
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
        {SendAgain, &TForm1::SendAgainClick},
        {ExportResults, &TForm1::ExportResultsClick},
        {Cards, &TForm1::CardsClick},
        {Report, &TForm1::ReportClick},
        {WatchList, &TForm1::WatchListClick},
    };
    // Stop acts at once; every other item lets a round of the watch stop first.
    for (const auto& h : handlers) {
        // The other branch copies the handler pointer into its function, since h and the table are
        // gone once createMenus returns.
        if (h.item == StopCommand)
            connect(h.item, &QAction::triggered, this, h.handler);
        else
            connect(h.item, &QAction::triggered, this,
                    [this, handler = h.handler] { afterRound(handler); });
    }

    // An action group is exclusive by default: checking one choice unchecks the other.
    auto* captions = new QActionGroup(this);
    for (QAction* choice : {CaptionsDesign, CaptionsEnglish}) {
        choice->setCheckable(true);
        captions->addAction(choice);
    }
    // Any language but English checks the designed captions. setChecked does not emit triggered,
    // so marking the present language does not run chooseCaptions or store a preference.
    const CaptionLanguage language =
        UserCaptionLanguage(preferences_, QProcessEnvironment::systemEnvironment());
    (language == CaptionLanguage::English ? CaptionsEnglish : CaptionsDesign)->setChecked(true);
    // Connected directly and not through afterRound, so a change of captions does not wait for a
    // round of the watch.
    connect(CaptionsDesign, &QAction::triggered, this,
            [this] { chooseCaptions(CaptionLanguage::Design); });
    connect(CaptionsEnglish, &QAction::triggered, this,
            [this] { chooseCaptions(CaptionLanguage::English); });
}

// Stores the choice first, so it is kept even when no catalogues are set and the captions cannot
// change now.
void TForm1::chooseCaptions(CaptionLanguage language) {
    preferences_.setCaptionLanguage(language);
    // Every caption follows the catalogues at once (FollowLanguage).
    if (catalogues_)
        catalogues_->use(language);
}

// Keeps only the pointer, so the catalogues must live as long as the window may use them. With
// null, chooseCaptions stores the preference and changes no text.
void TForm1::setCaptionCatalogues(CaptionCatalogues* catalogues) {
    catalogues_ = catalogues;
}
