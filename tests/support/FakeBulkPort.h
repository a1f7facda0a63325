#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "bulk/BulkPort.h"

// Answers the bulk transfers' questions and file dialogs as a test tells it, and records what
// the font dialog would show.
class FakeBulkPort : public BulkPort {
  public:
    bool answerYes = true;
    QString chosenFile; // empty: the dialog is cancelled
    QStringList questions;
    QList<Answer> defaults; // each question's default answer
    QList<FileDialog> dialogs;
    QStringList fontFiles;
    QList<qint64> fontSizes;
    QList<qint64> fontProgress;
    QStringList fontDialog; // what the dialog showed, in order: "file <name>" or the bytes

    bool askYesNo(const QString& question, Answer byDefault) override {
        questions << question;
        defaults << byDefault;
        return answerYes;
    }
    QString chooseFile(FileDialog dialog) override {
        dialogs << dialog;
        return chosenFile;
    }
    void showFontFile(const QString& file, qint64 size) override {
        fontFiles << file;
        fontSizes << size;
        fontDialog << QStringLiteral("file ") + file;
    }
    void showFontProgress(qint64 acknowledged) override {
        fontProgress << acknowledged;
        fontDialog << QString::number(acknowledged);
    }
};
