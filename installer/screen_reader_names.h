// The wizard's controls named for screen readers: each field by its label, the pages and progress bars
// by what they show; the missing-file dialog's field and lists by what they hold.
#pragma once

namespace kuc::installer {

class TForm1;
class Tmissingfile;
void NameForScreenReaders(TForm1& form);
void NameForScreenReaders(Tmissingfile& dialog);

}  // namespace kuc::installer
