// ProfileAvatarHolder: the data asset that holds the built-in avatar atlas ("avatar_0" ..
// "avatar_5") and cuts one avatar out of it as a texture of its own, named after the avatar.
//
// An avatar the atlas lacks, or a holder without an atlas, gives nullptr. Shared as an asset;
// main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace kavrik::app {

class ProfileAvatarHolder {
 public:
  std::shared_ptr<platform::Texture2D> GetAvatarTexture2D(std::string_view avatarName) const;

  std::shared_ptr<const platform::SpriteAtlas> avatarAtlas;
};

}  // namespace kavrik::app
