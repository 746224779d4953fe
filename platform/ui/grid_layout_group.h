// GridLayoutGroup: a LayoutGroup (layout_group.h) that puts every child in a cell of CellSize,
// Spacing apart, and gives each child the cell's size.
// - Columns and rows: Flexible fits as many cells along the start axis as the inner width (or
//   height) holds, at least 1; FixedColumnCount / FixedRowCount fix that many columns / rows
//   (ConstraintCount, at least 1); the other count follows from the number of children.
// - Fill order: StartAxis Horizontal fills a row before the next, Vertical a column; StartCorner
//   is the corner of the first cell.
// - The block of cells is placed inside the padded rectangle by ChildAlignment.
// - PreferredSize: padding + the block of the columns and rows in use.
//
// Owned by its scene object; main thread only.
#pragma once

#include <cstdint>

#include "platform/ui/layout_group.h"

namespace kavrik::platform {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner : std::uint8_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : std::uint8_t { Horizontal = 0, Vertical = 1 };
  enum class Constraint : std::uint8_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 CellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size);
  Vector2 Spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing);
  Corner StartCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner);
  Axis StartAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis);
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint constraint);
  int ConstraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count);

  Vector2 PreferredSize() const override;
  Component* CloneTo(SceneObject& copy) const override;

 protected:
  void Arrange(const std::vector<RectTransform*>& children) override;
  std::uint64_t SettingsHash() const override;
  bool ControlsChildSize() const override { return false; }

 private:
  struct Grid {
    int columns = 1;
    int rows = 1;
  };

  // Columns and rows in use for `count` children.
  Grid GridFor(int count) const;

  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_;
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace kavrik::platform
