#pragma once

#include <functional>
#include <memory>

#include <optional>

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "WindowPage.h"
#include "console/PanelDialog.h"
#include "console/Person.h"
#include "console/ReportDialog.h"
#include "console/ResultsRangeDialog.h"
#include "console/main.h"
#include "settings/Settings.h"
#include "tests/support/TestFiles.h"

// Each test works in its own temporary folder: the list files live in the working directory,
// and the window gets a settings file inside the same folder. The fixture is the person at the
// window: it records what the window tells and asks, and answers as the test says.
class ConsoleFixture : public ::testing::Test, public Person {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(workingDir_.entered());
        Settings = SettingsRecord{};
    }

    void TearDown() override {
        SetDialogRunner({});
        page.reset();
        form.reset();
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString settingsPath() const { return path(SettingsFileName); }

    // Creates the window, with the fixture as the person at it.
    WindowPage& openForm(const QString& settingsFile = {}) {
        page.reset();
        form = std::make_unique<TForm1>(settingsFile.isEmpty() ? settingsPath() : settingsFile,
                                        nullptr, SiteJournalFileName, this);
        return page.emplace(*form);
    }

    // Person: each box as "title: text", each question, each file dialog as "filter @ folder"
    // (and a save dialog's title), each results dialog's title with the site it suggests.
    void tell(const QString& title, const QString& text, QMessageBox::Icon) override {
        messages << title + ": " + text;
        if (whileTold)
            whileTold();
    }
    bool ask(const QString& question, Answer) override {
        questions << question;
        return answerYes;
    }
    UnsavedLists askUnsavedLists() override {
        questions << QStringLiteral("Save the lists?");
        return unsavedListsAnswer;
    }
    QString fileToOpen(const QString& filter, const QString& folder) override {
        fileDialogs << filter + " @ " + folder;
        return chosenFile;
    }
    QString fileToSave(const QString& title, const QString& suggested,
                       const QString& filter) override {
        fileDialogs << filter + " @ " + QFileInfo(suggested).path();
        saveTitles << title;
        suggestedNames << QFileInfo(suggested).fileName();
        return chosenFile;
    }
    // The export's dialog as the person fills it in, once answerResultsDialogs() was called;
    // cancelled before.
    std::optional<JournalRange> results(const QString& title, const QDateTime& first) override {
        if (!answeringResults)
            return std::nullopt;
        ResultsRangeDialog dialog(title, first);
        resultsDialogs << title;
        chooseRange(*dialog.times);
        return dialog.range();
    }
    // The Report dialog as the person fills it in, once answerResultsDialogs() was called;
    // cancelled before. Each dialog is recorded as it was suggested: "Report <site>", then the
    // note, the technician, the order and the form as they were shown, each after " | ".
    std::optional<ReportChoice> report(const ReportChoice& suggested,
                                       const QDateTime& first) override {
        if (!answeringResults)
            return std::nullopt;
        ReportDialog dialog(suggested, first);
        resultsDialogs << "Report " + dialog.siteName->text();
        reportDialogs << QStringList{dialog.siteName->text(), dialog.siteNote->text(),
                                     dialog.technician->text(), dialog.cardOrder->currentText(),
                                     dialog.format->currentText()}
                             .join(" | ");
        if (!siteName.isNull())
            dialog.siteName->setText(siteName);
        if (!siteNote.isNull())
            dialog.siteNote->setText(siteNote);
        if (!technician.isNull())
            dialog.technician->setText(technician);
        if (reportSort)
            dialog.cardOrder->setCurrentIndex(dialog.cardOrder->findData(int(*reportSort)));
        if (reportFormat)
            dialog.format->setCurrentIndex(dialog.format->findData(int(*reportFormat)));
        chooseRange(*dialog.times);
        if (!dialog.ok->isEnabled())
            return std::nullopt;
        return dialog.choice();
    }
    void chooseRange(ResultsRangeBox& times) const {
        if (range) {
            times.between->setChecked(true);
            times.from->setDateTime(range->from);
            times.to->setDateTime(range->to);
        }
    }

    // Every dialog from now on is answered by runner instead of a person.
    void answerDialogs(DialogRunner runner) { SetDialogRunner(std::move(runner)); }
    // Every dialog from now on: act (when set) runs while it is up, then it ends through OK
    // (confirm) or its close box.
    void answerDialogs(std::function<void()> act, bool confirm) {
        SetDialogRunner([act = std::move(act), confirm](QDialog&) {
            if (act)
                act();
            return int(confirm ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    // Every results dialog (the export's, the report's) from now on is confirmed, for the whole
    // journal or for range when it is set, and the report's with the site siteName, the note
    // siteNote, the technician, reportSort and reportFormat where they are set (not null); an OK
    // not offered cancels. resultsDialogs records each one's title, with the site name it
    // suggested.
    void answerResultsDialogs() { answeringResults = true; }

    // Every dialog from now on answered as a person rolls the chosen image out to every card at
    // once: the firmware dialog's image chosen, "One card first" cleared, "UPDATE ALL".
    void answerRollout(WindowPage& f) {
        answerDialogs(
            [&f] {
                f.firmware().Button9->click();
                f.firmware().cbCanary->setChecked(false);
                f.firmware().btnUpdateAll->click();
            },
            true);
    }

    void writeFile(const QString& name, const QByteArray& bytes) const {
        ASSERT_TRUE(WriteFileBytes(path(name), bytes));
    }

    QByteArray readFile(const QString& name) const { return ReadFileBytes(path(name)); }

    static QStringList entries(const QListWidget* list) {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result << list->item(i)->text();
        return result;
    }

    QStringList logLines() const {
        const QString text = page->Memo1()->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    std::unique_ptr<TForm1> form;
    // The window opened last, as the tests see it.
    std::optional<WindowPage> page;
    QStringList messages;
    // Questions asked and the answer to give; file dialogs shown ("filter @ folder") and the
    // file to choose (empty: cancel).
    QStringList questions;
    bool answerYes = true;
    // What to give the Report dialog; null or none: what it suggested. The range the results
    // dialogs choose; none: the whole journal. The results dialogs shown, and what each Report
    // dialog suggested.
    QString siteName;
    QString siteNote;
    QString technician;
    std::optional<CardSort> reportSort;
    std::optional<ReportFormat> reportFormat;
    std::optional<JournalRange> range;
    QStringList resultsDialogs;
    QStringList reportDialogs;
    // The answer to "Save the lists?" when the window closes with list changes not saved.
    UnsavedLists unsavedListsAnswer = UnsavedLists::Discard;
    QStringList fileDialogs;
    QString chosenFile;
    // The titles of the save dialogs shown and the names they suggested; what runs while a box
    // is up, when set.
    QStringList saveTitles;
    QStringList suggestedNames;
    std::function<void()> whileTold;
    bool answeringResults = false;

  private:
    QTemporaryDir dir_;
    ScopedWorkingDir workingDir_{dir_.path()};
};
