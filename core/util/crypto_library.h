// The crypto library's process-wide set-up, made once before the first digest, cipher or random
// draw of this process.
//
// The library frees each thread's own state (its error queue) when the thread ends, but only until
// its exit handler has run; after that a thread that ends leaks it. The default task threads run
// crypto work (the enciphered log's key check, ids, sealed texts) and are joined at exit, which can
// come after that handler: the set-up has the library's own exit handler stop and join them first.
#pragma once

namespace kavrik::core {

void EnsureCryptoLibrary();

}  // namespace kavrik::core
