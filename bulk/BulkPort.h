#pragma once

#include <QString>

// The file-open dialogs of the bulk transfers; each has its own filter and start folder.
enum class FileDialog { FirmwareImage, Unicode16Font, Unicode12Font };

// The answer of a question's default button, the one Enter presses.
enum class Answer { Yes, No };

// What the bulk transfers need of the person at the window besides WindowPort: questions, file
// choices and the font dialog's progress. The window implements it; tests answer it.
class BulkPort {
  public:
    virtual ~BulkPort() = default;

    // Asks a question with Yes and No buttons, byDefault the default one; true only for Yes (No,
    // Esc and the title bar's close box all answer No).
    virtual bool askYesNo(const QString& question, Answer byDefault) = 0;
    // Shows the file-open dialog and returns the chosen file's full path, or an empty text when
    // the person cancels it.
    virtual QString chooseFile(FileDialog dialog) = 0;
    // The font dialog: the name of the file being sent and its size in bytes, then the bytes the
    // card has acknowledged so far.
    virtual void showFontFile(const QString& file, qint64 size) = 0;
    virtual void showFontProgress(qint64 acknowledged) = 0;
};
