/*
 * Fills whichever of descriptors 0 to 2 are closed with /dev/null and leaves open ones as they
 * are.
 */
#include "transport/StandardDescriptors.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool OpenMissingStandardDescriptors() {
    // Goes upwards because open takes the lowest free number: with 0 and 2 closed, 0 is filled
    // first, then 2.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is the one just found closed.
        const int opened = ::open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != descriptor) {
            if (opened >= 0)
                ::close(opened);
            return false;
        }
    }
    return true;
}
