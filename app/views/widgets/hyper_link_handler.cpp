#include "app/views/widgets/hyper_link_handler.h"

#include "app/util/url_utils.h"
#include "platform/richtext/text_block.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace kavrik::app {

std::string HyperLinkHandler::LinkAt(platform::Vector2 screenPoint) const {
  if (textMeshPro_ == nullptr) return {};
  // The label's own placement of its text, so a tap hits the link where it is drawn.
  const platform::TextBlock& block = textMeshPro_->Block();
  const platform::RichText& text = block.Text();
  if (text.Links().empty()) return {};
  const auto& rect = platform::RectTransform::Of(textMeshPro_->GetSceneObject());
  const platform::Rect area = rect.GetRect();
  const platform::Vector2 local = rect.ScreenPointToLocalPoint(screenPoint, platform::Camera::Main());
  // The block measures from the label's top-left corner, y downwards.
  const int link = block.LinkAt({local.x - area.XMin(), area.YMax() - local.y});
  if (link < 0 || static_cast<std::size_t>(link) >= text.Links().size()) return {};
  return text.Links()[static_cast<std::size_t>(link)].id;
}

void HyperLinkHandler::OnPointerDown(platform::PointerEventData& eventData) {
  const std::string address = LinkAt(eventData.position);
  if (address.empty()) return;
  UrlUtils::OpenUrl(address);
}

}  // namespace kavrik::app
