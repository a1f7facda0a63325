/*
 * Wraps the person's file dialogs so that each chooser reopens in its own last folder, which is
 * kept in the preferences under the chooser's name. Both toOpen and save look the folder up first
 * and remember the new one after the choice.
 */
#include "console/ChosenFiles.h"

#include <QDir>
#include <QFileInfo>

#include "console/LogPane.h"
#include "console/Person.h"
#include "console/UserPreferences.h"

ChosenFiles::ChosenFiles(Person& person, UserPreferences& preferences, LogPane& log)
    : person_(person), preferences_(preferences), log_(log) {}

QString ChosenFiles::folderOf(const QString& chooser, const QString& initial) const {
    const QString remembered = preferences_.folderOf(chooser);
    // A remembered folder that has since been deleted or unplugged falls back to initial.
    return !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : initial;
}

void ChosenFiles::remember(const QString& chooser, const QString& chosen) {
    // A cancelled dialog gives an empty name, which must not replace the folder remembered
    // earlier.
    if (!chosen.isEmpty())
        preferences_.setFolderOf(chooser, QFileInfo(chosen).absolutePath());
}

QString ChosenFiles::toOpen(const QString& chooser, const QString& filter, const QString& initial) {
    const QString file = person_.fileToOpen(filter, folderOf(chooser, initial));
    remember(chooser, file);
    return file;
}

std::optional<QString>
ChosenFiles::save(const SaveChoice& choice,
                  const std::function<SaveResult(const QString& path)>& write) {
    const QString folder = folderOf(choice.chooser, QDir::currentPath());
    const QString file =
        person_.fileToSave(choice.title, QDir(folder).filePath(choice.suggested), choice.filter);
    if (file.isEmpty())
        return std::nullopt;
    // Remembered before writing, so the next dialog opens there even if the write fails.
    remember(choice.chooser, file);
    const QString path = QFileInfo(file).absoluteFilePath();
    const SaveResult saved = write(path);
    if (saved)
        return path;
    const QString text = choice.cannotWrite.arg(path) + QStringLiteral(": ") + saved.failure;
    log_.append(text);
    person_.tell(choice.title, text, QMessageBox::Warning);
    return std::nullopt;
}
