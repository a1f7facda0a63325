#pragma once

#include <QByteArray>
#include <QString>

// A text as a person gave it, its lines ending in LF, CR LF or a lone CR, with every line end
// made CR LF: the form a multi-line text box's whole text takes, which the builders expect.
QString WithCrLfLineEnds(QString text);

// Removes every CR LF pair, then every tab; lone CR or LF and spaces stay.
QString PrepareText(const QString& text);

// The prepared display text as UTF-16LE bytes, no terminator or byte-order mark.
QByteArray DisplayTextBytes(const QString& text);

// The spoken text in GBK behind its voice prefix "[v<volume>][m<speakerCode>][s<rate>]".
// Characters GBK cannot express become "?".
QByteArray AnnouncementBytes(int volume, int speakerCode, int rate, const QString& text);
