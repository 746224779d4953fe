/*
 * Works out a grid of equal cells from the child count, the settings and the padded rectangle,
 * then places the children in it. GridFor decides columns and rows for both PreferredSize and
 * Arrange, so the size asked for and the layout made follow the same rules. The setters store a
 * value and mark the layout dirty.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::platform {

namespace {

// Rounds up for positive operands: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// How many cells of `cell` fit in `space` with `spacing` between them; at least 1.
int Fit(float space, float cell, float spacing) {
  const float step = cell + spacing;
  // Written as a negation so that a NaN step also ends here, along with zero and negative ones.
  if (!(step > 0.0f)) return 1;
  // n cells take n steps less one spacing, hence the added spacing: 320 wide with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding error from losing a cell that
  // fits exactly.
  return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / step)));
}

}  // namespace

void GridLayoutGroup::SetCellSize(Vector2 size) {
  cellSize_ = size;
  SetLayoutDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
  spacing_ = spacing;
  SetLayoutDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner) {
  startCorner_ = corner;
  SetLayoutDirty();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
  startAxis_ = axis;
  SetLayoutDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
  constraint_ = constraint;
  SetLayoutDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
  // GridFor divides by this count, so it must not reach 0.
  constraintCount_ = std::max(1, count);
  SetLayoutDirty();
}

std::uint64_t GridLayoutGroup::SettingsHash() const {
  return HashOf(0, cellSize_, spacing_, startCorner_, startAxis_, constraint_, constraintCount_);
}

GridLayoutGroup::Grid GridLayoutGroup::GridFor(int count) const {
  // Without this return, the flexible cases would go on to divide by 0 columns or rows.
  if (count <= 0) return {0, 0};
  if (constraint_ == Constraint::FixedColumnCount) {
    // Only columns in use count: 2 children with a count of 3 make 2 columns and 1 row, 5 children
    // make 3 and 2.
    const int columns = std::min(constraintCount_, count);
    return {columns, CeilDiv(count, constraintCount_)};
  }
  if (constraint_ == Constraint::FixedRowCount) {
    const int rows = std::min(constraintCount_, count);
    return {CeilDiv(count, constraintCount_), rows};
  }
  const Rect inner = InnerRect();
  if (startAxis_ == Axis::Horizontal) {
    const int columns = std::min(Fit(inner.width, cellSize_.x, spacing_.x), count);
    return {columns, CeilDiv(count, columns)};
  }
  const int rows = std::min(Fit(inner.height, cellSize_.y, spacing_.y), count);
  return {CeilDiv(count, rows), rows};
}

Component* GridLayoutGroup::CloneTo(SceneObject& copy) const {
  return copy.AddComponent<GridLayoutGroup>(*this);
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const Grid grid = GridFor(static_cast<int>(LayoutChildren().size()));
  auto block = [](int cells, float cell, float spacing) {
    // No cells means 0, not minus one spacing.
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing : 0.0f;
  };
  const RectOffset p = Padding();
  return {block(grid.columns, cellSize_.x, spacing_.x) + p.Horizontal(),
          block(grid.rows, cellSize_.y, spacing_.y) + p.Vertical()};
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
  const int count = static_cast<int>(children.size());
  const Grid grid = GridFor(count);
  const Rect inner = InnerRect();
  const Vector2 block{
      static_cast<float>(grid.columns) * cellSize_.x + static_cast<float>(grid.columns - 1) * spacing_.x,
      static_cast<float>(grid.rows) * cellSize_.y + static_cast<float>(grid.rows - 1) * spacing_.y};
  const Vector2 anchor = AnchorFraction(ChildAlignment());
  const float left = Padding().left + (inner.width - block.x) * anchor.x;
  // top runs downwards while the fraction runs upwards, so it is flipped: a fraction of 1 leaves
  // no gap above the block.
  const float top = Padding().top + (inner.height - block.y) * (1.0f - anchor.y);
  const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
  const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
  for (int i = 0; i < count; ++i) {
    // With 3 columns and 2 rows, child 4 lands in column 1, row 1 when filling by rows, and in
    // column 2, row 0 when filling by columns.
    int column = startAxis_ == Axis::Horizontal ? i % grid.columns : i / grid.rows;
    int row = startAxis_ == Axis::Horizontal ? i / grid.columns : i % grid.rows;
    // Mirroring the index within the whole grid makes an incomplete line start at the chosen
    // corner's side.
    if (fromRight) column = grid.columns - 1 - column;
    if (fromBottom) row = grid.rows - 1 - row;
    Place(*children[static_cast<std::size_t>(i)],
          left + static_cast<float>(column) * (cellSize_.x + spacing_.x),
          top + static_cast<float>(row) * (cellSize_.y + spacing_.y), cellSize_);
  }
}

}  // namespace kavrik::platform
