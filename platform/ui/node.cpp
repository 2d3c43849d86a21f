/*
 * Implements the tree that ui nodes form: ownership, lookup, world values and tweens. A parent
 * owns its children, which point back to it through `parent_`. Each node also counts the animating
 * nodes in its subtree, so an animation pass can skip idle branches; whatever changes the tree or
 * the tweens must keep that count right. A pass first advances the whole subtree while collecting
 * end events, and runs those events only afterwards, when they are free to change the tree.
 */
#include "platform/ui/node.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/ui/scroll_view.h"

namespace gostop::platform {

// An end event that fell due during an animation pass; it runs after the pass if its node lives.
struct Node::DueEvent {
  // Expires when the node is destroyed, which is how the pass knows to skip `run`.
  std::weak_ptr<char> life;
  std::function<void()> run;
};

namespace {

double sane_seconds(double seconds) { return seconds > 0 ? seconds : 0; }  // also NaN -> 0

std::array<float, 4> values_of(Vec3 v) { return {v.x, v.y, v.z, 0}; }
std::array<float, 4> values_of(Colour c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

Node::Node(std::string name) : Node(std::move(name), NodeKind::node) {}

Node::Node(std::string name, NodeKind kind) : kind_(kind), name_(std::move(name)) {}

// Parent, children, tweens and the click observer are not copied, so a copy starts detached. A
// tweened property is copied at its present value.
Node::Node(const Node& other, NodeKind kind)
    : kind_(kind),
      name_(other.name_),
      position_(other.position_),
      scale_(other.scale_),
      rotation_(other.rotation_),
      active_(other.active_),
      depth_(other.depth_),
      alpha_(other.alpha_),
      colour_(other.colour_) {}

Node::~Node() = default;

Node& Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

Node* Node::child_at(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

Node& Node::adopt(std::unique_ptr<Node> child) {
  if (!child) throw std::invalid_argument("ui: cannot add a null node");
  if (child->parent_) throw std::invalid_argument("ui: node '" + child->name_ + "' already has a parent");
  // Walks up from this node: adopting an ancestor, or the node itself, would make a cycle and
  // leave the upward loops without an end.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child.get()) throw std::invalid_argument("ui: node '" + child->name_ + "' cannot contain itself");
  }
  child->parent_ = this;
  // Read before the move below empties `child`.
  const int animating = child->animating_in_subtree_;
  children_.push_back(std::move(child));
  if (animating) add_animating(animating);
  return *children_.back();
}

std::unique_ptr<Node> Node::detach() {
  if (!parent_) return nullptr;
  Node* parent = parent_;
  auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                         [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
  // Takes ownership before the erase, which would otherwise destroy this node while it is still
  // running.
  std::unique_ptr<Node> self = std::move(*it);
  parent->children_.erase(it);
  // Only the ancestors lose the count; the node keeps its own, which `adopt` adds to the next
  // parent.
  if (animating_in_subtree_) parent->add_animating(-animating_in_subtree_);
  parent_ = nullptr;
  return self;
}

bool Node::destroy_child(Node& child) {
  if (child.parent_ != this) return false;
  child.detach();  // the returned owner destroys the subtree here
  return true;
}

void Node::destroy_children() {
  // Detach first so that destructors running user code see a consistent tree.
  std::vector<std::unique_ptr<Node>> old;
  old.swap(children_);
  int animating = 0;
  for (auto& c : old) {
    animating += c->animating_in_subtree_;
    c->parent_ = nullptr;
  }
  // The ancestors' counts are right again before `old` goes out of scope and destroys the
  // children.
  if (animating) add_animating(-animating);
}

void Node::set_sibling_index(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const std::size_t from = sibling_index();
  // The subtraction cannot wrap, since the siblings include this node.
  index = std::min(index, siblings.size() - 1);
  if (from == index) return;
  std::unique_ptr<Node> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts positions after the removal: moving A to 2 in [A, B, C] gives [B, C, A].
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

std::size_t Node::sibling_index() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

std::unique_ptr<Node> Node::clone() const {
  std::unique_ptr<Node> copy = clone_self();
  // The virtual `clone_self` copies one node with its own type; the recursion rebuilds the subtree
  // in the same child order.
  for (const auto& c : children_) copy->adopt(c->clone());
  return copy;
}

std::unique_ptr<Node> Node::clone_self() const { return std::unique_ptr<Node>(new Node(*this, kind_)); }

Node* Node::child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// Searches depth first in tree order, so a match deep below the first child wins over a direct
// second child. The node itself is not tested.
Node* Node::find(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* found = c->find(name)) return found;
  }
  return nullptr;
}

Node* Node::find_path(std::string_view relative_path) const {
  const Node* n = this;
  std::size_t start = 0;
  if (relative_path.empty()) return nullptr;
  while (n) {
    const std::size_t slash = relative_path.find('/', start);
    const std::string_view segment = relative_path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // Rejects doubled, leading and trailing slashes, such as "a//b" or "a/".
    if (segment.empty()) return nullptr;
    n = n->child(segment);
    if (slash == std::string_view::npos) return const_cast<Node*>(n);
    start = slash + 1;
  }
  return nullptr;
}

// The first segment must be this node's own name, unlike in `find_path`, which starts at the
// children.
Node* Node::find_full_path(std::string_view full_path) {
  const std::size_t slash = full_path.find('/');
  const std::string_view first = full_path.substr(0, slash);
  if (first != name_) return nullptr;
  if (slash == std::string_view::npos) return this;
  return find_path(full_path.substr(slash + 1));
}

std::string Node::path() const {
  std::vector<const std::string*> names;
  for (const Node* n = this; n; n = n->parent_) names.push_back(&n->name_);
  std::string result;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    // Tests the position as well as the text, so that an unnamed root still gets its separator:
    // "/a", not "a".
    if (!result.empty() || it != names.rbegin()) result += '/';
    result += **it;
  }
  return result;
}

Vec3 Node::world_position() const {
  Vec3 p = position_;
  for (const Node* n = parent_; n; n = n->parent_) {
    // The scroll offset is added before the view's own scale and position apply, so it counts in
    // the view's local units.
    if (const ScrollView* sv = n->as<ScrollView>()) {
      p.x += sv->offset().x;
      p.y += sv->offset().y;
    }
    // Goes one level up: x = 10 under a parent at 100 with scale 2 becomes 120. Rotation plays no
    // part.
    p = {n->position_.x + n->scale_.x * p.x, n->position_.y + n->scale_.y * p.y,
         n->position_.z + n->scale_.z * p.z};
  }
  return p;
}

Vec3 Node::world_scale() const {
  Vec3 s = scale_;
  for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->scale_.x, s.y * n->scale_.y, s.z * n->scale_.z};
  return s;
}

bool Node::active_in_hierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->active_) return false;
  }
  return true;
}

