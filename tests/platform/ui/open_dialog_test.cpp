// The file-open dialog: Qt's own dialog with the platform's filter, default extension, existing files
// only and a Help button; its answer in Windows form; and the recorder that stands in for it.
#include "platform/ui/open_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "tests/support/temporary_folder.h"

namespace kuc::ui {
namespace {

TEST(QtNameFilters, ThePlatformsPairsBecomeQtsFilters) {
  using Filters = std::vector<std::string>;
  // The text alternates description and pattern, split at '|'. "*.*" has to become "*", because Qt
  // would match it only against names that contain a dot.
  EXPECT_EQ(QtNameFilters("ProgName Skins (*.kcs)|*.kcs|All Files (*.*)|*.*"),
            (Filters{"ProgName Skins (*.kcs)", "All Files (*)"}));
  EXPECT_EQ(QtNameFilters("Texts|*.txt;*.log"), (Filters{"Texts (*.txt *.log)"}));
  // The pattern half decides, not the one in the description's parentheses: *.bmp replaces *.png.
  // "Orphan" has no pattern after it and yields no filter.
  EXPECT_EQ(QtNameFilters("Pictures (*.png)|*.bmp|Orphan"), (Filters{"Pictures (*.bmp)"}));
  EXPECT_EQ(QtNameFilters(""), Filters{});
}

TEST(OpenDialogRecorder, KeepsEveryOpeningAndAnswersInTurn) {
  // While the recorder exists, Execute takes the next entry of answers instead of showing a
  // window: a path gives true and becomes FileName, nullopt gives false.
  OpenDialogRecorder dialogs;
  dialogs.answers = {"C:\\Skins\\blue.kcs", std::nullopt};
  TOpenDialog dialog;
  dialog.SetTitle("Select a Skin File.");
  dialog.SetDefaultExt("kcs");
  dialog.SetOptions(ofFileMustExist);
  dialog.SetHelpContext(3);
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "C:\\Skins\\blue.kcs");
  EXPECT_FALSE(dialog.Execute());
  EXPECT_FALSE(dialog.Execute());  // no answer left: cancelled
  // Cancelled openings are recorded too, including the one that found no answer left.
  ASSERT_EQ(dialogs.opened.size(), 3u);
  EXPECT_EQ(dialogs.opened[0].title, "Select a Skin File.");
  EXPECT_EQ(dialogs.opened[0].defaultExt, "kcs");
  EXPECT_EQ(dialogs.opened[0].options, ofFileMustExist);
  EXPECT_EQ(dialogs.opened[0].helpContext, 3);
}

// Execute blocks until the dialog closes, so each test hands its user actions to Run, which plays
// them from inside the dialog's own event loop. The folder holds one real file, blue.kcs, for the
// dialog to find.
class RealOpenDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder_ / "blue.kcs") << "skin";
    dialog_.SetTitle("Select a Skin File.");
    dialog_.SetFilter("ProgName Skins (*.kcs)|*.kcs|All Files (*.*)|*.*");
    dialog_.SetDefaultExt("kcs");
    dialog_.SetInitialDir(files::ToWindowsPath(folder_.string()));
    dialog_.SetOptions(ofHideReadOnly | ofShowHelp | ofPathMustExist | ofFileMustExist);
    dialog_.SetHelpContext(3);
    Application().SetHelpHandler([this](const std::string&, int context) { help_.push_back(context); });
  }
  // The handler captures this fixture, so it is taken away before the fixture is destroyed.
  void TearDown() override { Application().SetHelpHandler(nullptr); }

  // Runs the dialog; act does what the user does in it.
  bool Run(const std::function<void(QFileDialog&)>& act) {
    // Queued before Execute, the timer fires only once the modal loop is running. A failed ASSERT
    // in the lambda leaves just the lambda, not the test.
    QTimer::singleShot(0, [&] {
      auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(shown, nullptr);
      act(*shown);
      // Without this, a dialog that act left open would keep Execute from ever returning. It also
      // makes Run give false in that case.
      if (shown->isVisible()) shown->reject();
    });
    return dialog_.Execute();
  }

  // Declared before folder_, which is initialised from it; members are built in order of
  // declaration.
  const test::TemporaryFolder temporary_{"kuc-open-dialog"};
  const std::filesystem::path folder_ = temporary_.Path();
  TOpenDialog dialog_;
  std::vector<int> help_;
};

