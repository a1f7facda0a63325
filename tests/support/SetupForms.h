#pragma once

#include "tests/support/NamedCase.h"

// What the window's network dialog and panel size dialog take in their boxes, and what they send
// for it: the payload of the frame as cardsim records it (hexadecimal), or, for a text refused,
// the message the window shows in its box and ledcard prints after "ledcard: ". The window and
// ledcard are each checked against these rows, so both send the same bytes for the same texts.

struct AddressForm : NamedCase {
    const char* ip;
    const char* mask;
    const char* gateway;
    const char* payload; // IP, mask and gateway, four bytes each; null when refused
    const char* refusal = "";
};

inline const AddressForm AddressForms[] = {
    {"Plain", "10.1.2.3", "255.255.0.0", "10.1.0.1", "0a010203ffff00000a010001"},
    {"BlanksAround", " 10.1.2.3 ", "\t255.255.0.0", "10.1.0.1  ", "0a010203ffff00000a010001"},
    // Missing parts are 0: "10.0.0" is 10.0.0.0, an empty mask 0.0.0.0, "10.1" 10.1.0.0.
    {"ShortAndEmpty", "10.0.0", "", "10.1", "0a000000000000000a010000"},
    {"HexAndSigned", "$0A.0x01.x2.+3", "255.255.+0.0", "0xA.1.-0.$FE", "0a010203ffff00000a0100fe"},
    {"PartNoNumber", "10.0.0.x", "255.255.0.0", "10.1.0.1", nullptr,
     "'x' is not a valid integer value"},
    {"PartAboveAByte", "10.1.2.3", "255.255.0.0", "300.1.0.1", nullptr,
     "Gateway '300.1.0.1': part 1 (300) is outside 0..255"},
};

struct PanelSizeForm : NamedCase {
    const char* width;
    const char* height;
    int colourIndex;     // the position in the colour list: 0 single, 1 dual, 2 full colour
    const char* payload; // width and height (low 16 bits, low byte first), colour code, 0, 0
    const char* refusal = "";
};

inline const PanelSizeForm PanelSizeForms[] = {
    {"Plain", "64", "32", 2, "40002000030000"},
    {"HexSignedAndBlank", " $80", "+32", 0, "80002000010000"},
    {"BeyondSixteenBits", "65600", "0x10040", 1, "40004000020000"},
    {"Negative", "-1", "0", 0, "ffff0000010000"},
    {"HeightNoNumber", "64", "h", 0, nullptr, "'h' is not a valid integer value"},
};
