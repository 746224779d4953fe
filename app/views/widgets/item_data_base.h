// ItemDataBase<T>: the record behind one tile of an item list (store packs, free offers, the gift
// panel's gifts): the tile's picture and what a press on the tile does. SetIcon keeps the old
// picture when given none. Plain value; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace kavrik::platform {
class Sprite;
}

namespace kavrik::app::views {

template <typename T>
class ItemDataBase {
 public:
  using PressAction = std::function<void(T&)>;

  explicit ItemDataBase(PressAction onPressed) : onPressed_(std::move(onPressed)) {}
  virtual ~ItemDataBase() = default;

  const PressAction& OnPressed() const { return onPressed_; }
  const std::shared_ptr<const platform::Sprite>& ItemImage() const { return itemImage_; }
  void SetItemImage(std::shared_ptr<const platform::Sprite> image) { itemImage_ = std::move(image); }
  void SetIcon(std::shared_ptr<const platform::Sprite> sprite) {
    if (sprite != nullptr) itemImage_ = std::move(sprite);
  }

 private:
  PressAction onPressed_;
  std::shared_ptr<const platform::Sprite> itemImage_;
};

}  // namespace kavrik::app::views
