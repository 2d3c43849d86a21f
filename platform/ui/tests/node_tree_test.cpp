/*
 * Checks the structure of the node tree: lookup by name and path, typed access, inherited
 * activity, ownership changes, cloning, world coordinates and sibling order. The tests share a
 * fixture that builds a root with one panel holding a button and a label, and each test gets a
 * fresh one. The tree owns the nodes, while the fixture and the tests keep plain pointers to them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/ui.h"

namespace gostop::platform {
namespace {

// The pointers are borrowed from root, which owns the nodes, so they hold only while those nodes
// exist. The button is added before the label, which the sibling test relies on.
class NodeTree : public ::testing::Test {
 protected:
  NodeTree() {
    panel = &root.add<Panel>("Panel");
    ok = &panel->add<Button>("btn_OK");
    msg = &panel->add<Label>("lb_Msg", "hello");
  }
  Node root{"Root"};
  Panel* panel;
  Button* ok;
  Label* msg;
};

TEST_F(NodeTree, FindsByNameRelativePathAndFullPath) {
  EXPECT_EQ(root.find("btn_OK"), ok);
  EXPECT_EQ(root.child("btn_OK"), nullptr);  // not a direct child
  EXPECT_EQ(root.find_path("Panel/btn_OK"), ok);
  EXPECT_EQ(root.find_full_path("Root/Panel/btn_OK"), ok);
  EXPECT_EQ(root.find_full_path("Root"), &root);
  EXPECT_EQ(ok->path(), "Root/Panel/btn_OK");
  EXPECT_EQ(root.find_full_path(ok->path()), ok);
  EXPECT_EQ(root.find_as<Label>("lb_Msg"), msg);
  // The node is found, but its kind does not match, so the typed lookup gives null.
  EXPECT_EQ(root.find_as<Label>("btn_OK"), nullptr);
}

TEST_F(NodeTree, BadPathsFindNothing) {
  // An empty segment matches no child, which rules out the leading, trailing and doubled slashes;
  // the last path goes on below a node without children.
  for (const char* path : {"", "/", "Panel/", "Panel//btn_OK", "Nope/btn_OK", "Panel/btn_OK/x"}) {
    EXPECT_EQ(root.find_path(path), nullptr) << path;
  }
  EXPECT_EQ(root.find_full_path("Other/Panel"), nullptr);
}

TEST_F(NodeTree, TypedAccessFollowsKinds) {
  EXPECT_NE(ok->as<Sprite>(), nullptr);  // a button is a sprite
  EXPECT_NE(ok->as<Button>(), nullptr);
  EXPECT_EQ(msg->as<Sprite>(), nullptr);
  ScrollView& sv = root.add<ScrollView>("SV");
  EXPECT_NE(sv.as<Panel>(), nullptr);
  EXPECT_EQ(panel->as<ScrollView>(), nullptr);
}

TEST_F(NodeTree, ActiveInHierarchyNeedsEveryAncestor) {
  panel->set_active(false);
  EXPECT_TRUE(ok->active_self());
  EXPECT_FALSE(ok->active_in_hierarchy());
  panel->set_active(true);
  EXPECT_TRUE(ok->active_in_hierarchy());
}

TEST_F(NodeTree, AdoptRejectsNodesWithParentsAndCycles) {
  EXPECT_THROW(panel->adopt(nullptr), std::invalid_argument);
  std::unique_ptr<Node> detached = panel->detach();
  ASSERT_EQ(detached.get(), panel);
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_EQ(root.find("btn_OK"), nullptr);
  // A node cannot be put under its own descendant.
  Node* raw = detached.get();
  Node& inner = raw->add<Node>("inner");
  // The move into the by-value parameter happens before the check, so the subtree is destroyed
  // when the call throws. Neither inner nor the fixture's pointers may be used after this.
  EXPECT_THROW(inner.adopt(std::move(detached)), std::invalid_argument);
}

TEST_F(NodeTree, CloneCopiesValuesAndSubtreeButNotParent) {
  ok->set_sprite_name("checkon");
  ok->set_position(1, 2, 3);
  bool clicked = false;
  ok->add_handler("OnExit", [&] { clicked = true; });
  std::unique_ptr<Node> copy = panel->clone();
  EXPECT_EQ(copy->parent(), nullptr);
  Button* copied = copy->find_as<Button>("btn_OK");
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, ok);
  EXPECT_EQ(copied->sprite_name(), "checkon");
  EXPECT_EQ(copied->position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(copied->first_action(), "OnExit");
  EXPECT_EQ(copy->find_as<Label>("lb_Msg")->text(), "hello");
  // Adopting transfers ownership without moving the node in memory, so copied stays valid. Its
  // handler was cloned with the same captured reference and therefore sets the same flag.
  root.adopt(std::move(copy));
  EXPECT_TRUE(copied->click());
  EXPECT_TRUE(clicked);
}

TEST_F(NodeTree, WorldPositionAppliesParentScaleOffsetAndScroll) {
  panel->set_position(100, 50);
  panel->set_scale(2);
  ok->set_position(10, 5);
  // The parent's scale applies to the child's offset before the parent's position is added: 100 +
  // 2 * 10 = 120 and 50 + 2 * 5 = 60.
  EXPECT_EQ(ok->world_position(), (Vec3{120, 60, 0}));
  ScrollView& sv = root.add<ScrollView>("SV");
  Sprite& item = sv.add<Sprite>("item");
  sv.set_offset({0, 40, 0});
  EXPECT_EQ(item.world_position(), (Vec3{0, 40, 0}));
  sv.reset();
  EXPECT_EQ(item.world_position(), (Vec3{0, 0, 0}));
}

TEST_F(NodeTree, SiblingIndexReorders) {
  msg->set_sibling_index(0);
  EXPECT_EQ(panel->child_at(0), msg);
  EXPECT_EQ(ok->sibling_index(), 1u);
  // With two children, 99 is clamped to the last index, 1.
  msg->set_sibling_index(99);
  EXPECT_EQ(panel->child_at(1), msg);
}

}  // namespace
}  // namespace gostop::platform
