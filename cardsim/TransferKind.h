#pragma once

#include "cardsim/ReceivedFrame.h"

// Which bulk transfer a frame belongs to, if any.
enum class TransferKind { None, Firmware, Program, Font };

inline constexpr std::uint8_t FirmwareDataCommand = 0xCA;
inline constexpr std::uint8_t FontDataCommand = 0xCE;
inline constexpr std::uint8_t TempMessageCommand = 0xDB;

// 0xCA chunks carry a firmware image and 0xCE chunks a font file. 0xDB is a temporary message
// unless it is a chunk of the unit-board program: a later chunk (index above 0) or a first
// chunk that does not hold the whole file.
inline TransferKind transferKind(const ReceivedFrame& frame) {
    switch (frame.command) {
    case FirmwareDataCommand:
        return TransferKind::Firmware;
    case FontDataCommand:
        return TransferKind::Font;
    case TempMessageCommand:
        return frame.index > 0 || frame.totalLength != std::uint32_t(frame.payload.size())
                   ? TransferKind::Program
                   : TransferKind::None;
    default:
        return TransferKind::None;
    }
}
