#include "converter/windows/preferences.h"

#include <QFocusEvent>
#include <utility>

#include "converter/data/data_file.h"
#include "converter/data/data_file_date.h"
#include "converter/data/data_file_place.h"
#include "converter/settings/converter_settings.h"
#include "converter/skins/skin_companion.h"
#include "converter/update/data_file_update.h"
#include "converter/update/update_signature.h"
#include "converter/windows/about.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "converter/windows/preferences_update_view.h"
#include "converter/windows/window_skins.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/locale/date_names.h"
#include "platform/ui/accessible.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "product_settings/settings_key.h"

namespace kuc::windows {
namespace {

constexpr int kHelpContext = 3;

// The file kind is named by the product's name ("ProgName" in the filter as designed is its place).
constexpr const char* kSkinFilter = "Kavrin Unit Converter Skins (*.kcs)|*.kcs|All Files (*.*)|*.*";

// A longer path would be cut into the name of another file when kept as the skin in effect.
constexpr const char* kSkinPathTooLong =
    "The path of the selected file is longer than 255 characters.  Move the skin file to a folder with a "
    "shorter path, then choose it again.";

void ShowPickedTab(controls::TColStyleSpeed& shown, controls::TColStyleSpeed& hidden) {
  shown.SetDown(false);
  shown.SetUp(true);
  hidden.SetDown(true);
  hidden.SetUp(false);
}

}  // namespace

std::vector<HeaderZone> PreferencesHeaderZonesAt(int x, int y) {
  std::vector<HeaderZone> zones;
  if (x > 328 && x < 339 && y > 2 && y < 13) zones.push_back(HeaderZone::Close);
  if (x > 6 && x < 23 && y > 2 && y < 16) zones.push_back(HeaderZone::Menu);
  return zones;
}

TPrefForm::TPrefForm(ConverterState& state, TInForm& input, TOutForm& output)
    : state_(state), input_(input), output_(output) {
  SetHelpContext(kHelpContext);
  // A press on a glyph button or a picture must not take the focus from the proxy box: the window itself
  // never takes it, so the box keeps it until the user moves it (Save stores the box's text regardless).
  setFocusPolicy(Qt::NoFocus);
  Design();
  GreyHead.raise();  // the inactive header, above every other control
  NameForScreenReaders();
  BuildMenu();
  BindHandlers();
  SetTabOrder();
  OpenDialog1.SetTitle("Select a Skin File.");
  OpenDialog1.SetFilter(kSkinFilter);
  OpenDialog1.SetDefaultExt("kcs");
  OpenDialog1.SetOptions(ui::ofHideReadOnly | ui::ofShowHelp | ui::ofPathMustExist | ui::ofFileMustExist);
  OpenDialog1.SetHelpContext(kHelpContext);
  // A skin's companion at twice the pixels (NAME@2x.kcs) goes with its skin and is no skin to choose.
  OpenDialog1.SetHiddenFiles([](const std::string& name) { return skins::IsCompanionName(name); });
}

void TPrefForm::NameForScreenReaders() {
  // The buttons' words are part of their skin pictures: named here for screen readers.
  const std::pair<QWidget*, const char*> names[] = {
      {&QButton, "Window menu"},  {&CButton, "Close"},       {&TabA, "General"},     {&TabB, "Advanced"},
      {&HlpButton, "Help"},       {&SavButton, "Save"},      {&CncButton, "Cancel"}, {&SkinButton, "Choose skin"},
      {&DLButton, "Download"},    {&Detect, "Detect proxy"}, {&General, "General"},  {&Advanced, "Advanced"},
      {&Edit1, "Interface skin"}, {&Proxy, "Proxy"},         {&Notebook, "Pages"},   {&Panel1, "Download progress"}};
  for (const auto& [control, name] : names) ui::SetAccessibleName(*control, name);
  // The skin's pictures carry nothing to read.
  for (QWidget* picture : std::initializer_list<QWidget*>{&Image1, &GreyHead, &PanelA, &PanelB}) {
    ui::ReadAsDecoration(*picture);
  }
  // The tab buttons are the notebook's page tabs, each selected with its page.
  ui::ActAsPageTab(TabA, Notebook, 0);
  ui::ActAsPageTab(TabB, Notebook, 1);
}

void TPrefForm::BuildMenu() {
  PopupMenu1.Add("Help1", "&Help...", [this] { Help1Click(); });
  PopupMenu1.Add("N1", "-");
  PopupMenu1.Add("About1", "&About...", [this] { About1Click(); });
  PopupMenu1.Add("N2", "-");
  PopupMenu1.Add("Close1", "&Close", [this] { CButtonClick(); });
}

void TPrefForm::BindHandlers() {
  Image1.OnMouseDown = [this](ui::TMouseButton button, ui::TShiftState, int x, int y) { drag_.Down(button, x, y); };
  Image1.OnMouseMove = [this](ui::TShiftState, int, int) { drag_.Move(); };
  Image1.OnClick = [this] { drag_.End(); };
  GreyHead.OnMouseUp = [this](ui::TMouseButton, ui::TShiftState, int x, int y) { GreyHeadMouseUp(x, y); };
  QButton.OnClick = [this] { QButtonClick(); };
  CButton.OnClick = [this] { CButtonClick(); };
  TabA.OnClick = [this] { TabAClick(); };
  TabB.OnClick = [this] { TabBClick(); };
  HlpButton.OnClick = [this] { HlpButtonClick(); };
  SavButton.OnClick = [this] { SavButtonClick(); };
  CncButton.OnClick = [this] { CncButtonClick(); };
  SkinButton.OnClick = [this] { SkinButtonClick(); };
  DLButton.OnClick = [this] { DLButtonClick(); };
  Detect.OnClick = [this] { DetectClick(); };
  Proxy.installEventFilter(this);  // ProxyExit, below
  OnShow = [this] { FormShow(); };
  OnActivate = [this] { FormActivate(); };
  BindWindowMenuKeys(*this, [this] { QButtonClick(); });
}

void TPrefForm::SetTabOrder() {
  // Tab goes round the tabs, the page shown and the command buttons, as the pages list them; a button
  // takes the focus only from the keyboard, so a click leaves it in the proxy box. The header's menu and
  // close buttons stay out: the window-menu keys and Escape stand for them.
  QWidget* const order[] = {&TabA,  &TabB,   &Edit1,     &SkinButton, &DLButton,
                            &Proxy, &Detect, &HlpButton, &SavButton,  &CncButton};
  for (controls::TColStyleSpeed* button :
       {&TabA, &TabB, &SkinButton, &DLButton, &Detect, &HlpButton, &SavButton, &CncButton}) {
    button->SetTabStop(true);
  }
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  // Enter in a field saves, as a dialog's default button does; Escape cancels.
  SavButton.SetDefault(true);
  CncButton.SetCancel(true);
}

void TPrefForm::showEvent(QShowEvent* event) {
  if (!shownBefore_) CentreOnScreen();  // after its first showing it keeps its place
  shownBefore_ = true;
  ui::TForm::showEvent(event);
}

bool TPrefForm::eventFilter(QObject* watched, QEvent* event) {
  // The proxy box is left when the focus moves to another control of this window. The window losing the
  // activation (closed by Save, a box or the file dialog over it, another program) is no leaving: the box
  // keeps the focus within the window, as the platform's exit notice has it.
  if (watched == &Proxy && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      ui::Application().Guarded([this] { ProxyExit(); });
    }
  }
  return ui::TForm::eventFilter(watched, event);
}

