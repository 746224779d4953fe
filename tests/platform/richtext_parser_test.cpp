/*
 * Feeds markup to RichText::Parse and checks what comes out: the visible text, one character
 * record per visible character with its style, and the lists of sprites and links that refer back
 * to those characters by index. Tags that are not understood must stay in the text as written.
 * Escape and Plain are checked as the two ways to show text without reading its tags.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/richtext/rich_text.h"

namespace kavrik::platform {
namespace {

using ::testing::ElementsAre;

// The visible text with U+FFFC written as "[S]", for readable expectations.
std::string Shown(const RichText& text) {
  std::string shown = text.VisibleText();
  // The search restarts from the front after each replacement, which ends because "[S]" contains
  // no U+FFFC. The 3 is that character's length in UTF-8 bytes.
  for (std::size_t at; (at = shown.find("\xEF\xBF\xBC")) != std::string::npos;) shown.replace(at, 3, "[S]");
  return shown;
}

TEST(RichTextParse, SpriteTagsInEveryFormCountAsOneCharacter) {
  const std::string markup =
      "<sprite=\"kavrik_sprite_assets\" name=\"wifi_icon\"> Low<sprite=3>x<sprite name=\"a\"><sprite "
      "index=12>"
      "<sprite=\"cards\" index=2>";
  const RichText text = RichText::Parse(markup);
  EXPECT_EQ(text.Markup(), markup);  // kept as given
  EXPECT_EQ(Shown(text), "[S] Low[S]x[S][S][S]");
  ASSERT_EQ(text.Sprites().size(), 5u);
  const RichTextSprite& wifi = text.Sprites()[0];
  EXPECT_EQ(wifi.asset, "kavrik_sprite_assets");
  EXPECT_EQ(wifi.name, "wifi_icon");
  // A sprite is found by name or by index; -1 means that no index was given.
  EXPECT_EQ(wifi.index, -1);
  EXPECT_EQ(wifi.character, 0u);
  EXPECT_EQ(text.Sprites()[1].index, 3);
  EXPECT_EQ(text.Sprites()[1].asset, "");
  // Character positions count visible characters, not bytes: the first sprite is 0, " Low" takes 1
  // to 4, so the second sprite is 5, although each placeholder is 3 bytes long in VisibleText.
  EXPECT_EQ(text.Sprites()[1].character, 5u);
  EXPECT_EQ(text.Sprites()[2].name, "a");
  EXPECT_EQ(text.Sprites()[3].index, 12);
  EXPECT_EQ(text.Sprites()[4].asset, "cards");
  EXPECT_EQ(text.Sprites()[4].index, 2);
  EXPECT_EQ(text.Characters()[5].codePoint, kSpriteCharacter);
  // The character points back into Sprites(), so the two lists must agree: character 5 holds
  // sprite 1, and sprite 1 holds character 5.
  EXPECT_EQ(text.Characters()[5].sprite, 1);
  EXPECT_EQ(text.Characters().size(), 10u);
}

TEST(RichTextParse, ColoursSizesAndStylesNest) {
  // Each closing tag restores the value that was in force before its opening tag. One letter is
  // shown per combination, so c[0] to c[7] are a, C, r, d, e, f, g, h.
  const RichText text = RichText::Parse(
      "a<color=#40EF33><b>C<color=red>r</color></b><i><u><s>d</s></u></i></color>"
      "<size=50%>e<size=24>f</size></size><color=#0f08>g</color><size=1.5em>h</size>");
  EXPECT_EQ(text.VisibleText(), "aCrdefgh");
  const auto& c = text.Characters();
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[0].style, RichTextStyle{});
  ASSERT_TRUE(c[1].style.color.has_value());
  EXPECT_FLOAT_EQ(c[1].style.color->r, 0x40 / 255.0f);
  EXPECT_FLOAT_EQ(c[1].style.color->g, 0xEF / 255.0f);
  EXPECT_FLOAT_EQ(c[1].style.color->b, 0x33 / 255.0f);
  EXPECT_TRUE(c[1].style.bold);
  EXPECT_EQ(c[2].style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(c[3].style.color, c[1].style.color);  // back to the outer colour
  EXPECT_FALSE(c[3].style.bold);
  EXPECT_TRUE(c[3].style.italic && c[3].style.underline && c[3].style.strikethrough);
  // The flag in RichTextSize marks a percentage. A nested absolute size replaces the outer one
  // instead of being scaled by it: 24 inside 50% stays 24.
  EXPECT_EQ(c[4].style.size, (RichTextSize{50.0f, true}));
  EXPECT_EQ(c[5].style.size, (RichTextSize{24.0f, false}));
  // In the short form each hex digit is doubled, so #0f08 reads as 00 FF 00 88, and the alpha is
  // 0x88 = 136.
  EXPECT_EQ(c[6].style.color, (Color{0, 1, 0, 136 / 255.0f}));
  // An em size is stored as a percentage: 1.5em becomes 150.
  EXPECT_EQ(c[7].style.size, (RichTextSize{150.0f, true}));
  EXPECT_FALSE(c[7].style.color.has_value());
}

TEST(RichTextParse, LinksGiveRegionsOfTheVisibleText) {
  const RichText text = RichText::Parse(
      "Read the <link=\"https://example.com/tos\">terms</link> and <link=pp><b>privacy</b></link>"
      "<link=\"a\">x<link=\"b\">y");
  EXPECT_EQ(text.VisibleText(), "Read the terms and privacyxy");
  ASSERT_EQ(text.Links().size(), 4u);
  const auto& links = text.Links();
  EXPECT_EQ(links[0].id, "https://example.com/tos");
  // "Read the " is 9 characters, so terms covers 9 to 13 and character 14, the space after it, has
  // no link again. Tags inside a link, such as the bold around privacy, do not count towards its
  // length.
  EXPECT_EQ(links[0].first, 9u);
  EXPECT_EQ(links[0].count, 5u);
  EXPECT_EQ(links[1].id, "pp");
  EXPECT_EQ(links[1].first, 19u);
  EXPECT_EQ(links[1].count, 7u);
  EXPECT_EQ(links[2].count, 1u);  // closed by the next <link>
  EXPECT_EQ(links[3].count, 1u);  // open to the end
  EXPECT_EQ(text.Characters()[9].style.link, 0);
  EXPECT_EQ(text.Characters()[14].style.link, -1);
  EXPECT_EQ(text.Characters()[27].style.link, 3);
}

TEST(RichTextParse, MalformedMarkupStaysTextAsWritten) {
  struct Case {
    const char* markup;
    const char* shown;
  };
  // An unknown tag, a closing tag with nothing to close, a bad value or an extra attribute keeps
  // the whole tag as text. In "<<b>>" only the inner <b> is a tag. Tag names ignore case, noparse
  // runs to its own closing tag or to the end, and each invalid UTF-8 byte becomes one U+FFFD.
  const Case cases[] = {
      {"a < b > c", "a < b > c"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"</b>x</color></link></size>", "</b>x</color></link></size>"},
      {"<color=#12345>x", "<color=#12345>x"},
      {"<color=nocolour>x", "<color=nocolour>x"},
      {"<color>x", "<color>x"},
      {"<size=-3>x<size=abc>y<size=1e9>", "<size=-3>x<size=abc>y<size=1e9>"},
      {"<sprite=\"unterminated name=\"x\">", "<sprite=\"unterminated name=\"x\">"},
      {"<sprite=\"asset\">", "<sprite=\"asset\">"},
      {"<sprite=-1><sprite name=\"\"><sprite=\"a\" size=3></sprite>",
       "<sprite=-1><sprite name=\"\"><sprite=\"a\" size=3></sprite>"},
      {"<b x=1>y", "<b x=1>y"},
      {"<<b>>", "<>"},
      {"<b", "<b"},
      {"<", "<"},
      {"<br>", "\n"},
      {"x<BR>y<B>z</b>", "x\nyz"},
      {"<noparse><b>bold?</b></NOPARSE><b>yes</b>", "<b>bold?</b>yes"},
      {"<noparse><b>", "<b>"},
      {"</noparse>", "</noparse>"},
      {"bad \xFF\xC0\xAF byte", "bad \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(RichText::Parse(c.markup).VisibleText(), c.shown);
  }
}

TEST(RichTextParse, EscapedAndPlainTextIsShownExactlyAndInterpretsNothing) {
  // The text holds its own </noparse>, so an Escape that only wrapped its input in a noparse pair
  // would end early and let the link after it through. The trailing "<3" checks a lone bracket.
  const std::string fromPlayer = "<color=red>HACK</color> <sprite=1> </noparse><link=\"x\">go</link> <3";
  const RichText escaped = RichText::Parse("<b>" + RichText::Escape(fromPlayer) + "</b>");
  EXPECT_EQ(escaped.VisibleText(), fromPlayer);
  EXPECT_TRUE(escaped.Sprites().empty());
  EXPECT_TRUE(escaped.Links().empty());
  for (const RichTextCharacter& c : escaped.Characters()) {
    EXPECT_TRUE(c.style.bold);  // the caller's markup around it still counts
    EXPECT_FALSE(c.style.color.has_value());
  }
  const RichText plain = RichText::Plain(fromPlayer);
  EXPECT_EQ(plain.VisibleText(), fromPlayer);
  // Plain keeps the text itself as markup, without adding any escapes.
  EXPECT_EQ(plain.Markup(), fromPlayer);
  EXPECT_EQ(RichText::Escape("no tags here"), "no tags here");
}

TEST(RichTextParse, TutorialTextWithSuitsColoursAndBreaks) {
  const RichText text = RichText::Parse(
      "You have high Trump cards A<sprite=\"spritesheet_card_icons\" name=\"diamond\">, "
      "Q<sprite=\"spritesheet_card_icons\" name=\"diamond\"> press "
      "<color=#40EF33><b>Check</b></color><br>now.");
  EXPECT_EQ(Shown(text), "You have high Trump cards A[S], Q[S] press Check\nnow.");
  ASSERT_EQ(text.Sprites().size(), 2u);
  // "You have high Trump cards A" is 27 characters, so the first diamond is character 27; ", Q"
  // fills 28 to 30 and the second is 31.
  EXPECT_EQ(text.Sprites()[0].character, 27u);
  EXPECT_EQ(text.Sprites()[1].character, 31u);
}

}  // namespace
}  // namespace kavrik::platform
