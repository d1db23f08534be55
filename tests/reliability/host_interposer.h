// Wraps cells of the mini host's tables so that a sweep can count every CreateObject call and make
// the k-th call of one StringObject method fail. The host re-fills its tables whenever a Host is
// made, so Install runs once per host, after its construction.
#pragma once

#include <cstdint>

#include "minihost/host.h"

namespace reliability {

class HostInterposer {
public:
    static void Install(minihost::Host& host);
    // The k-th call (counted from now) of the StringObject method at `position` answers `result`.
    static void FailStringCall(int position, unsigned long k, int32_t result);
    static void Disarm();
    // CreateObject calls since Install.
    static unsigned long CreateObjectCalls();
};

}  // namespace reliability
