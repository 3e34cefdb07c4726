// NetworkReachability: whether the device can reach the network, from a source the platform
// (or a test) installs; without one the network counts as reachable.
#pragma once

#include <functional>
#include <utility>

class NetworkReachability {
public:
    static bool IsReachable() { return !_source || _source(); }
    // Replaces the source; none restores "always reachable".
    static void SetSource(std::function<bool()> source) { _source = std::move(source); }

private:
    static inline std::function<bool()> _source;
};