float Node::effective_alpha() const {
  float a = 1;
  for (const Node* n = this; n; n = n->parent_) a *= n->alpha_;
  return a;
}

std::uint64_t Node::tween_position(Vec3 from, Vec3 to, TweenTiming timing) {
  return start_tween({TweenProperty::position, values_of(from), values_of(to), std::move(timing)});
}

std::uint64_t Node::tween_scale(Vec3 from, Vec3 to, TweenTiming timing) {
  return start_tween({TweenProperty::scale, values_of(from), values_of(to), std::move(timing)});
}

std::uint64_t Node::tween_alpha(float from, float to, TweenTiming timing) {
  return start_tween({TweenProperty::alpha, {from, 0, 0, 0}, {to, 0, 0, 0}, std::move(timing)});
}

std::uint64_t Node::tween_colour(Colour from, Colour to, TweenTiming timing) {
  return start_tween({TweenProperty::colour, values_of(from), values_of(to), std::move(timing)});
}

std::uint64_t Node::start_tween(Tween tween) {
  tween.timing.duration = sane_seconds(tween.timing.duration);
  tween.timing.delay = sane_seconds(tween.timing.delay);
  tween.elapsed = 0;
  tween.id = next_tween_id_++;
  const double begins = tween.timing.delay;
  // Replaces tweens of the same property that would still run when the new one begins; their end
  // handlers never run. With 0.3 s left on the old tween, a new one delayed by 0.1 s removes it,
  // while one delayed by 0.3 s is kept queued behind it.
  std::erase_if(tweens_, [&](const Tween& old) {
    return old.property == tween.property && old.end_time() - old.elapsed > begins + kTimeEpsilon;
  });
  // Shows the start value at once instead of at the next pass. A delayed tween leaves the property
  // alone until its delay is over.
  if (begins <= kTimeEpsilon) apply_tween_value(tween, 0);
  const std::uint64_t id = tween.id;
  tweens_.push_back(std::move(tween));
  refresh_animating();
  return id;
}