TEST_F(RealOpenDialog, IsQtsOwnWithTheFilterAndAHelpButton) {
  EXPECT_FALSE(Run([&](QFileDialog& shown) {
    EXPECT_EQ(shown.windowTitle(), "Select a Skin File.");
    EXPECT_TRUE(shown.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(shown.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(shown.nameFilters(), (QStringList{"ProgName Skins (*.kcs)", "All Files (*)"}));
    EXPECT_EQ(shown.defaultSuffix(), "kcs");
    EXPECT_EQ(std::filesystem::path(shown.directory().absolutePath().toStdString()), folder_);
    auto* buttons = shown.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* help = buttons->button(QDialogButtonBox::Help);
    ASSERT_NE(help, nullptr);
    help->click();
    EXPECT_TRUE(shown.isVisible());  // Help leaves the dialog open
  }));
  // One click gives one call, carrying the context set in SetUp.
  EXPECT_EQ(help_, std::vector<int>{3});
}

// A place the program offers (the shipped skins' folder, say) is in the dialog's side bar, after Qt's own.
TEST_F(RealOpenDialog, OffersThePlacesGivenBesideItsOwn) {
  std::filesystem::create_directory(folder_ / "shipped");
  dialog_.SetPlaces({files::ToWindowsPath((folder_ / "shipped").string())});
  EXPECT_FALSE(Run([&](QFileDialog& shown) {
    const QList<QUrl> places = shown.sidebarUrls();
    ASSERT_FALSE(places.isEmpty());
    EXPECT_EQ(places.back(), QUrl::fromLocalFile(QString::fromStdString((folder_ / "shipped").string())));
    EXPECT_GT(places.size(), 1) << "Qt's own places stay";
  }));
}

TEST_F(RealOpenDialog, ATypedNameTakesTheDefaultExtensionAndComesBackInWindowsForm) {
  ASSERT_TRUE(Run([&](QFileDialog& shown) {
    auto* name = shown.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("blue");
    // Return accepts the dialog, which completes "blue" to "blue.kcs" with the default suffix.
    // That file exists, so the choice passes the existing-file check.
    QTest::keyClick(name, Qt::Key_Return);
  }));
  EXPECT_EQ(dialog_.FileName(), files::ToWindowsPath((folder_ / "blue.kcs").string()));
}

// Hidden files are not listed, under any filter; one typed by its name is still taken.
TEST_F(RealOpenDialog, HiddenFilesAreNotListedButCanBeTyped) {
  std::ofstream(folder_ / "blue@2x.kcs") << "companion";
  std::ofstream(folder_ / "notes.txt") << "notes";
  std::filesystem::create_directory(folder_ / "more@2x.kcs");  // a folder is always listed
  dialog_.SetHiddenFiles([](const std::string& name) { return name.ends_with("@2x.kcs"); });
  // The names listed once the model holds all the folder's entries that the filter lets through.
  const auto listed = [](QFileDialog& shown, int entries) {
    auto* view = shown.findChild<QListView*>("listView");
    auto* files = shown.findChild<QFileSystemModel*>();
    std::vector<std::string> names;
    if (!view || !files) return names;
    // The folder is read in the background: wait until the model holds all of it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(files->index(files->rootPath())) == entries; }, 10000));
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
      names.push_back(view->model()->index(row, 0, view->rootIndex()).data().toString().toStdString());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  ASSERT_TRUE(Run([&](QFileDialog& shown) {
    EXPECT_EQ(listed(shown, 3), (std::vector<std::string>{"blue.kcs", "more@2x.kcs"}));
    shown.selectNameFilter("All Files (*)");
    EXPECT_EQ(listed(shown, 4), (std::vector<std::string>{"blue.kcs", "more@2x.kcs", "notes.txt"}));
    auto* name = shown.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText("blue@2x.kcs");
    QTest::keyClick(name, Qt::Key_Return);
  }));
  EXPECT_EQ(dialog_.FileName(), files::ToWindowsPath((folder_ / "blue@2x.kcs").string()));
}

TEST_F(RealOpenDialog, AFileThatDoesNotExistCannotBeChosen) {
  EXPECT_FALSE(Run([&](QFileDialog& shown) {
    auto* name = shown.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText((folder_ / "missing.kcs").c_str());
    bool warned = false;
    // The warning runs a modal loop of its own inside the keyClick below, so its answer has to be
    // queued first. If the box were not accepted, keyClick would not return.
    QTimer::singleShot(0, [&] {  // the dialog says the file is not there
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        warned = true;
        box->accept();
      }
    });
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(shown.isVisible());
  }));
}

TEST_F(RealOpenDialog, AFileWhoseNameWindows1252LacksIsNotTakenForAnother) {
  // "skiń.kcs" would come back as "ski?.kcs": the name of another file.
  std::ofstream(folder_ / "ski\xc5\x84.kcs") << "skin";
  // Both files exist, so the check for an existing file would not catch the mix-up: the lossy name
  // leads to a real file with other contents.
  std::ofstream(folder_ / "ski?.kcs") << "another skin";
  QString warning;
  bool shownAgain = false;
  // A repeating timer, since the warning and the second dialog come one after the other and a
  // single shot could meet only one of them.
  QTimer user;  // what the user meets next: the warning, then the dialog again, which they cancel
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      warning = box->text();
      box->accept();
    } else if (auto* shown = qobject_cast<QFileDialog*>(modal); shown && !warning.isEmpty()) {
      shownAgain = true;
      shown->reject();
    }
  });
  user.start(10);
  // False comes from the user cancelling the second dialog, not from the refused name itself.
  EXPECT_FALSE(Run([&](QFileDialog& shown) {
    auto* name = shown.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString((folder_ / "ski\xc5\x84.kcs").string()));
    QTest::keyClick(name, Qt::Key_Return);
  }));
  EXPECT_TRUE(warning.contains("cannot use")) << warning.toStdString();
  EXPECT_TRUE(shownAgain);
}

}  // namespace
}  // namespace kuc::ui
