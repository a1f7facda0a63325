// The files the person chooses: each chooser opens in the folder it was last in while that folder
// is there, and one way to save to a file the person chooses.
#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "settings/TextFile.h"

class LogPane;
class Person;
class UserPreferences;

// A file to save that the person chooses (SaveLogAs, the export, the report).
struct SaveChoice {
    QString chooser = {};   // the name its folder is remembered under ("log", "results", "report")
    QString title = {};     // of the dialog and of the box that says a failure
    QString filter = {};    // of the dialog; empty for any file
    QString suggested = {}; // the file's name the dialog suggests
    // What a failure says before the reason: "Cannot write results file %1", %1 the file.
    QString cannotWrite = {};
};

class ChosenFiles {
  public:
    ChosenFiles(Person& person, UserPreferences& preferences, LogPane& log);

    // Where the named chooser opens: the folder of the file last chosen in it, while that folder
    // is there; otherwise initial.
    QString folderOf(const QString& chooser, const QString& initial) const;
    // The folder of the file chosen (none: nothing) is where the chooser opens next time.
    void remember(const QString& chooser, const QString& chosen);

    // A file to open, chosen with the filter in the named chooser, opening in its folder (or
    // initial); empty when none was chosen.
    QString toOpen(const QString& chooser, const QString& filter, const QString& initial);

    // Saves to a file the person chooses: the dialog opens in the chooser's folder (else the
    // working folder) suggesting its name; the folder is remembered; write replaces the file's
    // content whole (write gets the file's absolute path). When it cannot, the log pane and a
    // warning box say "<cannotWrite>: <reason>". Returns the file written, absolute; nothing when
    // the person chose none or it could not be written.
    std::optional<QString> save(const SaveChoice& choice,
                                const std::function<SaveResult(const QString& path)>& write);

  private:
    Person& person_;
    UserPreferences& preferences_;
    LogPane& log_;
};
