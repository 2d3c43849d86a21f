// A text input field.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/node.h"

namespace gostop::platform {

// An input field. Text is UTF-8; `max_length` counts characters (code points), 0 = no limit.
class Input : public Node {
 public:
  using TextHandler = std::function<void(const std::string&)>;

  explicit Input(std::string name = {});
  static bool is_kind(NodeKind k) { return k == NodeKind::input; }

  const std::string& text() const { return text_; }
  // Sets the text cut to `max_length` characters; runs the change handlers when it changed.
  void set_text(std::string text);
  const std::string& hint() const { return hint_; }
  void set_hint(std::string hint) { hint_ = std::move(hint); }
  bool focused() const { return focused_; }
  void set_focus(bool focused) { focused_ = focused; }
  std::size_t max_length() const { return max_length_; }
  // Also cuts the present text (running the change handlers when it changed).
  void set_max_length(std::size_t characters);
  // Shown masked (passwords).
  bool masked() const { return masked_; }
  void set_masked(bool masked) { masked_ = masked; }
  // The field's box around its position when it has no background sprite of its own; 0 x 0 (the
  // default) leaves the backend's standard field.
  float width() const { return width_; }
  float height() const { return height_; }
  void set_size(float width, float height) {
    width_ = width;
    height_ = height;
  }

  void add_change_handler(TextHandler handler) { on_change_.push_back(std::move(handler)); }
  void add_submit_handler(TextHandler handler) { on_submit_.push_back(std::move(handler)); }
  // Runs the submit handlers with the text (Enter in a focused field).
  void submit();

 protected:
  Input(const Input& other);
  std::unique_ptr<Node> clone_self() const override;

 private:
  std::string text_;
  std::string hint_;
  bool focused_ = false;
  bool masked_ = false;
  std::size_t max_length_ = 0;
  float width_ = 0;
  float height_ = 0;
  std::vector<TextHandler> on_change_;
  std::vector<TextHandler> on_submit_;
};

// Cuts UTF-8 `text` to at most `characters` code points (never inside a character); 0 = unchanged.
std::string cut_to_characters(std::string text, std::size_t characters);

}  // namespace gostop::platform
