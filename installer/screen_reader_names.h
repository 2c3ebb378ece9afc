// The wizard's controls named for screen readers: each field by its label, the pages and progress bars
// by what they show.
#pragma once

namespace kuc::installer {

class TForm1;
void NameForScreenReaders(TForm1& form);

}  // namespace kuc::installer
