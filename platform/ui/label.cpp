/*
 * Builds and copies labels and maps a pivot to the offset of the box's centre. Colour marks stay
 * in the stored text and are split only on request.
 */
#include "platform/ui/label.h"

namespace gostop::platform {

Label::Label(std::string name, std::string text) : Node(std::move(name), NodeKind::label), text_(std::move(text)) {}

Label::Label(const Label& other)
    : Node(other, NodeKind::label),
      text_(other.text_),
      outline_(other.outline_),
      outline_colour_(other.outline_colour_),
      font_size_(other.font_size_),
      align_(other.align_),
      width_(other.width_),
      height_(other.height_),
      pivot_(other.pivot_) {}

PivotOffset pivot_offset(Pivot pivot) {
  // The offset runs from the pivot to the centre, so the signs oppose the pivot's side: a 200 x 40
  // box with a top-left pivot at (0, 0) has its centre at (100, -20).
  switch (pivot) {
    case Pivot::centre: return {0, 0};
    case Pivot::left: return {0.5f, 0};
    case Pivot::right: return {-0.5f, 0};
    case Pivot::top: return {0, -0.5f};
    case Pivot::bottom: return {0, 0.5f};
    case Pivot::top_left: return {0.5f, -0.5f};
    case Pivot::top_right: return {-0.5f, -0.5f};
    case Pivot::bottom_left: return {0.5f, 0.5f};
    case Pivot::bottom_right: return {-0.5f, 0.5f};
  }
  return {0, 0};
}

std::unique_ptr<Node> Label::clone_self() const { return std::unique_ptr<Node>(new Label(*this)); }

}  // namespace gostop::platform
