/*
 * Checks two diagnostics that walk a tree and return the paths of suspect nodes: siblings that
 * share a name, and sprites shown without a picture name.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui.h"

namespace gostop::platform {
namespace {

TEST(TreeCheck, ReportsSiblingsSharingANameOnce) {
  Node root("UI");
  Node& pop = root.add<Node>("p_Pop");
  pop.add<Button>("btn_OK");
  pop.add<Button>("btn_OK");
  pop.add<Button>("btn_OK");
  root.add<Node>("other").add<Button>("btn_OK");  // same name elsewhere: its path is distinct
  // Three equal siblings yield one entry, not one per node or per pair.
  EXPECT_EQ(duplicate_paths(root), (std::vector<std::string>{"UI/p_Pop/btn_OK"}));
}

TEST(TreeCheck, ReportsShownSpritesWithoutAPicture) {
  Node root("UI");
  root.add<Sprite>("named").set_sprite_name("img_card_1_1");
  root.add<Sprite>("blank");
  root.add<Node>("hidden").add<Sprite>("blank_hidden");
  root.child("hidden")->set_active(false);
  root.add<Label>("lb");  // not a sprite
  EXPECT_EQ(unnamed_sprites(root), (std::vector<std::string>{"UI/blank"}));
}

}  // namespace
}  // namespace gostop::platform
