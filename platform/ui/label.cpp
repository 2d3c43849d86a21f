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
      height_(other.height_) {}

std::unique_ptr<Node> Label::clone_self() const { return std::unique_ptr<Node>(new Label(*this)); }

}  // namespace gostop::platform
