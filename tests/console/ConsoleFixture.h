#pragma once

#include <memory>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "console/main.h"
#include "settings/Settings.h"

// Each test works in its own temporary folder: the list files live in the working directory,
// and the window gets a settings file inside the same folder.
class ConsoleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        previousDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        Settings = SettingsRecord{};
    }

    void TearDown() override {
        form.reset();
        QDir::setCurrent(previousDir_);
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString settingsPath() const { return path(SettingsFileName); }

    // Creates the window; message boxes are recorded instead of shown.
    TForm1& openForm(const QString& settingsFile = {}) {
        form = std::make_unique<TForm1>(settingsFile.isEmpty() ? settingsPath() : settingsFile);
        form->setMessageHandler(
            [this](const QString& title, const QString& text) { messages << title + ": " + text; });
        return *form;
    }

    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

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

  private:
    QTemporaryDir dir_;
    QString previousDir_;
};
