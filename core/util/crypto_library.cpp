#include "core/util/crypto_library.h"

#include <openssl/crypto.h>

#include "platform/tasks/default_task_threads.h"

namespace kavrik::core {

void EnsureCryptoLibrary() {
  // OPENSSL_atexit initialises the library if nothing has yet, and its handlers run at the start of
  // the library's own clean-up, before it lets go of the threads' state.
  static const bool registered = OPENSSL_atexit([] { platform::StopDefaultTaskThreads(); }) == 1;
  (void)registered;
}

}  // namespace kavrik::core
