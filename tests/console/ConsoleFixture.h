#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "console/PanelDialog.h"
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
        form.reset();
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString settingsPath() const { return path(SettingsFileName); }

    // Creates the window; message boxes are recorded instead of shown.
    TForm1& openForm(const QString& settingsFile = {}) {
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
        form->setTextHandler([this](const QString& question, const QString& suggested) {
            questions << question;
            return siteName.isNull() ? suggested : siteName;
        });
        form->setUnsavedListsHandler([this] {
            questions << QStringLiteral("Save the lists?");
            return unsavedListsAnswer;
        });
        return *form;
    }

    // Builds every dialog panel, which the window builds only when it is first needed, so that
    // the window holds them all, hidden.
    static void buildPanels(TForm1& f) {
        f.interval();
        f.customMessage();
        f.serialOptions();
        f.linkChoice();
        f.debugOption();
        f.voice();
        f.billboardSize();
        f.screenSwitch();
        f.relay();
        f.network();
        f.fonts();
        f.firmware();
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
        const QString text = form->Memo1->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    std::unique_ptr<TForm1> form;
    QStringList messages;
    // Questions asked and the answer to give; file dialogs shown ("filter @ folder") and the
    // file to choose (empty: cancel).
    QStringList questions;
    bool answerYes = true;
    // The site name to give the report; null: the one suggested.
    QString siteName;
    // The answer to "Save the lists?" when the window closes with list changes not saved.
    UnsavedLists unsavedListsAnswer = UnsavedLists::Discard;
    QStringList fileDialogs;
    QString chosenFile;

  private:
    QTemporaryDir dir_;
    ScopedWorkingDir workingDir_{dir_.path()};
};
