#include <iterator>

#include <QComboBox>
#include <QSpinBox>

#include "console/Panels.h"
#include "console/Widgets.h"
#include "protocol/Tables.h"

namespace {
// A display name for each voice of SpeakerTable, in its order.
const char* const VoiceNames[] = {"女声", "男声1", "男声2", "女声2", "童声", "女声3"};
static_assert(std::size(VoiceNames) == SpeakerTable.size());
} // namespace

VoicePanel CreateVoicePanel(QWidget* parent) {
    VoicePanel p;
    p.Panel13 = dialogPanel(parent, "Panel13", 169, 65);
    label(p.Panel13, QStringLiteral("音量"), 8, 8);
    p.seVolume = spinBox(p.Panel13, "seVolume", 1, 10, 1, 8, 32, 33, 22);
    label(p.Panel13, QStringLiteral("语速"), 64, 8);
    p.sepacing = spinBox(p.Panel13, "sepacing", 1, 10, 5, 56, 31, 33, 22);
    label(p.Panel13, QStringLiteral("人声"), 112, 8);
    QStringList voices;
    for (std::size_t i = 0; i < SpeakerTable.size(); ++i)
        voices
            << QStringLiteral("m%1 %2").arg(SpeakerTable[i]).arg(QString::fromUtf8(VoiceNames[i]));
    p.cbSpeaker = pickList(p.Panel13, "cbSpeaker", voices, 0, 96, 32, 65, 21);
    return p;
}
