#pragma once

#include <QByteArray>
#include <QString>

// GBK, the 8-bit text encoding of the cards' spoken texts and firmware names and of the
// settings and list files.

// Every character of the text in GBK. Each character GBK has no form for (including invisible
// format characters such as U+200B or U+FEFF) and each lone surrogate becomes one "?", so no
// character is ever dropped.
QByteArray encodeGbk(QStringView text);

// The characters of the text that GBK has no form for, each once, in the order they first come;
// empty when encodeGbk keeps every character.
QString CharactersNotInGbk(QStringView text);

// The text the GBK bytes stand for; each byte that is no GBK text (a lead byte at the end
// included) becomes U+FFFD.
QString decodeGbk(QByteArrayView bytes);
