// The settings dialogs: each loads its panel from the settings, shows it, and stores it on OK;
// the change handlers store a control's value the moment it changes, whatever the dialog's end.
#pragma once

#include <memory>

#include <QObject>

#include "transport/SerialPorts.h"

class DialogPanels;
class ResultsView;
class RunningCommandView;
class TargetLists;
class WindowPort;
struct IntervalPanel;
struct VoicePanel;

class SettingsDialogs : public QObject {
    Q_OBJECT

  public:
    SettingsDialogs(DialogPanels& panels, RunningCommandView& running, TargetLists& lists,
                    ResultsView& results, WindowPort& window, QObject* parent);

    // Where the serial dialog learns which serial ports are present; the system's by default.
    void setSerialPortSource(std::unique_ptr<SerialPortSource> source);

    // A panel just built: the interval's label follows the language, the voice shows the stored
    // voice from the first message on.
    void attach(IntervalPanel& panel);
    void attach(VoicePanel& panel);

    // The dialogs.
    void interval();      // the test interval, in tens of seconds
    void serialPort();    // port number, speed and device
    void link();          // Ethernet or the serial line
    void frameDump();     // the frame-dump option
    void voice();         // the announcements' voice
    void billboardSize(); // the panel size
    void screens();       // screens on and off, which its own button sends
    void relays();        // the relay outputs, which its own button sends

    // What each control stores the moment it changes.
    void intervalMoved();
    void serialPortChanged();
    void serialRowChosen();
    void serialSpeedChanged();
    void moveModeChanged();
    void fontChanged();
    void speedChanged();
    void pauseChanged();
    void widthChanged();
    void heightChanged();
    void colourChanged();

  private:
    void showInterval(int seconds);
    void loadVoice(const VoicePanel& panel);
    // Fills the serial dialog's list with the ports present now and marks the one the device
    // field names.
    void fillComPorts();

    DialogPanels& panels_;
    RunningCommandView& running_;
    TargetLists& lists_;
    ResultsView& results_;
    WindowPort& window_;
    std::unique_ptr<SerialPortSource> serialPorts_ = std::make_unique<SystemSerialPorts>();
    // The seconds the interval dialog's label shows; the design's until the bar is loaded.
    int intervalShown_ = 300;
};
