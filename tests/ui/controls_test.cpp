/*
 * Drives the input field, slider, scrollbar, toggle, image and sprite factory through their public
 * setters and checks the value kept and the events sent. Values are clamped, rounded or cut on the
 * way in, and a change event follows when the stored result differs from before. Listeners and
 * reflected methods on a script record those events, so the order and number of entries matter as
 * much as the final value.
 */
#include "platform/reflect/reflect.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_factory.h"
#include "platform/ui/toggle.h"
#include "platform/ui/utf16.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class VolumeScript : public Component {
public:
    std::vector<float> values;
    std::vector<std::string> names;
    void SetVolume(float v) { values.push_back(v); }
    void SetName(const std::string& n) { names.push_back(n); }
};
MMA_COMPONENT(VolumeScript, "VolumeScript")
    .Method("SetVolume", &VolumeScript::SetVolume)
    .Method("SetName", &VolumeScript::SetName);

class ControlsTest : public test::WorldTest {
protected:
    // Puts the component on a new object of its own, so controls in one test do not share a
    // GameObject.
    template <class T>
    T* Make(const char* name) {
        return world().CreateGameObject(name)->AddComponent<T>();
    }
};

// "😀" is U+1F600, outside the BMP: 4 UTF-8 bytes, 2 UTF-16 units. "é" is 2 bytes, 1 unit.
struct LimitCase {
    int limit;
    const char* text;
    const char* kept;
};

class InputFieldLimitTest : public ControlsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputFieldLimitTest, TheLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    const LimitCase& c = GetParam();
    auto* field = Make<InputField>("Name");
    field->characterLimit = c.limit;
    field->SetText(c.text);
    EXPECT_EQ(field->text(), c.kept);
    // A limit of 0 means no limit, so a very large bound takes its place and the comparison still
    // holds.
    EXPECT_LE(Utf16Length(field->text()), c.limit > 0 ? c.limit : 1 << 30);
}

