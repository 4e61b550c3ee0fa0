// A text input. characterLimit counts UTF-16 code units (0: no limit), so an emoji takes 2 of them;
// text that would pass the limit is cut before the first character that does not fit whole, never
// inside a character. Text that is not valid UTF-8 has its bad bytes replaced by U+FFFD.
//
// SetText is what code does (limit applied, onValueChanged when the text changes); Type is what the
// player's keyboard does (only while interactable; characters past the limit are dropped); EndEdit
// is the keyboard closing (onEndEdit with the text).
#pragma once

#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mma {

class InputField : public Selectable {
public:
    int characterLimit = 0;
    bool readOnly = false;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    void Type(const std::string& typed);
    // Removes the last character.
    void Backspace();
    void EndEdit();

private:
    std::string Fit(const std::string& text) const;
    std::string text_;
};

}  // namespace mma
