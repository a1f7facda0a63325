// What the window, and the commands it starts, need of the person at it: to be told something, to
// answer a question, to choose a file to open or to save, to say whether to save the lists, and
// what the export or the report is to cover. The window's own person (DialogPerson) shows Qt's
// boxes and dialogs; tests answer in its place.
#pragma once

#include <optional>

#include <QDateTime>
#include <QMessageBox>
#include <QString>

#include "bulk/BulkPort.h"
#include "journal/JournalRecords.h"

// The answers to "Save the lists?".
enum class UnsavedLists { Save, Discard, Cancel };

// What the export or the report covers: the journal's outcomes of a time (or all of them), and for
// the report the site's name, without blanks around it.
struct ResultsChoice {
    QString site;
    JournalRange range;
};

class Person {
  public:
    virtual ~Person() = default;

    // A message box with its title; the icon tells an error from a notice.
    virtual void tell(const QString& title, const QString& text, QMessageBox::Icon icon) = 0;
    // A question with Yes and No buttons, byDefault the one Enter presses; true only for Yes.
    virtual bool ask(const QString& question, Answer byDefault) = 0;
    // "Save the lists?", asked when the window closes with list changes not saved.
    virtual UnsavedLists askUnsavedLists() = 0;
    // A file to open, with the chooser's filter, starting in folder; empty when none was chosen.
    virtual QString fileToOpen(const QString& filter, const QString& folder) = 0;
    // A file to save, in the dialog of that title with its filter (empty for any file), the name
    // suggested (a path in the folder it starts in); empty when none was chosen.
    virtual QString fileToSave(const QString& title, const QString& suggested,
                               const QString& filter) = 0;
    // What the export or the report (titled title) is to cover, in ResultsRangeDialog: for the
    // report its site's name too, suggested as site (nothing for the export, which asks none);
    // first is the time of the journal's first outcome. Nothing when the person cancels.
    virtual std::optional<ResultsChoice>
    results(const QString& title, const std::optional<QString>& site, const QDateTime& first) = 0;
};
