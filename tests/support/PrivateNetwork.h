#pragma once

#include <QString>

// A network of the test's own, for broadcasts: the process moves into a new network namespace
// (which needs root, or the root of a user namespace as under "unshare -r"), brings loopback up
// and adds a veth pair whose end ledtest0 holds 10.77.0.1/24 (broadcast PrivateBroadcast) and
// the host addresses PrivateHost(1) to PrivateHost(hosts). Nothing sent there can leave the
// namespace, and the programs the test starts afterwards share it.
// Returns an empty text once it is up, otherwise why not, for the test to skip with.
QString EnterPrivateNetwork(int hosts);

inline constexpr const char* PrivateBroadcast = "10.77.0.255";

// Host n of the private network: "10.77.0.<n + 1>".
QString PrivateHost(int n);
