#pragma once

#include <QString>

#include "protocol/MessageFrames.h"

struct SettingsRecord;

// The messages the commands send, shaped once for the window and ledcard alike: texts as a
// person gave them (lines ending in LF, CR LF or a lone CR) are joined by CR LF, as a text box
// joins its lines, and the settings give the panel, the window and the effects.

// The resident message on the whole LEDCol x LEDRow panel.
NormalMessage NormalMessageFor(const QString& text, const SettingsRecord& settings);

// The test cycle's texts, with the voice and the LEDCol x LEDRow panel.
TempContent TempContentFor(const QString& normalText, const QString& enterText,
                           const QString& outText, const QString& enterAudio,
                           const QString& outAudio, const Voice& voice,
                           const SettingsRecord& settings);

// One temporary message with its announcement, the selector giving its class (0 entry, 1 exit,
// otherwise resident), on the LEDCol x LEDRow panel.
TempMessage TempMessageFor(int selector, const QString& text, const QString& announcement,
                           const Voice& voice, const SettingsRecord& settings);

// The custom message: the one-line text in the window of area 1 (Area1X .. Area1Yy) with the
// move mode, speed, stay time and font Move1, Speed1, Pause1 and Font1.
CustomMessage CustomMessageFor(const QString& text, const SettingsRecord& settings);