// Several literals are split in two because a hex escape swallows any hex digits that follow:
// "\x80cd" would be read as one escape. In the last case the three bytes would encode a surrogate,
// which UTF-8 does not allow, and each byte becomes its own U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Texts, InputFieldLimitTest,
    ::testing::Values(LimitCase{5, "Ivan Drago", "Ivan "}, LimitCase{0, "Ivan Drago", "Ivan Drago"},
                      LimitCase{4, "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},      // 2 + 2 units fit
                      LimitCase{3, "ab\xF0\x9F\x98\x80", "ab"},                      // the pair would be cut
                      LimitCase{3, "\xF0\x9F\x98\x80" "cd", "\xF0\x9F\x98\x80" "c"},  // 2 + 1
                      LimitCase{2, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t"},                // é counts 1
                      LimitCase{3, "a\xFF" "bc", "a\xEF\xBF\xBD" "b"},              // a bad byte is U+FFFD
                      LimitCase{0, "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}));  // no surrogates

TEST_F(ControlsTest, TypingStopsAtTheLimitAndBackspaceTakesAWholeCharacter) {
    auto* field = Make<InputField>("Name");
    auto* script = Make<VolumeScript>("Script");
    // A dynamic binding hands the event's own value to the method, whereas AddBinding stores a
    // fixed argument.
    field->onValueChanged.AddDynamicBinding(script->gameObject(), "SetName");
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    field->characterLimit = 4;
    field->Type("ab");
    // 2 units are present and this character needs 2 more, which fills the limit of 4 exactly.
    field->Type("\xF0\x9F\x98\x80");
    field->Type("x");  // full: nothing changes, nothing is reported
    EXPECT_EQ(field->text(), "ab\xF0\x9F\x98\x80");
    field->Backspace();
    EXPECT_EQ(field->text(), "ab");
    field->EndEdit();
    // Two accepted entries and the backspace were reported. Ending the edit goes to onEndEdit
    // alone and adds no fourth name.
    EXPECT_EQ(script->names, (std::vector<std::string>{"ab", "ab\xF0\x9F\x98\x80", "ab"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
    field->interactable = false;
    field->Type("zz");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(ControlsTest, ASliderKeepsItsRangeAndReportsOnlyChanges) {
    auto* slider = Make<Slider>("Volume");
    auto* script = Make<VolumeScript>("Script");
    slider->onValueChanged.AddDynamicBinding(script->gameObject(), "SetVolume");
    // This binding sends 9 whatever the slider's value is, so each reported change leaves a pair
    // in values: the real value first, then 9, in the order the bindings were added.
    slider->onValueChanged.AddBinding(script->gameObject(), "SetVolume", 9.0f);
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    slider->SetValue(4.2f);  // rounds to 4: a change
    slider->SetValue(3.9f);  // rounds to 4 again: none
    // Clamped to the maximum of 10. The NaN that follows leaves the value at 10 and reports
    // nothing.
    slider->SetValue(25);
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(script->values, (std::vector<float>{3, 9, 4, 9, 10, 9}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
    // Changes the value without an event, so values keeps its 6 entries. The normalized value
    // still follows: (5 - 0) / (10 - 0) = 0.5.
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(script->values.size(), 6u);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
}

TEST_F(ControlsTest, AScrollbarSnapsToItsSteps) {
    auto* bar = Make<Scrollbar>("Bar");
    std::vector<float> seen;
    bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // Five steps over 0 to 1 lie 1 / (5 - 1) = 0.25 apart. 0.3 and 0.2 both snap to 0.25, so the
    // second is no change, and -4 is clamped to 0.
    bar->numberOfSteps = 5;
    bar->SetValue(0.3f);
    bar->SetValue(0.2f);
    bar->SetValue(-4);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0}));
    bar->SetSize(2);
    EXPECT_EQ(bar->size(), 1.0f);
}

TEST_F(ControlsTest, AToggleFlipsOnPressAndReportsItsNewState) {
    auto* toggle = Make<Toggle>("Music");
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    toggle->Press();
    // The toggle starts on, so the first press has already turned it off and this call changes and
    // reports nothing.
    toggle->SetIsOn(false);
    toggle->Press();
    toggle->interactable = false;
    toggle->Press();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(ControlsTest, AnImagesFillStaysWithinZeroAndOne) {
    auto* image = Make<Image>("LifeBar");
    EXPECT_EQ(image->fillAmount, 1.0f);
    // Clamping happens on assignment, so reading the value back gives the limited one. NaN reads
    // back as 0.
    image->fillAmount = 1.5f;
    EXPECT_EQ(image->fillAmount, 1.0f);
    image->fillAmount = -0.2f;
    EXPECT_EQ(image->fillAmount, 0.0f);
    image->fillAmount = std::nanf("");
    EXPECT_EQ(image->fillAmount, 0.0f);
    image->fillAmount = 0.25f;
    EXPECT_EQ(image->fillAmount, 0.25f);
}

TEST_F(ControlsTest, SpritesMadeFromATextureAreSharedPerRectangle) {
    Texture texture;
    texture.name = "Seq0";
    texture.width = 256;
    texture.height = 128;
    auto& sprites = world().Get<SpriteFactory>();
    Sprite* whole = sprites.Create(&texture);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect, (Rect{0, 0, 256, 128}));
    EXPECT_EQ(whole->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(whole->name, "Seq0");
    EXPECT_EQ(sprites.Create(&texture), whole);
    EXPECT_NE(sprites.Create(&texture, {0, 0, 16, 16}), whole);
    EXPECT_EQ(sprites.Create(nullptr), nullptr);
    // Two sprites exist: the whole texture and the 16 by 16 corner. The repeated request reused
    // the first, and the null texture made none.
    EXPECT_EQ(sprites.count(), 2);
}

}  // namespace
}  // namespace mma
