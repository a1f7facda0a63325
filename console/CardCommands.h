// The commands the window's buttons and menu items send to every card of the active list: each
// reads its controls and calls one command of the commands and bulk layers.
#pragma once

#include <QObject>

#include "protocol/MessageFrames.h"

class BulkPort;
class CommandPort;
class DialogPanels;
class QPlainTextEdit;
class RunningCommandView;
class TargetLists;

class CardCommands : public QObject {
    Q_OBJECT

  public:
    // The message texts of the window, and the announcements they carry.
    struct Texts {
        QPlainTextEdit* normalText; // "moNormalText"
        QPlainTextEdit* enterText;  // "moEnterText"
        QPlainTextEdit* enterAudio; // "moEnterAudio"
        QPlainTextEdit* outText;    // "moOutText"
        QPlainTextEdit* outAudio;   // "moOutAudio"
    };
    CardCommands(const Texts& texts, DialogPanels& panels, RunningCommandView& running,
                 TargetLists& lists, CommandPort& port, BulkPort& bulk, QObject* parent);

    void calibrateClocks();
    void readVersions();
    void sendNormalMessage();
    void breakOff();
    // The screens and relays as their dialogs set them.
    void switchScreens();
    void setRelays();
    // Asks for the custom message in its dialog, then sends it on OK.
    void customMessage();
    void unitBoardTest();

    // The temporary messages as the texts and the voice dialog hold them, for the test cycle.
    TempContent tempContent();

  private:
    Texts texts_;
    DialogPanels& panels_;
    RunningCommandView& running_;
    TargetLists& lists_;
    CommandPort& port_;
    BulkPort& bulk_;
};
