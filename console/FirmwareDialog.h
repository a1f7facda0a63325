// The firmware dialog: the image chosen, announced to the first card by "File OK" and sent to it
// by "UPDATE", or sent to every card of the active list by "UPDATE ALL".
#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "bulk/FirmwareUpdate.h"

class BulkPort;
class CommandPort;
class DialogPanels;
class RunningCommandView;
class TargetLists;

// What the dialog holds: the image chosen in this opening of the dialog (with its SHA-256 as
// checked when it was chosen, and as "File OK" announced it), why it cannot go to every card, and
// the card "File OK" announced it to.
struct FirmwareChoice {
    std::optional<FirmwareImage> image = {};
    // Why "UPDATE ALL" is not offered for the image (unreadable, empty, too large); empty when it
    // is.
    QString everyCardProblem = {};
    // The card "UPDATE" sends the image to, once "File OK" announced it there.
    QString announcedTo = {};

    bool offersEveryCard() const { return image && everyCardProblem.isEmpty(); }
    bool offersUpdate() const { return image && !announcedTo.isEmpty(); }
};

// The dialog's panel shows the choice: the image's name with the ends of its SHA-256 (all of it in
// the tooltip), "UPDATE" with its card once the image is announced, "UPDATE ALL" once it is
// checked. A new choice is announced anew before "UPDATE" sends it.
class FirmwareDialog : public QObject {
    Q_OBJECT

  public:
    FirmwareDialog(DialogPanels& panels, RunningCommandView& running, TargetLists& lists,
                   CommandPort& port, BulkPort& bulk, QObject* parent);

    // Opens the dialog with nothing chosen, "One card first" ticked for more than one card.
    void open();
    // "···": chooses the image and checks it for every card; the dialog keeps what it held when
    // the person chooses none.
    void choose();
    // "File OK": announces the image to the first card of the active list.
    void announce();
    // "UPDATE": sends the announced image to that card.
    void update();
    // "UPDATE ALL": sends the image to every card of the active list, as the dialog's rollout
    // options say.
    void updateAll();
    // The download's progress, in percent.
    void setProgress(int position);

  private:
    void show();

    DialogPanels& panels_;
    RunningCommandView& running_;
    TargetLists& lists_;
    CommandPort& port_;
    BulkPort& bulk_;
    FirmwareChoice choice_;
};
