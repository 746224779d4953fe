// The five pools of the table's short-lived views: the asset each loads and the copies it makes up
// front. The concrete pools (CardViewPool, ChipViewPool, CollectItemViewPool, GiftViewPool,
// ChatViewPool) live beside their view classes and return these values from GetObjectName and
// PoolCount; ViewPoolHandlerImp ties each to the game's abstract pool handler.
#pragma once

#include "app/views/pools/view_pool.h"
#include "app/views/view_names.h"

namespace kavrik::app::views {

struct PoolDefinition {
  ObjectName objectName;
  int poolCount;
};

inline constexpr PoolDefinition kCardViewPool{ObjectName::Card, 30};
inline constexpr PoolDefinition kChipViewPool{ObjectName::Chip, 40};
inline constexpr PoolDefinition kCollectItemViewPool{ObjectName::RewardItem, 40};
inline constexpr PoolDefinition kGiftViewPool{ObjectName::Gift, 49};
inline constexpr PoolDefinition kChatViewPool{ObjectName::ChatMessage, 7};

// A concrete pool C of PV made from one definition:
//   class CardViewPool final : public DefinedViewPool<CardViewPool, CardView, kCardViewPool> {};
template <typename C, typename PV, const PoolDefinition& Definition>
class DefinedViewPool : public ViewPool<C, PV> {
 public:
  ObjectName GetObjectName() const override { return Definition.objectName; }
  int PoolCount() const override { return Definition.poolCount; }
};

}  // namespace kavrik::app::views
