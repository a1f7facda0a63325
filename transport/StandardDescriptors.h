#pragma once

// Opens /dev/null on each of standard input, output and error that the program was started
// without. Called first thing in main, before any socket or file exists: a descriptor left
// closed would be handed to the first socket opened, and the program's output would go to a
// card. Returns false when one could not be opened.
bool OpenMissingStandardDescriptors();
