#pragma once

#include <cstdint>

#include <QString>

// The display message builders fill TxBuffer and return the frame length. A message whose
// frame would not fit TxBuffer throws FrameError before anything is written.

// The resident message on a whole panel of ledCol x ledRow pixels; the window's right and bottom
// edges keep all sixteen bits.
struct NormalMessage {
    QString text;
    int ledCol = 0;
    int ledRow = 0;
};
int SendMsgNormal(std::uint8_t address, const NormalMessage& message);

// The voice settings of an announcement; speakerIndex indexes SpeakerTable (outside it: the
// first voice).
struct Voice {
    int volume = 1;
    int speakerIndex = 0;
    int rate = 5;
};

// The temporary message: a display text and the announcement spoken with it. The selector
// gives its class: 0 the entry message (class code 1), 1 the exit message (2), any other value
// the resident text (4). counter is the send-test counter, which the frame carries modulo 100.
// The window covers the panel; its right and bottom edges go out as their low byte with the
// high byte 0, as the cards read them (a 320-pixel panel gives 3F 00).
struct TempMessage {
    int selector = 0;
    QString text = {};
    QString announcement = {};
    Voice voice = {};
    int ledCol = 0;
    int ledRow = 0;
    int counter = 0;
};
int SendMsgTemp(std::uint8_t address, const TempMessage& message);

// What the test cycle's temporary messages are made of: the resident, entry and exit texts, the
// two announcements, the voice and the panel.
struct TempContent {
    QString normalText;
    QString enterText;
    QString outText;
    QString enterAudio;
    QString outAudio;
    Voice voice;
    int ledCol = 0;
    int ledRow = 0;
};

// The message a selector picks: 0 the entry text with the entry announcement, 1 the exit text
// with the exit announcement, any other value the resident text with the exit announcement.
TempMessage ChooseTempMessage(const TempContent& content, int selector, int counter);

// The custom message: one window with its own rectangle and effects. moveIndex and fontIndex
// index MoveModeTable and FontSizeTable (outside them: the first entry); speed and pause go out
// as their low byte, and so do the four edges, each with the high byte 0.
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
int SendManualTemp(std::uint8_t address, const CustomMessage& message);
