// A game's own GUI font: a file that is not a font is refused with one
// warning (the baker would trust it), a monospaced font loaded before the
// first frame is the one text is measured with, and one loaded after the
// fonts are baked is refused and changes nothing. The atlas is baked once per
// process, so this program holds these cases alone.
#include "Engine/Core/Log.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiFonts.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <fstream>

using namespace Engine;

TEST(GuiFont, AGamesOwnFontIsUsedWhenLoadedFirst) {
  const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  const std::string notAFont = VexaTest::MakeTempDir("font") + "/font.ttf";
  std::ofstream(notAFont) << "<html>not a font</html>";

  ScopedLogCapture capture;
  EXPECT_FALSE(Gui::LoadFont(notAFont, 24));
  EXPECT_FALSE(Gui::LoadFont(VexaTest::MakeTempDir("font") + "/missing.ttf"));
  EXPECT_EQ(capture->Texts(LogType::Warning).size(), 2u);
  EXPECT_TRUE(capture->Contains("GUI font \"" + notAFont +
                                "\" cannot be read or is not a TrueType or OpenType font; keeping the system font"));

  ASSERT_TRUE(Gui::LoadFont(mono, 24));
  EXPECT_EQ(GuiFonts::FontPath(), mono);
  // Monospaced: narrow and wide letters take the same width.
  EXPECT_FLOAT_EQ(GuiFonts::Measure("iiii", 24).x, GuiFonts::Measure("WWWW", 24).x);
  EXPECT_FLOAT_EQ(GuiFonts::ForSize(24)->FontSize, 24.0f); // the extra size is baked

  capture.Sink().Clear();
  EXPECT_FALSE(Gui::LoadFont(GuiFonts::kFontPath));
  EXPECT_EQ(GuiFonts::FontPath(), mono);
  EXPECT_TRUE(capture->ContainsSubstring("comes too late: the fonts are baked"));
}
