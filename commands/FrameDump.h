#pragma once

#include <QString>

class WindowPort;

// The file that keeps the latest control frame a command sent, in the working folder.
inline const QString FrameDumpFileName = QStringLiteral("framefile.bin");

// Keeps each control frame a command builds in framefile.bin for the technician to look at. The
// file is replaced, never written through (SaveFrameFile); one that cannot be replaced is
// said in the log once for the command, and the frame is sent all the same.
class FrameDump {
  public:
    // Replaces the file with the first length bytes of TxBuffer and returns length.
    int keep(WindowPort& log, int length);

  private:
    bool failureSaid_ = false;
};
