#pragma once

#include <cstdint>

#include <QString>

class WindowPort;

// What the download returns when the window asked to stop it before a chunk.
inline constexpr int StoppedDownload = -1;

// Sends the file at path to one card as numbered chunk frames (command 0xCA or 0xDB), each
// acknowledged by a reply of at least 18 bytes before the next: 512-byte chunks over one TCP
// connection to host (linkType 1), 4096-byte chunks over one opening of serial port `port`
// otherwise. Logs the start, each acknowledged frame and the first failure, which stops the
// download; moves the progress bar from 0 by 100 / frames + 1 per frame and reports each
// acknowledged chunk as the command's progress. The window handles its events throughout.
// Returns the reply count of the last poll (below 18 when the download stopped). When the
// window asks to stop, no further chunk is started: a line says where it stopped and the
// result is StoppedDownload. Returns 0 silently when the file cannot be opened, and is refused
// with 0 while another exchange is waiting.
int SendReceiveDataMultiFrame(WindowPort& window, int port, int baud, std::uint8_t address,
                              const QString& host, int linkType, std::uint8_t command,
                              const QString& path);
