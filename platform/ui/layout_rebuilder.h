// LayoutRebuilder: lays out a subtree now, instead of at the next LateUpdate.
// ForceRebuildLayoutImmediate(root) visits root's subtree (active objects only) children first:
// for each object its layout group rebuilds (fitting a ContentSizeFitter on it first), or, with
// no group, its ContentSizeFitter fits. Children first, so that a group sees the final sizes of
// the fitted groups below it; a group whose size its parent then changes lays itself out again in
// its next LateUpdate.
//
// Main thread only.
#pragma once

namespace kavrik::platform {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace kavrik::platform
