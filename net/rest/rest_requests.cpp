/*
 * Turns an ad kind into the text stored under the "type" parameter of the collect request.
 */
#include "net/rest/rest_requests.h"

namespace kavrik::net::rest {

void AdsCollectWebRequest::SetType(AdType type) {
  switch (type) {
    case AdType::Chips: AddParameter("type", std::string("watch_and_earn_lobby_chips")); return;
    case AdType::Ticket: AddParameter("type", std::string("watch_and_earn_lobby_ticket")); return;
    case AdType::Bonus: AddParameter("type", std::string("watch_and_earn_lobby_exp_bonus")); return;
    // "type" is still added for a kind without a case.
    default: AddParameter("type", std::string());
  }
}

}  // namespace kavrik::net::rest
