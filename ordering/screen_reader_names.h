// The wizard's controls named for screen readers: each field by its label, the pages by their names.
#pragma once

namespace kuc::ordering {

class TForm1;
void NameForScreenReaders(TForm1& form);

}  // namespace kuc::ordering
