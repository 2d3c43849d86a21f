// The base of every ui node: a named element of a retained tree with a transform, visibility,
// drawing depth, alpha, colour and tweens. Nodes own their children.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/node_kind.h"
#include "platform/ui/tween.h"

namespace gostop::platform {

class Button;

// A node of the ui tree.
//
// Kinds are subclasses (Sprite, Label, Button, ...); `as<T>()` gives typed access without RTTI.
// Paths are the names from the top-most ancestor down, joined by "/" ("UI/Login/P_Msg/btn_OK").
//
// Animation: tweens and playing frame animations advance only while the node is active in the
// hierarchy (an inactive subtree is frozen, as a hidden object's animations are), through
// `advance_animations` on the root, once per frame. A new tween of a property replaces the tweens
// of that property that would still be running when it begins; tweens of the same property that
// end before it begins are kept, so a node's later moves can be queued with delays.
class Node {
 public:
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeKind kind() const { return kind_; }
  static bool is_kind(NodeKind) { return true; }

  // Typed access: the node as T when its kind is T's kind (or a kind derived from it), else null.
  template <class T>
  T* as() {
    static_assert(std::is_base_of_v<Node, T>);
    return T::is_kind(kind_) ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* as() const {
    static_assert(std::is_base_of_v<Node, T>);
    return T::is_kind(kind_) ? static_cast<const T*>(this) : nullptr;
  }

  // --- names and tree ---
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  Node* parent() const { return parent_; }
  Node& root();
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Node* child_at(std::size_t index) const;

  // Creates a child of kind T (constructed from `args`, the first being its name) at the end.
  template <class T = Node, class... Args>
  T& add(Args&&... args) {
    auto node = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *node;
    adopt(std::move(node));
    return ref;
  }
  // Appends a detached node as the last child. Throws std::invalid_argument for a null node, a
  // node that already has a parent, or one that would become its own ancestor.
  Node& adopt(std::unique_ptr<Node> child);
  // Takes this node out of its parent; the caller owns it. Null if it has no parent.
  std::unique_ptr<Node> detach();
  // Destroys one child (and its subtree). False if `child` is not a child of this node.
  bool destroy_child(Node& child);
  void destroy_children();
  // Moves this node to the given index among its siblings (clamped).
  void set_sibling_index(std::size_t index);
  std::size_t sibling_index() const;

  // Deep copy of this node and its subtree (values, handlers, not tweens); the copy has no parent.
  std::unique_ptr<Node> clone() const;

  // Direct child by name (first match), or null.
  Node* child(std::string_view name) const;
  // Descendant by name, depth-first in tree order (not this node itself), or null.
  Node* find(std::string_view name) const;
  // Descendant by a path relative to this node: "Panel/btn_OK" (each segment a direct child).
  Node* find_path(std::string_view relative_path) const;
  // Node by a full path whose first segment is this node's own name: "Root/Panel/btn_OK".
  Node* find_full_path(std::string_view full_path);
  template <class T>
  T* find_as(std::string_view name) const {
    Node* n = find(name);
    return n ? n->as<T>() : nullptr;
  }
  std::string path() const;

  // --- transform ---
  const Vec3& position() const { return position_; }
  void set_position(Vec3 p) { position_ = p; }
  void set_position(float x, float y, float z = 0) { position_ = {x, y, z}; }
  const Vec3& scale() const { return scale_; }
  void set_scale(Vec3 s) { scale_ = s; }
  void set_scale(float uniform) { scale_ = {uniform, uniform, uniform}; }
  // Rotation about the screen's z axis in degrees, counter-clockwise positive.
  float rotation() const { return rotation_; }
  void set_rotation(float degrees) { rotation_ = degrees; }
  // Position in the coordinates of the top-most ancestor (parent scales and offsets applied;
  // rotation not applied).
  Vec3 world_position() const;
  Vec3 world_scale() const;

  // --- visibility and drawing ---
  bool active_self() const { return active_; }
  bool active_in_hierarchy() const;
  void set_active(bool active) { active_ = active; }
  int depth() const { return depth_; }
  void set_depth(int depth) { depth_ = depth; }
  float alpha() const { return alpha_; }
  void set_alpha(float alpha) { alpha_ = alpha; }
  // Own alpha times every ancestor's alpha.
  float effective_alpha() const;
  const Colour& colour() const { return colour_; }
  void set_colour(Colour c) { colour_ = c; }

  // --- tweens ---
  std::uint64_t tween_position(Vec3 from, Vec3 to, TweenTiming timing);
  std::uint64_t tween_scale(Vec3 from, Vec3 to, TweenTiming timing);
  std::uint64_t tween_alpha(float from, float to, TweenTiming timing);
  std::uint64_t tween_colour(Colour from, Colour to, TweenTiming timing);
  // Removes tweens without running their end events.
  void stop_tweens(TweenProperty property);
  void stop_tween(std::uint64_t id);
  void stop_all_tweens();
  bool is_tweening(TweenProperty property) const;
  bool is_tweening() const { return !tweens_.empty(); }
  const std::vector<Tween>& tweens() const { return tweens_; }

  // Advances the tweens and frame animations of this subtree by one frame's time, then runs the
  // end events that fell due (in tree order). Subtrees with nothing animated are skipped. If end
  // events throw, the others still run and the first exception is rethrown afterwards.
  void advance_animations(const FrameDelta& delta);

  // Observer of clicks in this subtree: `Button::click` calls the nearest one above the button
  // (before the button's own handlers), for instance to play the click sound.
  using ClickObserver = std::function<void(const Button&)>;
  void set_click_observer(ClickObserver observer) { click_observer_ = std::move(observer); }
  const ClickObserver* nearest_click_observer() const;

 protected:
  Node(std::string name, NodeKind kind);
  // Copies the values of `other` (not its parent, children or tweens).
  Node(const Node& other, NodeKind kind);
  virtual std::unique_ptr<Node> clone_self() const;
  // Kinds with their own per-frame work (frame animations) override these.
  virtual bool wants_advance() const { return false; }
  virtual void advance_self(const FrameDelta&) {}
  // To be called by a kind when `wants_advance()` may have changed.
  void refresh_animating();

 private:
  struct DueEvent;
  void advance_subtree(const FrameDelta& delta, std::vector<DueEvent>& due);
  std::uint64_t start_tween(Tween tween);
  void apply_tween_value(const Tween& tween, float eased);
  void add_animating(int change);
  std::shared_ptr<char> life_token();

  NodeKind kind_ = NodeKind::node;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  Vec3 position_{};
  Vec3 scale_{1, 1, 1};
  float rotation_ = 0;
  bool active_ = true;
  int depth_ = 0;
  float alpha_ = 1;
  Colour colour_{};
  std::vector<Tween> tweens_;
  std::uint64_t next_tween_id_ = 1;
  bool self_animating_ = false;
  int animating_in_subtree_ = 0;  // nodes of this subtree (itself included) with tweens or animations
  std::shared_ptr<char> life_;    // made on demand; expires when the node is destroyed
  ClickObserver click_observer_;
};

}  // namespace gostop::platform
