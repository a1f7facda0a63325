// The firmware dialog: the image chosen, announced to the first card by "File OK" and sent to it
// by "UPDATE", or sent to every card of the active list by "UPDATE ALL".
#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "bulk/BulkRepeat.h"
#include "bulk/FirmwareUpdate.h"

class BulkPort;
class CommandPort;
class DialogPanels;
class ResultsView;
class RunningCommandView;
class TargetLists;
class UserPreferences;
struct FirmwarePanel;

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
// checked. A new choice is announced anew before "UPDATE" sends it. "One card first" and "Stop
// after failed cards" are remembered for the person (UserPreferences) as they are changed.
class FirmwareDialog : public QObject {
    Q_OBJECT

  public:
    // results: what the cards run now, as the site's journal last heard from them.
    FirmwareDialog(DialogPanels& panels, RunningCommandView& running, TargetLists& lists,
                   CommandPort& port, BulkPort& bulk, UserPreferences& preferences,
                   const ResultsView& results, QObject* parent);

    // A panel just built: its rollout boxes are remembered as they change.
    void attach(FirmwarePanel& panel);
    // Opens the dialog with nothing chosen, "One card first" and "Stop after failed cards" as
    // the person left them (at first, "One card first" ticked for more than one card).
    void open();
    // "···": chooses the image and checks it for every card; the dialog keeps what it held when
    // the person chooses none.
    void choose();
    // "File OK": announces the image to the first card of the active list.
    void announce();
    // "UPDATE": sends the announced image to that card.
    void update();
    // "UPDATE ALL": sends the image to every card of the active list, as the dialog's rollout
    // options say, asking first with what the cards run now. An "Expected version" that is no
    // version as the cards report it (ExpectedVersion) is refused in a message, nothing sent.
    void updateAll();
    // The rollout boxes as they stand, for a rollout sent again to the cards: as the dialog
    // shows them, or would show them for those cards when opened now.
    RepeatChoices repeatChoices(const CommandTargets& cards) const;
    // The download's progress, in percent.
    void setProgress(int position);

  private:
    void show();
    // "One card first" as the dialog shows it for that many cards before the person changes it.
    bool oneCardFirst(qsizetype cards) const;

    DialogPanels& panels_;
    RunningCommandView& running_;
    TargetLists& lists_;
    CommandPort& port_;
    BulkPort& bulk_;
    UserPreferences& preferences_;
    const ResultsView& results_;
    FirmwareChoice choice_;
    // The dialog was opened since the window started: its boxes hold the person's choice.
    bool opened_ = false;
};
