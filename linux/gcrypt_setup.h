#pragma once

namespace varnette::host {

// Initialises libgcrypt on the calling thread; call it first in main, before any thread starts.
// libgcrypt initialises itself on a library's first use, and two first uses at once on two
// threads leave one of them with a half-initialised libgcrypt that aborts the process. Two
// libraries of the program do so on their own: the Secret Service client (libsecret, beneath
// qtkeychain) when the session is read at start, on the UI thread, and libssh, which libmpv's
// FFmpeg links and which sets libgcrypt up as it is loaded, on the worker thread that loads
// libmpv meanwhile. Each leaves libgcrypt alone once it is initialised.
void initialiseGcrypt();

} // namespace varnette::host
