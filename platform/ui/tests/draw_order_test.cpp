/*
 * Checks the sequence in which draw_order lists a tree. Panels are sorted by their own depth and
 * each is followed by its content, so a node's depth counts only within its panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui.h"

namespace gostop::platform {
namespace {

std::vector<std::string> names(const std::vector<const Node*>& nodes) {
  std::vector<std::string> out;
  for (const Node* n : nodes) out.push_back(n->name());
  return out;
}

TEST(DrawOrder, PanelsByDepthThenNodesByDepthWithinEach) {
  Node root("UI");
  root.add<Sprite>("back").set_depth(5);
  Panel& choice = root.add<Panel>("choice");
  choice.set_depth(300);
  choice.add<Sprite>("choice_bg").set_depth(1);
  Panel& msg = root.add<Panel>("msg");
  msg.set_depth(500);
  msg.add<Sprite>("msg_top").set_depth(9);
  msg.add<Sprite>("msg_bg").set_depth(0);
  Panel& low = root.add<Panel>("low");
  low.set_depth(-200);
  low.add<Sprite>("low_bg").set_depth(100);
  root.add<Sprite>("front_tie").set_depth(5);  // same depth as "back": tree order decides
  Sprite& hidden = root.add<Sprite>("hidden");
  hidden.set_active(false);

  // The root's own group sits at depth 0, between low at -200 and choice at 300. The inactive
  // sprite is absent, and msg_bg (0) precedes msg_top (9) although it was added later.
  EXPECT_EQ(names(draw_order(root)),
            (std::vector<std::string>{"low", "low_bg", "UI", "back", "front_tie", "choice", "choice_bg", "msg",
                                      "msg_bg", "msg_top"}));
}

TEST(DrawOrder, RaisingAPanelMovesItsWholeContentAbove) {
  Node root("UI");
  Panel& a = root.add<Panel>("a");
  a.add<Sprite>("a_item").set_depth(50);
  Panel& b = root.add<Panel>("b");
  b.add<Sprite>("b_item").set_depth(1);
  a.set_depth(200);
  b.set_depth(204);
  // a_item has depth 50 against 1 for b_item, yet b_item comes last because its panel is at 204
  // and the other at 200.
  EXPECT_EQ(names(draw_order(root)).back(), "b_item");
  a.set_depth(208);
  EXPECT_EQ(names(draw_order(root)).back(), "a_item");
}

}  // namespace
}  // namespace gostop::platform
