/*
 * Builds and copies scroll views on top of Panel, whose copy constructor carries the clip size
 * while offset and direction are added here.
 */
#include "platform/ui/scroll_view.h"

namespace gostop::platform {

ScrollView::ScrollView(std::string name) : Panel(std::move(name), NodeKind::scroll_view) {}

ScrollView::ScrollView(const ScrollView& other)
    : Panel(other, NodeKind::scroll_view), offset_(other.offset_), horizontal_(other.horizontal_) {}

std::unique_ptr<Node> ScrollView::clone_self() const { return std::unique_ptr<Node>(new ScrollView(*this)); }

}  // namespace gostop::platform