void TPrefForm::FormCreate() {
  created_ = true;
  DesignBoldLines();
  drag_.Reset();
  if (const auto painted = ReadSkinAtCreation(*this, state_); !painted) {
    ui::ShowErrorBox(painted.error().message);
    PaintFromBuiltInSkin(*this);
  }
  ReadDate();
}

void TPrefForm::CreateIfNotYet() {
  if (created_) return;
  output_.CreateIfNotYet();  // the lender of its header buttons, painted first
  FormCreate();
}

void TPrefForm::FormShow() {
  skinWhenShown_ = state_.settings.CurrentSkin();
  proxyWhenShown_ = state_.settings.CurrentProxy();
  Edit1.SetText(state_.settings.CurrentSkin());
  Proxy.SetText(state_.settings.CurrentProxy());
  const auto credits = skins::ReadSkinCredits(state_.settings.CurrentSkin());
  if (credits) {
    Label2.SetCaption(*credits);
  } else {
    ui::ShowErrorBox(credits.error().message);
  }
}

void TPrefForm::FormActivate() {
  ui::Application().OnActivate = [this] { AppActivate(); };
  ui::Application().OnDeactivate = [this] { AppDeactivate(); };
}

void TPrefForm::AppActivate() { GreyHead.SetVisible(false); }

void TPrefForm::AppDeactivate() {
  GreyHead.SetVisible(true);
  GreyHead.raise();
}

void TPrefForm::QButtonClick() { OpenWindowMenu(PopupMenu1, *this, QButton); }

void TPrefForm::GreyHeadMouseUp(int x, int y) {
  for (const HeaderZone zone : PreferencesHeaderZonesAt(x, y)) {
    if (zone == HeaderZone::Close) CButtonClick();
    if (zone == HeaderZone::Menu) QButtonClick();
  }
}

void TPrefForm::CButtonClick() {
  if (Modal()) {
    SetModalResult(ui::TModalResult::Cancel);
  } else {
    Hide();
  }
}

void TPrefForm::Help1Click() { ui::Application().HelpContents(); }

void TPrefForm::About1Click() {
  if (!about_) return;
  ShowModalOver(
      GreyHead, [this] { about_->ShowModal(); }, [this] { FormActivate(); });
}

void TPrefForm::HlpButtonClick() { ui::Application().HelpContext(kHelpContext); }

