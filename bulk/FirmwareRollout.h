#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "bulk/BulkRepeat.h"
#include "bulk/FirmwareCheck.h"
#include "bulk/FirmwareImage.h"
#include "commands/CardOutcome.h"
#include "commands/CommandTargets.h"

class BulkPort;
class CommandPort;
struct SettingsRecord;

// "UPDATE ALL" and ledcard firmware: one image to every card of a list, each card confirmed.

// The rollout as the settings give it, before the person's choices: confirmed, each card given
// VerifyWait seconds to come back (from 1 to MaxVerifyWaitSeconds, whatever the file says).
RolloutOptions RolloutOptionsFrom(const SettingsRecord& settings);

// Reads the image once (ReadFirmwareImage); one with a problem is refused with that line.
// Otherwise asks the person, No the default answer (EveryCardQuestion: "Send app_v2.bin (64 KiB)
// to 20 cards over Ethernet and start it on each?", or, with versionsNow, what the site's record
// says each card of targets runs now: "18 cards run 3.0A, 2 already run 3.2C; send ..."); No ends
// it with nothing sent. Then, under one command
// guard, each card is served by a job of its own (FirmwareJob): its name frame (whose answer
// carries the version it runs before), after the 1500 ms pause the image and, only after a
// complete download, the run frame, by the same steps as AnnounceFirmware and UpdateFirmware.
// Every card is sent the bytes read at the start, which is the image its name announced,
// whatever happens to the file meanwhile. Then, when options.verify, the check that it came back
// running the new firmware. Every line about one card starts with its entry (CardLines); its
// download logs one line once it is complete (SentLine), not one per chunk. The
// cards are served as ServeCards serves them (targets.parallel at a time over TCP, one after the
// other over serial); the log and each card's outcome come in list order either way. The card
// address follows AddressRule::FirstIdLine; every card is NotSent when the serial device cannot
// be opened (CannotOpenLine). The progress bar starts at 0 and counts the cards done.
// With options.canary the other cards wait until the first is done, and are not reached when it
// did not take the image (a line says why); after options.maxFailures cards did not take it, the
// cards not yet started are not reached. A card stopped part way, or kept from its turn by a
// stop, is no card that did not take it. A card is answered when it took the image: without
// verify, when its run frame went out.
// Once the window asks to stop, no further card is started, and a card whose download was
// stopped part way, or that finished it after the stop, is never started. Ends with the
// FirmwareSummary line (UpdateSummary without verify), naming the image with its digest
// (ImageWithDigest). The run can be sent again to other cards of the link, after the same check
// of the image against the one sent now. The run records the image's name, size and SHA-256
// (CommandRun::files).
QList<CardOutcome> UpdateFirmwareOnEveryCard(CommandPort& port, BulkPort& person,
                                             const CommandTargets& targets,
                                             const FirmwareImage& image,
                                             const RolloutOptions& options = {},
                                             const QStringList& versionsNow = {});

// The run of "UPDATE ALL" (its name and inputs, as CommandRun keeps them) sent again with the
// image and options it had, "One card first" and "Stop after failed cards" as the choices give
// them (as they were when not given), its question naming what the cards run now
// (RepeatChoices::versionsNow); null for any other run.
BulkRepeat RolloutRepeat(const QString& name, const QJsonObject& inputs);
