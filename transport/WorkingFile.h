#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces a file in the working folder (the frame dumps, the unit-board test program) with the
// bytes, through a new file in the same folder that takes the name's place whole. A link in the
// name's place is replaced itself and never written through, so a link planted in a shared
// folder cannot make the program overwrite the file it points to; a folder, device or FIFO in
// its place is refused and left alone. A failure (a full disk) leaves the earlier file whole.
// Returns an empty text when the file was replaced, otherwise why not.
QString ReplaceWorkingFile(const QString& fileName, QByteArrayView bytes);
