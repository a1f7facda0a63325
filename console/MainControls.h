// The main window's controls as TForm1::createControls builds them, before its parts take them
// over; only the window's own sources see it.
#pragma once

#include "console/main.h"

class ListEdit;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

struct TForm1::Controls {
    QWidget* console = nullptr;         // below the menu bar: the scroll area and the status line
    QScrollArea* scroll = nullptr;      // "consoleScroll"
    QWidget* area = nullptr;            // "consoleArea", which holds the controls and the panels
    QFrame* ipPanel = nullptr;          // "Panel7"
    QListWidget* ipList = nullptr;      // "lbIPList"
    QFrame* idPanel = nullptr;          // "Panel5"
    QListWidget* idList = nullptr;      // "lbAddrList"
    QLabel* serialStatus = nullptr;     // "Label3"
    QPushButton* editIpList = nullptr;  // "Button1"
    QPushButton* editIdList = nullptr;  // "Button3"
    QPushButton* saveLists = nullptr;   // "Button6"
    QFrame* commandPanel = nullptr;     // "Panel1"
    QPushButton* test = nullptr;        // "btnTest"
    QPushButton* breakOff = nullptr;    // "Button16"
    QPushButton* message = nullptr;     // "Button2"
    QPushButton* calibration = nullptr; // "btnCorectTime"
    QFrame* textPanel = nullptr;        // "Panel10"
    QPlainTextEdit* normalText = nullptr;
    QPlainTextEdit* normalTime = nullptr;
    QPlainTextEdit* enterText = nullptr;
    QPlainTextEdit* enterAudio = nullptr;
    QPlainTextEdit* outText = nullptr;
    QPlainTextEdit* outAudio = nullptr;
    QPlainTextEdit* log = nullptr;       // "Memo1"
    QFrame* statusLine = nullptr;        // "StatusLine"
    QLabel* statusText = nullptr;        // "StatusText"
    QPushButton* stop = nullptr;         // "btnStop"
    QLabel* editorTitle = nullptr;       // "listEditorTitle"
    QFrame* editor = nullptr;            // "pnlEdit"
    ListEdit* editorText = nullptr;      // "moListEdit"
    QPushButton* editorOk = nullptr;     // "Button4"
    QPushButton* editorCancel = nullptr; // "Button5"
};
