// The panels of the window's dialogs, each built the first time it is needed (its dialog opens, a
// command reads it), so that the window opens without them.
#pragma once

#include <optional>

#include <QObject>

#include "console/Panels.h"

// Connects a panel, once built, to what its controls do.
class PanelWiring {
  public:
    virtual void wire(IntervalPanel& panel) = 0;
    virtual void wire(CustomMessagePanel& panel) = 0;
    virtual void wire(SerialPanel& panel) = 0;
    virtual void wire(VoicePanel& panel) = 0;
    virtual void wire(BillboardSizePanel& panel) = 0;
    virtual void wire(ScreenPanel& panel) = 0;
    virtual void wire(RelayPanel& panel) = 0;
    virtual void wire(NetworkPanel& panel) = 0;
    virtual void wire(FontPanel& panel) = 0;
    virtual void wire(FirmwarePanel& panel) = 0;

  protected:
    ~PanelWiring() = default;
};

// Each panel is built hidden on home (the console area) and wired the moment it is first asked
// for.
class DialogPanels : public QObject {
    Q_OBJECT

  public:
    DialogPanels(QWidget* home, PanelWiring& wiring, QObject* parent);

    IntervalPanel& interval();
    CustomMessagePanel& customMessage();
    SerialPanel& serialOptions();
    LinkPanel& linkChoice();
    DebugPanel& debugOption();
    VoicePanel& voice();
    BillboardSizePanel& billboardSize();
    ScreenPanel& screenSwitch();
    RelayPanel& relay();
    NetworkPanel& network();
    FontPanel& fonts();
    FirmwarePanel& firmware();

  private:
    template <typename Panel, typename Create>
    Panel& built(std::optional<Panel>& panel, Create create);

    QWidget* home_;
    PanelWiring& wiring_;
    std::optional<IntervalPanel> interval_;
    std::optional<CustomMessagePanel> customMessage_;
    std::optional<SerialPanel> serialOptions_;
    std::optional<LinkPanel> linkChoice_;
    std::optional<DebugPanel> debugOption_;
    std::optional<VoicePanel> voice_;
    std::optional<BillboardSizePanel> billboardSize_;
    std::optional<ScreenPanel> screenSwitch_;
    std::optional<RelayPanel> relay_;
    std::optional<NetworkPanel> network_;
    std::optional<FontPanel> fonts_;
    std::optional<FirmwarePanel> firmware_;
};
