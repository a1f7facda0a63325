/*
 * Creates each dialog's panel on first request and returns the same one afterwards. Every accessor
 * passes its own optional and create function to built, which stores the panel and then hands it
 * to the wiring.
 */
#include "console/DialogPanels.h"

DialogPanels::DialogPanels(QWidget* home, PanelWiring& wiring, QObject* parent)
    : QObject(parent), home_(home), wiring_(wiring) {
    setObjectName(QStringLiteral("dialogPanels"));
}

template <typename Panel, typename Create>
Panel& DialogPanels::built(std::optional<Panel>& panel, Create create) {
    // An optional is never emptied once filled, so the returned reference holds as long as this
    // object, and the controls are connected only once. The wiring step is chosen at compile time:
    // a panel type without a wire overload still builds, but stays unconnected.
    if (!panel) {
        panel = create(home_);
        // The link choice and the frame-dump option do nothing until their dialog's OK.
        if constexpr (requires(PanelWiring & w, Panel & p) { w.wire(p); })
            wiring_.wire(*panel);
    }
    return *panel;
}

IntervalPanel& DialogPanels::interval() {
    return built(interval_, CreateIntervalPanel);
}

CustomMessagePanel& DialogPanels::customMessage() {
    return built(customMessage_, CreateCustomMessagePanel);
}

SerialPanel& DialogPanels::serialOptions() {
    return built(serialOptions_, CreateSerialPanel);
}

LinkPanel& DialogPanels::linkChoice() {
    return built(linkChoice_, CreateLinkPanel);
}

DebugPanel& DialogPanels::debugOption() {
    return built(debugOption_, CreateDebugPanel);
}

VoicePanel& DialogPanels::voice() {
    return built(voice_, CreateVoicePanel);
}

BillboardSizePanel& DialogPanels::billboardSize() {
    return built(billboardSize_, CreateBillboardSizePanel);
}

ScreenPanel& DialogPanels::screenSwitch() {
    return built(screenSwitch_, CreateScreenPanel);
}

RelayPanel& DialogPanels::relay() {
    return built(relay_, CreateRelayPanel);
}

NetworkPanel& DialogPanels::network() {
    return built(network_, CreateNetworkPanel);
}

FontPanel& DialogPanels::fonts() {
    return built(fonts_, CreateFontPanel);
}

FirmwarePanel& DialogPanels::firmware() {
    return built(firmware_, CreateFirmwarePanel);
}
