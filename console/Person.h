// What the window, and the commands it starts, need of the person at it: to be told something, to
// answer a question, to choose a file to open or to save, to say whether to save the lists, what
// the export is to cover and what the report is to be. The window's own person (DialogPerson) shows
// Qt's boxes and dialogs; tests answer in its place.
#pragma once

#include <optional>

#include <QDateTime>
#include <QMessageBox>
#include <QString>

#include "bulk/BulkPort.h"
#include "journal/JournalRecords.h"
#include "report/NeedsAttention.h"
#include "report/SiteReport.h"

// The answers to "Save the lists?".
enum class UnsavedLists { Save, Discard, Cancel };

// What the report is to be, as the Report dialog (ReportDialog) asks it: the site's name, its
// address or note and the technician's name, each without blanks around it; the journal's
// outcomes of a time (or all of them); the order of the cards section; the form.
struct ReportChoice {
    QString site = {};
    QString note = {};
    QString technician = {};
    JournalRange range = {};
    CardSort sort = CardSort::List;
    ReportFormat format = ReportFormat::Pdf;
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
    // What the export (titled title) is to cover, in ResultsRangeDialog; first is the time of the
    // journal's first outcome. Nothing when the person cancels.
    virtual std::optional<JournalRange> results(const QString& title, const QDateTime& first) = 0;
    // What the report is to be, in ReportDialog, its boxes filled in as suggested (the range
    // aside: the whole journal, or from first on); nothing when the person cancels.
    virtual std::optional<ReportChoice> report(const ReportChoice& suggested,
                                               const QDateTime& first) = 0;
};
