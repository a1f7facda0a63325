// The panels the console shows inside its dialogs (ShowPanelDialog). Each is built hidden on the
// main window's console area, at 0, 0; its controls carry their names as object names and, as
// accessible names, their captions or those of the labels beside them. Sizes and positions are
// in pixels, inside the panel. Each panel's captions are translated in its own context (tr).
#pragma once

#include <QCoreApplication>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTreeWidget;
class QWidget;

// Test interval, 241 x 73: the scroll bar picks 0..10 tens of seconds, which the label shows
// (IntervalCaption).
struct IntervalPanel {
    QFrame* Panel3 = nullptr;
    QLabel* Label9 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    Q_DECLARE_TR_FUNCTIONS(IntervalPanel)
};
IntervalPanel CreateIntervalPanel(QWidget* parent);
// The interval label's text for the seconds.
QString IntervalCaption(int seconds);

// Custom message, 353 x 337: four window texts (only the first is sent), move mode, speed,
// stay time and font.
struct CustomMessagePanel {
    QFrame* Panel11 = nullptr;
    QLineEdit* moArea1Text = nullptr;
    QLineEdit* moArea2Text = nullptr;
    QLineEdit* moArea3Text = nullptr;
    QLineEdit* moArea4Text = nullptr;
    QComboBox* cbMove = nullptr;
    QSpinBox* seSpeed = nullptr;
    QSpinBox* sePause = nullptr;
    QComboBox* cbFont = nullptr;
    Q_DECLARE_TR_FUNCTIONS(CustomMessagePanel)
};
CustomMessagePanel CreateCustomMessagePanel(QWidget* parent);

// Serial port, 441 x 217: port number and speed along the top, then the serial ports present
// (device, description, manufacturer, serial number; each row keeps the path to store for it,
// the stable /dev/serial/by-id one where there is one) and the device used for the port, chosen
// from the list or typed.
struct SerialPanel {
    QFrame* Panel6 = nullptr;
    QSpinBox* seComNo = nullptr;
    QComboBox* cbBaudSet = nullptr;
    QTreeWidget* lvComPorts = nullptr;
    QLineEdit* edComDevice = nullptr;
    Q_DECLARE_TR_FUNCTIONS(SerialPanel)
};
SerialPanel CreateSerialPanel(QWidget* parent);

// Link choice, 201 x 89: Ethernet or serial port.
struct LinkPanel {
    QFrame* Panel8 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    Q_DECLARE_TR_FUNCTIONS(LinkPanel)
};
LinkPanel CreateLinkPanel(QWidget* parent);

// Frame-dump option, 161 x 65.
struct DebugPanel {
    QFrame* Panel12 = nullptr;
    QCheckBox* cbDebug = nullptr;
    Q_DECLARE_TR_FUNCTIONS(DebugPanel)
};
DebugPanel CreateDebugPanel(QWidget* parent);

// Voice, 169 x 65: volume, speech rate and voice of the announcements.
struct VoicePanel {
    QFrame* Panel13 = nullptr;
    QSpinBox* seVolume = nullptr;
    QSpinBox* sepacing = nullptr;
    QComboBox* cbSpeaker = nullptr;
    Q_DECLARE_TR_FUNCTIONS(VoicePanel)
};
VoicePanel CreateVoicePanel(QWidget* parent);

// Panel size, 337 x 57, sky blue: width, height and colour type, and the button that sends them.
struct BillboardSizePanel {
    QFrame* Panel15 = nullptr;
    QPushButton* Button20 = nullptr;
    QLineEdit* edcol = nullptr;
    QLineEdit* edrow = nullptr;
    QComboBox* cbLEDColour = nullptr;
    Q_DECLARE_TR_FUNCTIONS(BillboardSizePanel)
};
BillboardSizePanel CreateBillboardSizePanel(QWidget* parent);

// Screen on/off, 217 x 65.
struct ScreenPanel {
    QFrame* Panel21 = nullptr;
    QPushButton* Button23 = nullptr;
    QRadioButton* rbON = nullptr;
    QRadioButton* rbOFF = nullptr;
    Q_DECLARE_TR_FUNCTIONS(ScreenPanel)
};
ScreenPanel CreateScreenPanel(QWidget* parent);

// Relay output, 289 x 65.
struct RelayPanel {
    QFrame* Panel19 = nullptr;
    QPushButton* Button24 = nullptr;
    QCheckBox* cbRelay1 = nullptr;
    QCheckBox* cbRelay2 = nullptr;
    Q_DECLARE_TR_FUNCTIONS(RelayPanel)
};
RelayPanel CreateRelayPanel(QWidget* parent);

// Network setup, 361 x 129, sky blue: the addresses and serial settings a card is to receive,
// the buttons that send them, and the scan of the broadcast address's network.
struct NetworkPanel {
    QFrame* Panel14 = nullptr;
    QPushButton* Button18 = nullptr; // "Scan"
    QPushButton* Button17 = nullptr; // "Setup IP"
    QPushButton* Button19 = nullptr; // "Setup Com"
    QLineEdit* edBroadcast = nullptr;
    QPushButton* btnFindCards = nullptr; // "Find cards…": scans the broadcast box's network
    QLineEdit* edLEDIP = nullptr;
    QLineEdit* edLEDMask = nullptr;
    QLineEdit* edLEDGW = nullptr;
    QComboBox* cbLEDBaud = nullptr;
    QSpinBox* seID = nullptr;
    Q_DECLARE_TR_FUNCTIONS(NetworkPanel)
};
NetworkPanel CreateNetworkPanel(QWidget* parent);

// Font library update, 393 x 129: progress in bytes of the current file, its name, whether the
// files go to every card of the IP list or only its first, and the three variants.
struct FontPanel {
    QFrame* Panel2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label7 = nullptr;
    QCheckBox* cbFontEveryCard = nullptr; // "every card of the IP list"
    QPushButton* Button7 = nullptr;       // "CHINESE"
    QPushButton* Button10 = nullptr;      // "UNICODE16"
    QPushButton* Button11 = nullptr;      // "UNICODE12"
    Q_DECLARE_TR_FUNCTIONS(FontPanel)
};
FontPanel CreateFontPanel(QWidget* parent);
// The font dialog's label: the design's caption, or the name of the file being sent.
QString FontFileCaption(const QString& file);

// Firmware update, 393 x 137: download progress, the chosen image's name and SHA-256, and the
// buttons that choose, announce and send it ("UPDATE" to the first card and "UPDATE ALL" to every
// card of the active list, both shown only once the card has accepted the name of the image
// chosen last), then how "UPDATE ALL" rolls it out.
struct FirmwarePanel {
    QFrame* Panel18 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* Label41 = nullptr;
    QLabel* lbFirmwareSha256 = nullptr;   // the chosen image's SHA-256, beside its name
    QPushButton* Button9 = nullptr;       // "···"
    QPushButton* Button12 = nullptr;      // "File OK"
    QPushButton* Button8 = nullptr;       // "UPDATE"
    QPushButton* btnUpdateAll = nullptr;  // "UPDATE ALL"
    QLabel* lbUpdateCard = nullptr;       // the card "UPDATE" goes to
    QCheckBox* cbCanary = nullptr;        // "One card first"
    QSpinBox* seMaxFailures = nullptr;    // stop "UPDATE ALL" after this many failed cards
    QLineEdit* edExpectVersion = nullptr; // "Expected version"; empty: any new version
    Q_DECLARE_TR_FUNCTIONS(FirmwarePanel)
};
FirmwarePanel CreateFirmwarePanel(QWidget* parent);
