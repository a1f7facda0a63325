/*
 * Gathers typed texts and the panel settings into the input structures that the frame builders
 * take. Resident and temporary texts get CR LF line ends here, announcements included, while the
 * custom message passes through as given. The structures are filled by position, so the order of
 * values has to follow the order of their fields.
 */
#include "commands/MessageInputs.h"

#include "protocol/MessageText.h"
#include "settings/Settings.h"

NormalMessage NormalMessageFor(const QString& text, const SettingsRecord& settings) {
    return {WithCrLfLineEnds(text), settings.LEDCol, settings.LEDRow};
}

TempContent TempContentFor(const QString& normalText, const QString& enterText,
                           const QString& outText, const QString& enterAudio,
                           const QString& outAudio, const Voice& voice,
                           const SettingsRecord& settings) {
    return {WithCrLfLineEnds(normalText),
            WithCrLfLineEnds(enterText),
            WithCrLfLineEnds(outText),
            WithCrLfLineEnds(enterAudio),
            WithCrLfLineEnds(outAudio),
            voice,
            settings.LEDCol,
            settings.LEDRow};
}

TempMessage TempMessageFor(int selector, const QString& text, const QString& announcement,
                           const Voice& voice, const SettingsRecord& settings) {
    return {selector, WithCrLfLineEnds(text), WithCrLfLineEnds(announcement),
            voice,    settings.LEDCol,        settings.LEDRow,
            0};
}

// The placement and effect values come from the settings of area 1 alone, without range checks
// here.
CustomMessage CustomMessageFor(const QString& text, const SettingsRecord& settings) {
    const SettingsRecord& s = settings;
    return {text, s.Area1X, s.Area1Y, s.Area1Xx, s.Area1Yy, s.Move1, s.Speed1, s.Pause1, s.Font1};
}
