#pragma once

#include <cstdint>

#include <QByteArray>

// One request frame as a card sees it: the decoded header fields and the payload.
struct ReceivedFrame {
    std::uint8_t address = 0;
    std::uint8_t command = 0;
    std::uint16_t index = 0;
    std::uint32_t totalLength = 0;
    std::uint8_t param1 = 0;
    std::uint8_t param2 = 0;
    QByteArray payload;
};

// The link a frame arrived on; recorded with every frame.
enum class Link { Tcp, Udp, Serial };

inline const char* linkName(Link link) {
    switch (link) {
    case Link::Tcp:
        return "tcp";
    case Link::Udp:
        return "udp";
    case Link::Serial:
        return "serial";
    }
    return "";
}
