#include "platform/ui/input_field.h"

#include "platform/ui/utf16.h"

namespace mma {

MMA_COMPONENT(InputField, "InputField").Method("SetText", &InputField::SetText);

std::string InputField::Fit(const std::string& text) const {
    return TruncateUtf16(SanitizeUtf8(text), characterLimit);
}

void InputField::SetTextWithoutNotify(const std::string& text) { text_ = Fit(text); }

void InputField::SetText(const std::string& text) {
    std::string next = Fit(text);
    if (next == text_) return;
    text_ = std::move(next);
    onValueChanged.Invoke(text_);
}

void InputField::Type(const std::string& typed) {
    if (!IsInteractable() || readOnly) return;
    // Dropping the characters that do not fit is the same as fitting the whole, since the kept
    // text is always within the limit.
    SetText(text_ + SanitizeUtf8(typed));
}

void InputField::Backspace() {
    if (!IsInteractable() || readOnly || text_.empty()) return;
    std::size_t last = 0;
    for (std::size_t i = 0; i < text_.size(); i += Utf8CharLength(text_, i)) last = i;
    SetText(text_.substr(0, last));
}

void InputField::EndEdit() { onEndEdit.Invoke(text_); }

}  // namespace mma