void TPrefForm::TabAClick() {
  if (TabA.Up()) return;
  Notebook.SetPageIndex(0);
  ShowPickedTab(TabA, TabB);
}

void TPrefForm::TabBClick() {
  if (TabB.Up()) return;
  Notebook.SetPageIndex(1);
  ShowPickedTab(TabB, TabA);
}

void TPrefForm::SkinButtonClick() {
  // The user's own skins folder when they have one (or cannot add skins to the program folder), with the
  // program folder's shipped skins a click away; else beside the skin in effect.
  const std::optional<std::string> userSkins =
      data::UserSkinsFolderToOpen(files::ToLinuxPath(state_.programFolder).value_or(std::string()));
  OpenDialog1.SetInitialDir(userSkins ? files::ToWindowsPath(*userSkins)
                                      : files::FolderOf(state_.settings.CurrentSkin()));
  OpenDialog1.SetPlaces(userSkins ? std::vector<std::string>{state_.programFolder} : std::vector<std::string>{});
  if (!OpenDialog1.Execute()) return;
  // A companion's name, typed, chooses its skin: the skin chosen, stored and shown is NAME.kcs.
  const std::string chosen = skins::SkinPathOf(OpenDialog1.FileName());
  if (chosen.size() > settings::kMaxSettingLength) {
    ui::ShowErrorBox(kSkinPathTooLong);
  } else if (const auto credits = skins::ReadSkinCredits(chosen); !credits) {
    ui::ShowErrorBox(credits.error().message);
  } else {
    Edit1.SetText(chosen);
    Label2.SetCaption(*credits);
    state_.settings.SetCurrentSkin(chosen);
  }
  RepaintWindows();  // after an error, the skin already in effect
}

void TPrefForm::SavButtonClick() {
  // A key that cannot be opened stores nothing and says nothing; a write that fails is reported, and
  // the window stays open so that nothing is lost unseen.
  const auto saved = settings::SaveSettings(Edit1.Text(), Proxy.Text());
  if (!saved) {
    ui::MessageDlg(saved.error().message, ui::TMsgDlgType::Error, ui::mbOK, 0);
    return;
  }
  // The proxy just stored is the one in effect: the box shows the proxy in effect at its next showing,
  // and a later Save would otherwise store the old one over it.
  if (*saved) state_.settings.SetCurrentProxy(Proxy.Text());
  SetModalResult(ui::TModalResult::OK);
}

void TPrefForm::CncButtonClick() {
  // Where the key holds no skin or proxy, the ones in effect when the window was shown come back.
  state_.settings.SetCurrentSkin(skinWhenShown_);
  state_.settings.SetCurrentProxy(proxyWhenShown_);
  settings::ReadCancelSettings(state_.settings);
  Edit1.SetText(state_.settings.CurrentSkin());
  RepaintWindows();
  SetModalResult(ui::TModalResult::Cancel);
}

void TPrefForm::DLButtonClick() {
  if (dataFileUpdate_) {
    dataFileUpdate_();
    return;
  }
  TPrefUpdateView view(Panel1, Label6, Label7,
                       {[this] { ReadDate(); }, [this] { return state_.settings.CurrentProxy(); }});
  update::UpdatePlaces places = update::DefaultUpdatePlaces();
  places.dataFilePath = data::DataFileWritePath(state_.programFolder);
  places.dataFileInUse = data::DataFilePath(state_.programFolder);
  places.publicKeyPath = files::AppendFileName(state_.programFolder, update::kUpdatePublicKeyName);
  update::RunDataFileUpdate(view, places);
}

void TPrefForm::ProxyExit() { state_.settings.SetCurrentProxy(Proxy.Text()); }

void TPrefForm::DetectClick() {
  if (const std::optional<std::string> proxy = settings::ReadSystemProxy()) {
    Proxy.SetText(*proxy);
  } else {
    ui::ShowMessage("Unable to determine proxy settings.");
  }
}

void TPrefForm::RepaintWindows() {
  const std::string skin = state_.settings.CurrentSkin();
  Result<bool, skins::SkinProblem> painted = input_.ReadSkin(skin);
  if (painted) painted = output_.ReadSkin(skin);
  if (painted) painted = ReadSkin(skin);
  if (!painted) ui::ShowErrorBox(painted.error().message);
}

Result<bool, skins::SkinProblem> TPrefForm::ReadSkin(const std::string& path) { return ReadSkinFile(*this, path); }

void TPrefForm::ReadDate() {
  const std::string path = data::DataFilePath(state_.programFolder);
  // At start-up the date comes from the input window's read of the file.
  if (state_.startup && files::FileExists(path)) {
    if (const auto file = state_.startup->DataFile(path)) {
      Label1.SetCaption(data::DataFileDateText(*file, locale::UserLongDateNames()));
      return;
    }
  }
  Label1.SetCaption(data::DataFileDateText(path, locale::UserLongDateNames()));
}

}  // namespace kuc::windows
