/*
 * Builds the hidden panel that holds the speech settings: spin boxes for volume and rate and a
 * pick list of the voices in SpeakerTable. Captions, list items and tool tips are set through the
 * builders of Widgets, which run them again at each change of language. The two name arrays run
 * parallel to SpeakerTable and are matched to it by index alone.
 */
#include <iterator>

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "console/Panels.h"
#include "console/Widgets.h"
#include "protocol/Tables.h"

namespace {
// A short name for each voice of SpeakerTable, in its order, that fits the narrow list after its
// code, and the full name its tool tip gives.
const char* const VoiceNames[] = {
    QT_TRANSLATE_NOOP("VoicePanel", "女"),  QT_TRANSLATE_NOOP("VoicePanel", "男1"),
    QT_TRANSLATE_NOOP("VoicePanel", "男2"), QT_TRANSLATE_NOOP("VoicePanel", "女2"),
    QT_TRANSLATE_NOOP("VoicePanel", "童"),  QT_TRANSLATE_NOOP("VoicePanel", "女3")};
const char* const VoiceFullNames[] = {
    QT_TRANSLATE_NOOP("VoicePanel", "女声"),  QT_TRANSLATE_NOOP("VoicePanel", "男声1"),
    QT_TRANSLATE_NOOP("VoicePanel", "男声2"), QT_TRANSLATE_NOOP("VoicePanel", "女声2"),
    QT_TRANSLATE_NOOP("VoicePanel", "童声"),  QT_TRANSLATE_NOOP("VoicePanel", "女声3")};
// A voice added to the table without its names here stops the build, where the loops below would
// otherwise read past the arrays.
static_assert(std::size(VoiceNames) == SpeakerTable.size());
static_assert(std::size(VoiceFullNames) == SpeakerTable.size());
} // namespace

VoicePanel CreateVoicePanel(QWidget* parent) {
    VoicePanel p;
    p.Panel13 = dialogPanel(parent, "Panel13", 169, 65);
    QLabel* volume = label(
        p.Panel13, [] { return VoicePanel::tr("音量"); }, 8, 8);
    p.seVolume = spinBox(p.Panel13, "seVolume", 1, 10, 1, 8, 32, 33, 22);
    nameAfter(p.seVolume, volume);
    QLabel* rate = label(
        p.Panel13, [] { return VoicePanel::tr("语速"); }, 64, 8);
    p.sepacing = spinBox(p.Panel13, "sepacing", 1, 10, 5, 56, 31, 33, 22);
    nameAfter(p.sepacing, rate);
    QLabel* speaker = label(
        p.Panel13, [] { return VoicePanel::tr("人声"); }, 112, 8);
    // Captures nothing, so that it converts to the plain function pointer Captions; a code of 3 in
    // the table's first place would give "m3 女".
    const Captions voices = [] {
        QStringList names;
        for (std::size_t i = 0; i < SpeakerTable.size(); ++i)
            names
                << QStringLiteral("m%1 %2").arg(SpeakerTable[i]).arg(VoicePanel::tr(VoiceNames[i]));
        return names;
    };
    p.cbSpeaker = pickList(p.Panel13, "cbSpeaker", voices, 0, 96, 32, 65, 21);
    // pickList renews the item texts only, so the tool tips need this step of their own.
    FollowLanguage(p.cbSpeaker, [list = p.cbSpeaker] {
        for (int i = 0; i < list->count(); ++i)
            list->setItemData(i, VoicePanel::tr(VoiceFullNames[i]), Qt::ToolTipRole);
    });
    nameAfter(p.cbSpeaker, speaker);
    return p;
}
