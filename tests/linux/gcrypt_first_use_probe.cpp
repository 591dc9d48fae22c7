// Two first uses of libgcrypt at once, as the program has them at start: libssh sets libgcrypt up
// as it is loaded (libmpv's FFmpeg links it; the program loads libmpv on a worker thread), while
// the Secret Service client (libsecret) sets it up on the UI thread for its first session and
// then asks for a nonce. The UI thread's turn comes after a delay given in microseconds, so that
// a run of many probes meets every moment of libssh's set-up.
//   gcrypt_first_use_probe DELAY_US [--initialised]
// With --initialised the program's own set-up runs first, as its main does.
#include "linux/gcrypt_setup.h"

#include <gcrypt.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <thread>

namespace {

void ignoreOutOfMemory(void*, size_t, unsigned int) {}

// What a library does that sets libgcrypt up only when nobody has.
void firstUseAsLibsecret() {
    if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
        gcry_check_version(GCRYPT_VERSION);
        gcry_set_outofcore_handler(
            reinterpret_cast<gcry_handler_no_mem_t>(reinterpret_cast<void*>(ignoreOutOfMemory)),
            nullptr);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
    unsigned seed = 0;
    gcry_create_nonce(&seed, sizeof seed);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const auto delay = std::chrono::microseconds(std::atol(argv[1]));
    if (argc > 2 && std::strcmp(argv[2], "--initialised") == 0) {
        varnette::host::initialiseGcrypt();
    }
    std::atomic<bool> go{false};
    std::thread loader([&go] {
        while (!go) {
        }
        if (!dlopen("libssh-gcrypt.so.4", RTLD_NOW | RTLD_LOCAL)) {
            std::_Exit(3);
        }
    });
    go = true;
    // A busy wait: a sleep is far coarser than the window that matters.
    const auto until = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < until) {
    }
    firstUseAsLibsecret();
    loader.join();
    return 0;
}
