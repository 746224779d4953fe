/*
 * Reduces the four version flags of LegalUserPrint to one LegalStatus, testing the mandatory pair
 * first so that it outranks the optional one.
 */
#include "net/protocol/session_messages.h"

namespace kavrik::net::protocol {

LegalStatus LegalUserPrint::LegalStatus() const {
  if (MandatoryTosVersionUpdated || MandatoryPpVersionUpdated) return protocol::LegalStatus::Mandatory;
  if (OptionalTosVersionUpdated || OptionalPpVersionUpdated) return protocol::LegalStatus::Optional;
  return protocol::LegalStatus::None;
}

}  // namespace kavrik::net::protocol
