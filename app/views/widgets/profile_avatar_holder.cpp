/*
 * Looks the avatar up by name in the atlas, passing the shared atlas as a borrowed pointer.
 */
#include "app/views/widgets/profile_avatar_holder.h"

#include "app/util/util.h"

namespace kavrik::app {

std::shared_ptr<platform::Texture2D> ProfileAvatarHolder::GetAvatarTexture2D(
    std::string_view avatarName) const {
  return Util::GetTextureFromAtlas(avatarAtlas.get(), avatarName);
}

}  // namespace kavrik::app