void Node::apply_tween_value(const Tween& tween, float eased) {
  std::array<float, 4> v;
  for (std::size_t i = 0; i < 4; ++i) {
    // At 1 or above the target is taken as it is, so the end value carries no rounding error.
    v[i] = eased >= 1 ? tween.to[i] : tween.from[i] + (tween.to[i] - tween.from[i]) * eased;
  }
  switch (tween.property) {
    case TweenProperty::position: position_ = {v[0], v[1], v[2]}; break;
    case TweenProperty::scale: scale_ = {v[0], v[1], v[2]}; break;
    case TweenProperty::alpha: alpha_ = v[0]; break;
    case TweenProperty::colour: colour_ = {v[0], v[1], v[2], v[3]}; break;
  }
}

// The property stays at the value it has reached, and the end handler does not run.
void Node::stop_tweens(TweenProperty property) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.property == property; });
  refresh_animating();
}

void Node::stop_tween(std::uint64_t id) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
  refresh_animating();
}

void Node::stop_all_tweens() {
  tweens_.clear();
  refresh_animating();
}

bool Node::is_tweening(TweenProperty property) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.property == property; });
}

void Node::advance_animations(const FrameDelta& delta) {
  std::vector<DueEvent> due;
  advance_subtree(delta, due);
  std::exception_ptr first_error;
  for (DueEvent& event : due) {
    // An earlier event in this loop may have destroyed the node.
    if (event.life.expired()) continue;
    try {
      event.run();
    } catch (...) {
      // Keeps the first error and goes on, so one failing handler does not rob the others of their
      // turn.
      if (!first_error) first_error = std::current_exception();
    }
  }
  if (first_error) std::rethrow_exception(first_error);
}

void Node::advance_subtree(const FrameDelta& delta, std::vector<DueEvent>& due) {
  // Time does not pass for an inactive subtree: its tweens pause and resume where they were.
  if (animating_in_subtree_ == 0 || !active_) return;
  if (!tweens_.empty()) {
    bool any_finished = false;
    for (Tween& t : tweens_) {
      t.elapsed += delta.of(t.timing.time_base);
      if (t.elapsed + kTimeEpsilon < t.start_time()) continue;
      const bool finished = t.elapsed + kTimeEpsilon >= t.end_time();
      float progress = 1;
      // Only an unfinished tween divides by its duration.
      if (!finished) progress = static_cast<float>((t.elapsed - t.start_time()) / t.timing.duration);
      apply_tween_value(t, finished ? 1.0f : apply_easing(t.timing.easing, progress));
      if (finished) {
        any_finished = true;
        // This relies on `next_tween_id_` never handing out 0.
        t.id = 0;  // marks it for removal
        // Queued rather than called, because a handler could change `tweens_` or `children_` while
        // they are being walked.
        if (t.timing.on_end) due.push_back({life_token(), std::move(t.timing.on_end)});
      }
    }
    if (any_finished) std::erase_if(tweens_, [](const Tween& t) { return t.id == 0; });
  }
  if (wants_advance()) advance_self(delta);
  refresh_animating();
  for (const auto& c : children_) c->advance_subtree(delta, due);
}

void Node::refresh_animating() {
  // A node adds at most 1 to the counts however many tweens it has. Call this after each change to
  // `tweens_` or to what `wants_advance()` returns, or the pass may skip the node.
  const bool now = !tweens_.empty() || wants_advance();
  if (now == self_animating_) return;
  self_animating_ = now;
  add_animating(now ? 1 : -1);
}

void Node::add_animating(int change) {
  for (Node* n = this; n; n = n->parent_) n->animating_in_subtree_ += change;
}

std::shared_ptr<char> Node::life_token() {
  // Created on first need, so nodes without end events pay no allocation. Only the node holds it
  // for long; events keep weak references.
  if (!life_) life_ = std::make_shared<char>(0);
  return life_;
}

// The search starts at the node itself. The pointer refers to a member of the node found, so copy
// the observer before running code that may replace it or destroy that node.
const Node::ClickObserver* Node::nearest_click_observer() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (n->click_observer_) return &n->click_observer_;
  }
  return nullptr;
}

}  // namespace gostop::platform
