// The network setup dialog: the addresses and serial settings the first card of the IP list is to
// receive, the scan of a network's cards, and the panel size dialog's send button.
#pragma once

#include <QObject>

class CommandPort;
class DialogPanels;
class LogPane;
class RunningCommandView;
class TargetLists;

class NetworkDialog : public QObject {
    Q_OBJECT

  public:
    NetworkDialog(DialogPanels& panels, RunningCommandView& running, TargetLists& lists,
                  LogPane& log, CommandPort& port, QObject* parent);

    // Opens the dialog on the settings' values (one the boxes cannot show brought to the nearest
    // one they can) and stores the boxes on OK.
    void open();
    // "Scan", "Setup IP" and "Setup Com", to the first line of the IP list.
    void scan();
    void setupAddress();
    void setupSerial();
    // "设定LED规格": the panel size dialog's width, height and colour, to the first line of the IP
    // list.
    void setupSize();
    // "Find cards…": scans the broadcast box's network and offers the cards that answered for
    // the IP list.
    void findCards();

    // What each box stores the moment it changes.
    void broadcastChanged();
    void addressChanged();
    void maskChanged();
    void gatewayChanged();
    void speedChanged();
    void idChanged();

  private:
    DialogPanels& panels_;
    RunningCommandView& running_;
    TargetLists& lists_;
    LogPane& log_;
    CommandPort& port_;
};
