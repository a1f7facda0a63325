#pragma once

#include <QByteArrayView>
#include <QString>

// Writes the bytes to the file fileName names (in the working folder: the
// frame dumps, the unit-board test program), creating it or replacing its whole content, and
// returns true; false on any failure, with failure (when given) saying why.
// The bytes go to a new file in the same folder that then takes the name's place whole, so a
// failure (a full disk) leaves the earlier file as it was. A link in the name's place is
// replaced itself and never written through, so a link planted in a shared folder cannot make
// the program overwrite the file it points to; a folder, device or FIFO in its place is refused
// and left alone.
bool SaveFrameFile(const QString& fileName, QByteArrayView bytes, QString* failure = nullptr);
