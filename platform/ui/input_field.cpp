/*
 * Holds the text of an input field and reports changes and submits to handlers. Text set through
 * `set_text` is cut to the length limit first, and the handlers run only if the result differs
 * from the present text. Handlers run from local copies, so they may alter the field or its
 * handler lists.
 */
#include "platform/ui/input_field.h"

namespace gostop::platform {

std::string cut_to_characters(std::string text, std::size_t characters) {
  if (characters == 0) return text;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Continuation bytes have the form 10xxxxxx and are not counted: "éa" cut to 1 character stops
    // at byte 2, before the "a".
    if ((byte & 0xC0) != 0x80) {  // the first byte of a character
      if (count == characters) {
        text.resize(i);
        break;
      }
      ++count;
    }
  }
  return text;
}

Input::Input(std::string name) : Node(std::move(name), NodeKind::input) {}

Input::Input(const Input& other)
    : Node(other, NodeKind::input),
      text_(other.text_),
      hint_(other.hint_),
      focused_(false),
      masked_(other.masked_),
      max_length_(other.max_length_),
      width_(other.width_),
      height_(other.height_),
      on_change_(other.on_change_),
      on_submit_(other.on_submit_) {}

void Input::set_text(std::string text) {
  text = cut_to_characters(std::move(text), max_length_);
  // This also ends the recursion when a change handler sets the same text again.
  if (text == text_) return;
  text_ = std::move(text);
  const std::string now = text_;
  const std::vector<TextHandler> handlers = on_change_;
  for (const TextHandler& h : handlers) {
    if (h) h(now);
  }
}

void Input::set_max_length(std::size_t characters) {
  max_length_ = characters;
  set_text(text_);
}

void Input::submit() {
  const std::string now = text_;
  const std::vector<TextHandler> handlers = on_submit_;
  for (const TextHandler& h : handlers) {
    if (h) h(now);
  }
}

std::unique_ptr<Node> Input::clone_self() const { return std::unique_ptr<Node>(new Input(*this)); }

}  // namespace gostop::platform
