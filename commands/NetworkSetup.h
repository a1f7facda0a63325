#pragma once

#include <QString>
#include <QStringList>

class WindowPort;

// The network setup buttons. Each sends one frame over UDP to port 9999 of the card at the first
// line of the IP list, whatever link the console is set to, and shows the outcome only in the
// window caption (UDPSendReceiveData). With an empty IP list nothing is built or sent and the
// caption says why. Each takes the command guard and returns 1 when the card acknowledged the
// frame, otherwise 0.

// "Scan": a clock frame for card address 1 (which also sets the card's clock).
int ScanCard(WindowPort& window, const QStringList& ipLines);

// "Setup IP": the card's new IP address, mask and gateway. Throws ConversionError or FrameError
// for an address text that is not a dotted address, before anything is sent.
int SetupCardNetwork(WindowPort& window, const QStringList& ipLines, const QString& ip,
                     const QString& mask, const QString& gateway);

// "Setup Com": the card's new own address and baud index (order of BaudTable).
int SetupCardSerial(WindowPort& window, const QStringList& ipLines, int address, int baudIndex);

// "设定LED规格": the panel's width and height in pixels and its colour code.
int SetupCardSize(WindowPort& window, const QStringList& ipLines, int width, int height,
                  int colourCode);
