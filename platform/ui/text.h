// A UI text label.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace mma {

// Row by row from the top, left to right within a row, so value / 3 is the row and value % 3 the
// column; keep this order.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1;
};

}  // namespace mma
