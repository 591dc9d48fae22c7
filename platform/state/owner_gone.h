#pragma once

#include "platform/state/liveness.h"

#include <stdexcept>

namespace varnette::state {

// Thrown by a coroutine that finds its owner gone after a co_await: it has no result to give
// and must not touch the owner to make one. Its caller, gone with the same screen, drops it.
class OwnerGoneError : public std::runtime_error {
public:
    OwnerGoneError()
        : std::runtime_error("its owner went away while the call ran") {}
};

inline void throwIfGone(const LivenessToken& alive) {
    if (!alive) {
        throw OwnerGoneError();
    }
}

} // namespace varnette::state
