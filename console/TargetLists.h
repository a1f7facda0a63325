// The two target lists the commands go to, the IP list and the ID list, with the line under the
// ID list that names the serial port in use, their files and their editor.
#pragma once

#include <optional>
#include <utility>

#include <QObject>
#include <QStringList>

#include "commands/CommandTargets.h"
#include "journal/JournalRecords.h"

class ListEdit;
class LogPane;
class Person;
class QFrame;
class QLabel;
class QListWidget;

// Each list's entries are the lines of its file (IPList.lst, AddrList.lst in the working folder),
// reaching it only through save(). The editor opens over the lists on one of them and replaces
// its entries on accept(), asking first before it keeps lines that are no cards of the list.
class TargetLists : public QObject {
    Q_OBJECT

  public:
    struct Controls {
        QListWidget* ip;               // "lbIPList"
        QListWidget* id;               // "lbAddrList"
        QLabel* serialStatus;          // "Label3", under the ID list
        QFrame* editor;                // "pnlEdit", with the editor's text and its OK and CANCEL
        QLabel* editorTitle;           // "listEditorTitle", the strip above the editor
        ListEdit* editorText;          // "moListEdit"
        QWidget* disabledWhileEditing; // the command buttons' panel
    };
    TargetLists(const Controls& controls, Person& person, LogPane& log, QObject* parent);

    QListWidget* list(CardList which) const;
    QStringList lines(CardList which) const;
    QStringList ipLines() const { return lines(CardList::Ip); }
    QStringList idLines() const { return lines(CardList::Id); }
    // The first line of the IP list, as the network setup and the font update address it.
    QStringList firstIpLine() const { return ipLines().mid(0, 1); }
    // The cards of the active list and link, as the settings of the moment choose them.
    CommandTargets activeTargets() const;
    // Appends the entries to the list (the cards found by a scan).
    void add(CardList which, const QStringList& entries);

    // Loads both lists from their files in the working folder; a list whose file is missing
    // keeps its entries, one that cannot be read says so in the log. What is loaded is what
    // unsaved() compares with.
    void load();
    // Saves both lists to their files ("Save List"), each file on its own, logging each file
    // written; false when either could not be written (the log and a warning box say which).
    bool save();
    // The lists differ from what was last loaded or saved.
    bool unsaved() const;

    // Dims the list the link does not use (the IP list while the serial line is chosen, the ID
    // list otherwise) and says so on it.
    void showInUse(bool serial);
    // Shows the serial port, speed and device of the settings under the ID list, its device cut
    // in the middle to the line's width and whole in its tool tip.
    void showSerialStatus();

    // Opens the editor on the list's entries, names the list above it and gives it the keys.
    void openEditor(CardList which);
    // The editor's OK: its lines replace the list's entries, after asking when some are no cards
    // of the list (a file may rely on them); on No the editor stays open as it is.
    void acceptEditor();
    void closeEditor();
    bool editorOpen() const;
    // The list the editor works on: 1 the IP list, 2 the ID list, 0 while it is closed.
    int editing() const;

  private:
    bool saveList(const QString& fileName, CardList which);
    void loadList(const QString& fileName, CardList which);
    void showEditorTitle();
    QString wrongLinesQuestion(int wrong) const;

    Controls controls_;
    Person& person_;
    LogPane& log_;
    std::optional<CardList> editing_;
    // The IP and ID lists' entries as last loaded or saved.
    std::pair<QStringList, QStringList> savedEntries_;
};
