#pragma once

#include <cstdint>

#include <QString>

// The send-test counter: process-wide, 0 at start; the test cycle resets and steps it, and the
// temporary message carries it modulo 100 as its sequence byte.
extern std::int32_t testCounter;

// The display message builders fill TxBuffer and return the frame length. A message whose
// frame would not fit TxBuffer throws FrameError before anything is written.

// The resident message on a whole panel of ledCol x ledRow pixels.
struct NormalMessage {
    QString text;
    int ledCol = 0;
    int ledRow = 0;
};
int BuildNormalMessage(std::uint8_t address, const NormalMessage& message);

// The voice settings of an announcement; speakerIndex indexes SpeakerTable (outside it: the
// first voice).
struct Voice {
    int volume = 1;
    int speakerIndex = 0;
    int rate = 5;
};

// The temporary message: selector 0 shows the entry text, 1 the exit text, any other value the
// resident text; the entry announcement is spoken for selector 0, the exit one otherwise.
struct TempMessage {
    int selector = 0;
    QString normalText;
    QString enterText;
    QString outText;
    QString enterAudio;
    QString outAudio;
    Voice voice;
    int ledCol = 0;
    int ledRow = 0;
};
int BuildTempMessage(std::uint8_t address, const TempMessage& message);

// The custom message: one window with its own rectangle and effects. moveIndex and fontIndex
// index MoveModeTable and FontSizeTable (outside them: the first entry); speed and pause go out
// as their low byte. The frame is also dumped to "framefile.bin".
struct CustomMessage {
    QString text;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int moveIndex = 0;
    int speed = 0;
    int pause = 0;
    int fontIndex = 0;
};
int BuildCustomMessage(std::uint8_t address, const CustomMessage& message);
