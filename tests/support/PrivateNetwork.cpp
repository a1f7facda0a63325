/*
 * Builds the test network in steps, each failure returning its own reason: check for root, enter a
 * new namespace, then run one chain of ip commands.
 */
#include "tests/support/PrivateNetwork.h"

#include <sched.h>
#include <unistd.h>

#include <cstdlib>

QString EnterPrivateNetwork(int hosts) {
    if (::geteuid() != 0)
        return QStringLiteral("needs root to build a private network");
    // Threads and programs started from this thread afterwards inherit the namespace.
    if (::unshare(CLONE_NEWNET) != 0)
        return QStringLiteral("cannot enter a network namespace of its own");
    QString setup = QStringLiteral("ip link set lo up && "
                                   "ip link add ledtest0 type veth peer name ledtest1 && "
                                   "ip addr add 10.77.0.1/24 brd + dev ledtest0");
    for (int n = 1; n <= hosts; ++n)
        setup += QStringLiteral(" && ip addr add %1/24 dev ledtest0").arg(PrivateHost(n));
    setup += QStringLiteral(" && ip link set ledtest0 up && ip link set ledtest1 up");
    // The commands are joined by &&, so the first failure stops the rest and gives a nonzero
    // status.
    if (std::system(setup.toLocal8Bit().constData()) != 0)
        return QStringLiteral("cannot create a veth link");
    return {};
}

QString PrivateHost(int n) {
    return QStringLiteral("10.77.0.%1").arg(n + 1);
}
