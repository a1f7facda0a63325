#pragma once

#include <functional>
#include <memory>

#include <optional>

#include <QByteArray>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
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
#include "console/ResultsRangeDialog.h"
#include "console/main.h"
#include "settings/Settings.h"
#include "tests/support/TestFiles.h"

// Each test works in its own temporary folder: the list files live in the working directory,
// and the window gets a settings file inside the same folder.
class ConsoleFixture : public ::testing::Test {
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

    // Creates the window; message boxes are recorded instead of shown.
    WindowPage& openForm(const QString& settingsFile = {}) {
        page.reset();
        form = std::make_unique<TForm1>(settingsFile.isEmpty() ? settingsPath() : settingsFile);
        form->setMessageHandler(
            [this](const QString& title, const QString& text) { messages << title + ": " + text; });
        form->setQuestionHandler([this](const QString& question) {
            questions << question;
            return answerYes;
        });
        form->setFileHandler([this](const QString& filter, const QString& folder) {
            fileDialogs << filter + " @ " + folder;
            return chosenFile;
        });
        form->setUnsavedListsHandler([this] {
            questions << QStringLiteral("Save the lists?");
            return unsavedListsAnswer;
        });
        return page.emplace(*form);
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
    // journal or for range when it is set, and the report's for the site siteName unless that is
    // null; resultsDialogs records each one's title, with the site name it suggested.
    void answerResultsDialogs() {
        answerDialogs([this](QDialog& dialog) {
            auto* results = qobject_cast<ResultsRangeDialog*>(&dialog);
            if (!results)
                return int(QDialog::Rejected);
            resultsDialogs << dialog.windowTitle() +
                                  (results->siteName ? " " + results->siteName->text() : "");
            if (results->siteName && !siteName.isNull())
                results->siteName->setText(siteName);
            if (range) {
                results->between->setChecked(true);
                results->from->setDateTime(range->from);
                results->to->setDateTime(range->to);
            }
            return int(QDialog::Accepted);
        });
    }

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
    // The site name to give the report; null: the one suggested. The range the results dialogs
    // choose; none: the whole journal. The results dialogs shown.
    QString siteName;
    std::optional<JournalRange> range;
    QStringList resultsDialogs;
    // The answer to "Save the lists?" when the window closes with list changes not saved.
    UnsavedLists unsavedListsAnswer = UnsavedLists::Discard;
    QStringList fileDialogs;
    QString chosenFile;

  private:
    QTemporaryDir dir_;
    ScopedWorkingDir workingDir_{dir_.path()};
};
