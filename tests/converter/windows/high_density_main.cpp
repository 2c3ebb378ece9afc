// The main of the tests of a screen of twice the density: offscreen at a device pixel ratio of 2.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/application.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu", 0);
  ::setenv("QT_SCALE_FACTOR", "2", 1);
  kuc::ui::TApplication::Initialise();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
