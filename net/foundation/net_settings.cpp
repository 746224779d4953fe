/*
 * Expands the property list once to load a builder and once to fill the built settings, so a
 * property added to KAVRIK_NET_SETTINGS is carried both ways without a change here.
 */
#include "net/foundation/net_settings.h"

namespace kavrik::net {

#define KAVRIK_NET_SETTING_COPY(Type, Name, Default) Set##Name(settings.Name());

NetSettings::Builder::Builder(const NetSettings& settings){KAVRIK_NET_SETTINGS(KAVRIK_NET_SETTING_COPY)}

std::shared_ptr<NetSettings> NetSettings::Builder::Build() const {
  auto built = std::make_shared<NetSettings>();
  const Builder& settings = *this;
#define KAVRIK_NET_SETTING_BUILD(Type, Name, Default) built->Set##Name(settings.Name());
  KAVRIK_NET_SETTINGS(KAVRIK_NET_SETTING_BUILD)
#undef KAVRIK_NET_SETTING_BUILD
  return built;
}

#undef KAVRIK_NET_SETTING_COPY

}  // namespace kavrik::net
