// The missing-file dialog as a screen reader reads it, offscreen: a dialog named by its caption while it
// is shown, its text a label, its field, lists and buttons named.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "installer/installer_texts.h"
#include "platform/ui/text.h"
#include "tests/installer/installer_fixture.h"

namespace kuc::test {
namespace {

using Objects = std::vector<std::pair<QAccessible::Role, QString>>;

Objects Under(QAccessibleInterface* reader) {
  Objects found;
  for (int i = 0; i < reader->childCount(); ++i) {
    QAccessibleInterface* child = reader->child(i);
    if (!child || child->object() == nullptr) continue;  // a list's rows are read by the list tests
    found.emplace_back(child->role(), child->text(QAccessible::Name));
    for (auto& below : Under(child)) found.push_back(std::move(below));
  }
  return found;
}

class MissingFileScreenReader : public InstallerFixture {};

TEST_F(MissingFileScreenReader, TheDialogIsNamedByItsCaptionWithItsTextFieldListsAndButtons) {
  Start();
  installer::Tmissingfile& dialog = *missing_;
  dialog.FileName.SetText("convert.hlp");
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&dialog);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->text(QAccessible::Name), "File Not Found");
  QAccessible::Role shownAs = QAccessible::NoRole;
  Objects objects;
  QTimer::singleShot(0, [&] {
    shownAs = reader->role();
    objects = Under(reader);
    dialog.Button2.click();
  });
  EXPECT_EQ(dialog.ShowModal(), ui::TModalResult::Abort);
  EXPECT_EQ(shownAs, QAccessible::Dialog) << "a dialog while it is shown modally";
  for (const auto& [role, name] : Objects{
           {QAccessible::StaticText, ui::ToQt(std::string(installer::texts::kMissingFileText))},
           {QAccessible::EditableText, "Missing file"},
           {QAccessible::List, "Files"},
           {QAccessible::List, "Directories"},
           {QAccessible::ComboBox, "Drives"},
           {QAccessible::Button, "OK"},
           {QAccessible::Button, "Abort"},
           {QAccessible::Button, "Ignore"},
       }) {
    EXPECT_NE(std::find(objects.begin(), objects.end(), std::make_pair(role, name)), objects.end())
        << role << " \"" << name.toStdString() << "\"";
  }
  // The field's text, the missing file's name, is read through it.
  for (int i = 0; i < reader->childCount(); ++i) {
    if (reader->child(i)->object() == &dialog.FileName) {
      EXPECT_EQ(reader->child(i)->text(QAccessible::Value), "convert.hlp");
    }
  }
  for (const auto& [role, name] : objects) {
    if (role == QAccessible::Button) {
      EXPECT_FALSE(name.isEmpty()) << "an unnamed button";
    }
  }
}

// The wizard's picture on the left is an image, not an empty filler.
TEST_F(MissingFileScreenReader, TheWizardsPictureIsAnImage) {
  Start();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&wizard_->Image1)->role(), QAccessible::Graphic);
}

}  // namespace
}  // namespace kuc::test
