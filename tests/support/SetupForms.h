#pragma once

#include "tests/support/NamedCase.h"

// What the window's network dialog and panel size dialog take in their boxes, and what they send
// for it: the payload of the frame as cardsim records it (hexadecimal), or, for a text refused,
// the message the window shows in its box and ledcard prints after "ledcard: ". The window and
// ledcard are each checked against these rows, so both send the same bytes for the same texts.

struct AddressForm {
    const char* name = "";
    const char* ip = {};
    const char* mask = {};
    const char* gateway = {};
    const char* payload = {}; // IP, mask and gateway, four bytes each; null when refused
    const char* refusal = "";
};

inline const AddressForm AddressForms[] = {
    {.name = "Plain",
     .ip = "10.1.2.3",
     .mask = "255.255.0.0",
     .gateway = "10.1.0.1",
     .payload = "0a010203ffff00000a010001"},
    {.name = "BlanksAround",
     .ip = " 10.1.2.3 ",
     .mask = "\t255.255.0.0",
     .gateway = "10.1.0.1  ",
     .payload = "0a010203ffff00000a010001"},
    // Missing parts are 0: "10.0.0" is 10.0.0.0, an empty mask 0.0.0.0, "10.1" 10.1.0.0.
    {.name = "ShortAndEmpty",
     .ip = "10.0.0",
     .mask = "",
     .gateway = "10.1",
     .payload = "0a000000000000000a010000"},
    {.name = "HexAndSigned",
     .ip = "$0A.0x01.x2.+3",
     .mask = "255.255.+0.0",
     .gateway = "0xA.1.-0.$FE",
     .payload = "0a010203ffff00000a0100fe"},
    {.name = "PartNoNumber",
     .ip = "10.0.0.x",
     .mask = "255.255.0.0",
     .gateway = "10.1.0.1",
     .refusal = "'x' is not a valid integer value"},
    {.name = "PartAboveAByte",
     .ip = "10.1.2.3",
     .mask = "255.255.0.0",
     .gateway = "300.1.0.1",
     .refusal = "Gateway '300.1.0.1': part 1 (300) is outside 0..255"},
};

struct PanelSizeForm {
    const char* name = "";
    const char* width = {};
    const char* height = {};
    int colourIndex = {};     // the position in the colour list: 0 single, 1 dual, 2 full colour
    const char* payload = {}; // width and height (low 16 bits, low byte first), colour code, 0, 0
    const char* refusal = "";
};

inline const PanelSizeForm PanelSizeForms[] = {
    {.name = "Plain", .width = "64", .height = "32", .colourIndex = 2, .payload = "40002000030000"},
    {.name = "HexSignedAndBlank",
     .width = " $80",
     .height = "+32",
     .colourIndex = 0,
     .payload = "80002000010000"},
    {.name = "BeyondSixteenBits",
     .width = "65600",
     .height = "0x10040",
     .colourIndex = 1,
     .payload = "40004000020000"},
    {.name = "Negative",
     .width = "-1",
     .height = "0",
     .colourIndex = 0,
     .payload = "ffff0000010000"},
    {.name = "HeightNoNumber",
     .width = "64",
     .height = "h",
     .colourIndex = 0,
     .refusal = "'h' is not a valid integer value"},
};
