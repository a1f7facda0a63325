#pragma once

#include "commands/CardResults.h"

// How a text of the report is set apart: failures in red, always with a mark as well, so the
// report reads the same in black and white.
enum class Tone { Plain, Good, Bad, Muted };

// The tone of an outcome's mark: answered good, did not answer or did not take the image bad,
// not reached muted.
Tone MarkTone(MarkKind kind);
