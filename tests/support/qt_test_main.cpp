// The main of the tests that need windows: they run offscreen (no display), with Qt's application made
// the way the programs make it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/application.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype/dejavu", 0);
  kuc::ui::TApplication::Initialise();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
