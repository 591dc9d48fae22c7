#include "linux/gcrypt_setup.h"

#include <gcrypt.h>

namespace varnette::host {

void initialiseGcrypt() {
    if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
        return;
    }
    gcry_check_version(nullptr);
    // What libssh would set up: a little secure memory, which libgcrypt's setup requires.
    gcry_control(GCRYCTL_INIT_SECMEM, 16384, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
}

} // namespace varnette::host
