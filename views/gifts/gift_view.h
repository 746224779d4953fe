// GiftView: the pooled image that flies a gift from one seat to another for the seat HUD.
// StartGiftViewAnimation puts the image at the start (world x, y; z 0), hangs it under the given
// parent where it stands, shows the gift's sprite and runs a MoveGiftCommand at once (not through
// the queue) to the end point; when the flight completes the caller's action runs, then the view
// takes its image back, resets and returns to the gift view pool. The view keeps its flight alive
// until then. Owned by its scene object; main thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/views/mono_view.h"
#include "app/views/pools/pool_definitions.h"
#include "app/views/pools/view_pool_handler.h"
#include "game/model/gift.h"
#include "platform/assets/cloneable.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "views/gifts/move_gift_command.h"

namespace kavrik::platform {
class Transform;
}

namespace kavrik::views {

class GiftView final : public platform::Cloneable<GiftView, app::views::PoolingView> {
 public:
  GiftView() = default;
  GiftView(const GiftView& other);
  void RemapReferences(const platform::CloneMap& map) override;

  // Scene set-up (the prefab's builder): the image is a child of the view's object.
  void SetParts(platform::Image* image, platform::ParticleSystem* particleSystem);

  platform::Image* GetImage() const { return image_.Get(); }
  platform::ParticleSystem* GetParticleSystem() const { return particleSystem_.Get(); }

  void StartGiftViewAnimation(std::shared_ptr<const platform::Sprite> sprite, bool folded, bool blocked,
                              platform::Transform* parent, platform::Vector2 startPosition,
                              platform::Vector2 endPosition, std::function<void()> onCompleted);

  // The image back under the view, the view at the origin, unturned, at scale 1, the trail off.
  void Reset() override;
  void ResetVisual();
  void Clear() override {}

 private:
  void OnFlightCompleted();

  platform::ObjectRef<platform::Image> image_;
  platform::ObjectRef<platform::ParticleSystem> particleSystem_;
  std::function<void()> onCompleted_;
  std::shared_ptr<MoveGiftCommand> flight_;
};

class GiftViewPool final
    : public app::views::DefinedViewPool<GiftViewPool, GiftView, app::views::kGiftViewPool> {};

using GiftViewPoolHandlerImp = app::views::ViewPoolHandlerImp<GiftViewPool, game::model::GiftViewPoolHandler>;

}  // namespace kavrik::views
