/*
 * Runs the installer's wizard: the constructor lays out the controls, wires their events to the
 * methods here and then fills in the starting values. Next is the hub and acts by the page shown:
 * the folder page goes through PathBoxKeyPress, the icons page builds the summary, and the summary
 * page starts the installation run. Next and Back turn pages through MovePage. cancelAllowed_
 * decides whether Cancel closes the window, and ended_ tells code still running that the wizard is
 * over.
 */
#include "installer/install_wizard.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <array>

#include "installer/file_table.h"
#include "installer/installation_plan.h"
#include "installer/installer_texts.h"
#include "installer/replace_text.h"
#include "installer/screen_reader_names.h"
#include "platform/files/file_system.h"
#include "platform/lz/lz_expand.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"

namespace kuc::installer {
namespace {

using ui::TModalResult;
using ui::TMsgDlgType;

// The selected row's colours of the platform's lists.
constexpr ui::TColor kHighlight = 0x800000;  // navy, as every list of the platform selects
constexpr ui::TColor kHighlightText = ui::clWhite;

}  // namespace

void TWizardPicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QLinearGradient sky(0, 0, 0, height());
  sky.setColorAt(0, QColor(0x00, 0x20, 0x80));
  sky.setColorAt(1, QColor(0x00, 0x80, 0xC0));
  painter.fillRect(rect(), sky);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(18);
  painter.setFont(font);
  // The two texts share the widget's rectangle, one held to its top edge and one to its bottom, so
  // both keep their places when the height changes.
  painter.drawText(rect().adjusted(8, 16, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   "Kavrin\nUnit\nConverter");
  font.setPixelSize(12);
  painter.setFont(font);
  painter.drawText(rect().adjusted(8, 8, -8, -16), Qt::AlignHCenter | Qt::AlignBottom, "v1.5");
}

TForm1::TForm1(Tmissingfile& missingfile, std::string installerFolder, dde::DdeServiceDirectory& services)
    : ui::TForm(false), DdeClient(services), missingfile_(missingfile), installerFolder_(std::move(installerFolder)) {
  // Design comes before the handlers are set, so the values it gives the controls cannot set off a
  // method of this form.
  Design();

  NextBut.OnClick = [this] { NextButClick(); };
  BackBut.OnClick = [this] { BackButClick(); };
  CancelBut.OnClick = [this] { Button3Click(); };
  DriveBox.OnChange = [this] { DriveBoxChange(); };
  DirBox.OnChange = [this] { DirBoxChange(); };
  CreateIcons.OnClick = [this] { CreateIconsClick(); };
  GroupList.OnChange = [this] { GroupListClick(); };
  SummaryList.OnDrawItem = [this](ui::TCanvas& canvas, int index, const QRect& rect, bool selected) {
    SummaryListDrawItem(canvas, index, rect, selected);
  };
  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };

  // Alt with a label's access key goes to its control.
  PathLabel.SetFocusControl(&PathBox);
  DirLabel.SetFocusControl(&DirBox);
  DriveLabel.SetFocusControl(&DriveBox);
  GroupLabel.SetFocusControl(&GroupName);
  GroupListLabel.SetFocusControl(&GroupList);
  // The tab order goes round the page's controls in their order (the order they are made in), then Back,
  // Next and Cancel as they stand along the bottom. Each page change gives the keyboard to the new page's
  // first control, or to Next on a page without one (the Intro page at the start), so that neither Enter
  // nor a space typed before a field has the focus presses Cancel.
  QWidget::setTabOrder(&BackBut, &NextBut);
  QWidget::setTabOrder(&NextBut, &CancelBut);
  Notebook.SetFocusNewPage(true);
  NextBut.setFocus(Qt::OtherFocusReason);

  NameForScreenReaders(*this);
  CentreOnScreen();
  FormCreate();
}

void TForm1::FormCreate() {
  cancelAllowed_ = true;
  DirBox.SetDirectory("c:\\");
  // Called by hand so that the path field and the drive box match the list whether or not
  // SetDirectory reports a change.
  DirBoxChange();
  if (!DdeClient.Connected()) DdeClient.SetLink("PROGMAN", "");
  const std::string groups = DdeClient.RequestData("Groups");
  GroupList.Clear();
  // Either line-end character closes a name, and the empty piece between "\r" and "\n" is skipped:
  // "Main\r\nGames" gives Main and Games. An empty reply adds nothing.
  std::size_t start = 0;
  while (start < groups.size()) {
    std::size_t end = groups.find_first_of("\r\n", start);
    if (end == std::string::npos) end = groups.size();
    if (end > start) GroupList.Add(groups.substr(start, end - start));
    start = end + 1;
  }
  Notebook.SetPageIndex(Intro);
  // Set last, because DirBoxChange above has put the list's folder into the field.
  PathBox.SetText("c:\\Program Files\\Kavrin_UC");
}

void TForm1::NextButClick() {
  BackBut.SetVisible(true);
  switch (Notebook.PageIndex()) {
    // PathBoxKeyPress turns the page itself once the name is accepted; going on to MovePage below
    // would turn it twice, or turn it after a refusal.
    case Folder: PathBoxKeyPress(&NextBut, '\r'); return;
    case Icons: {
      const bool icons = CreateIcons.Checked();
      // GroupNameRefusal finds nothing wrong with an empty name, so that case needs its own test.
      if (icons && GroupName.Text().empty()) {
        ui::ShowMessage(std::string(texts::kGroupNameMissing));
        return;
      }
      if (icons) {
        if (const std::optional<std::string> refusal = GroupNameRefusal(GroupName.Text())) {
          ui::MessageDlg(*refusal, TMsgDlgType::Error, ui::mbOK, 0);
          return;
        }
      }
      // Going Back and pressing Next again comes through here once more; without clearing, the
      // lines would pile up.
      SummaryList.Clear();
      SummaryList.Add(std::string(texts::kSummaryFolderHeading));
      SummaryList.Add(PathBox.Text());
      SummaryList.Add(std::string(texts::kSummaryIconsHeading));
      SummaryList.Add(icons ? std::string(texts::kSummaryFolderName) + GroupName.Text()
                            : std::string(texts::kSummaryNoIcons));
      break;
    }
    case Step3:
      InstallationRun();
      // After a run that ended the installer the wizard is closing, and the page must stay as it
      // is.
      if (ended_) return;
      break;
    default: break;
  }
  if (Notebook.PageIndex() == Complete) {
    End();
    return;
  }
  MovePage(1);
  cancelAllowed_ = true;
}

void TForm1::BackButClick() {
  NextBut.SetVisible(true);
  MovePage(-1);
  if (Notebook.PageIndex() == Intro) BackBut.SetVisible(false);
}

// While cancelAllowed_ is false, a press only sets the flag and leaves the window open; a press
// that finds it true closes the wizard.
void TForm1::Button3Click() {
  if (cancelAllowed_) {
    End();
  } else {
    cancelAllowed_ = true;
  }
}

void TForm1::DriveBoxChange() { DirBox.SetDrive(DriveBox.Drive()); }

// Overwrites whatever was typed in the path field, so a method that moves the list must write its
// own text afterwards.
void TForm1::DirBoxChange() {
  PathBox.SetText(DirBox.Directory());
  DriveBox.SetDrive(DirBox.Drive());
}

void TForm1::CreateIconsClick() {
  GroupName.SetEnabled(CreateIcons.Checked());
  GroupList.SetEnabled(CreateIcons.Checked());
}

void TForm1::GroupListClick() {
  if (GroupList.ItemIndex() >= 0) GroupName.SetText(GroupList.Item(GroupList.ItemIndex()));
}

// A leading "~" marks a heading: the mark is cut off and the rest drawn bold, 2 pixels in, while
// other lines start 25 pixels in.
void TForm1::SummaryListDrawItem(ui::TCanvas& canvas, int index, const QRect& rect, bool selected) {
  const std::string& line = SummaryList.Item(index);
  canvas.FillRect(rect, selected ? kHighlight : ui::clWindow);
  canvas.SetBrushClear(true);
  canvas.SetTextColor(selected ? kHighlightText : ui::clWindowText);
  ui::TFont font = SummaryList.Font();
  const bool heading = line.starts_with('~');
  font.bold = heading;
  canvas.SetFont(font);
  canvas.TextOut(rect.left() + (heading ? 2 : 25), rect.top(), heading ? line.substr(1) : line);
}

void TForm1::ShowCompletion() {
  CompleteText1.SetCaption(CompletionText(skippedFiles_, iconsFailed_));
  // The names of skipped files take the room of the help file's advice.
  if (!skippedFiles_.empty()) {
    // At this height the text ends 10 pixels above the buttons at 160 and covers the place of
    // CompleteText2, which is why that label is hidden.
    CompleteText1.SetBounds(0, 0, 299, 150);
    CompleteText2.SetVisible(false);
  }
}

std::uint64_t TForm1::MediumBytes() const {
  std::array<std::optional<std::uint64_t>, kFileTable.size()> sizes;
  for (std::size_t i = 0; i < kFileTable.size(); ++i) {
    sizes[i] = lz::LZExpandedSize(JoinPath(installerFolder_, kFileTable[i].sourceName));
  }
  return BytesNeeded(sizes);
}

void TForm1::PathBoxKeyPress(const QObject* sender, char key) {
  if (key != '\r') return;
  const FolderCheck check = CheckFolderName(PathBox.Text(), {DirBox.Drive(), DirBox.Directory()});
  // The folder list follows the name as it is read (its drive, its root, an existing destination).
  if (check.place.folder != DirBox.Directory()) DirBox.SetDirectory(check.place.folder);
  if (check.refusal) {
    if (check.refusal->box == RefusalBox::Error) {
      ui::MessageDlg(check.refusal->message, TMsgDlgType::Error, ui::mbOK, 0);
    } else {
      ui::ShowMessage(check.refusal->message);
    }
    return;
  }
  // Written after the list has moved, since DirBoxChange would put the list's folder in its place.
  PathBox.SetText(check.candidate);
  // Any other sender gets the normalised name only; the questions and the page turn belong to
  // Next.
  if (sender != &NextBut) return;

  const std::string root = std::string(1, DriveBox.Drive()) + ":\\";
  if (const std::optional<std::uint64_t> shortfall = FreeSpaceShortfall(files::FreeSpace(root), MediumBytes())) {
    if (ui::MessageDlg(FreeSpaceMessage(*shortfall), TMsgDlgType::Warning, ui::mbYes | ui::mbNo, 0) !=
        TModalResult::Yes) {
      return;
    }
  }
  if (check.exists && ui::MessageDlg(std::string(texts::kFolderExists), TMsgDlgType::Information, ui::mbYes | ui::mbNo,
                                     0) != TModalResult::Yes) {
    return;
  }
  MovePage(1);
  cancelAllowed_ = true;
}

// A step past either end is ignored: from Complete, page 5, a delta of 1 gives 6 and the page
// stays.
void TForm1::MovePage(int delta) {
  const int page = Notebook.PageIndex() + delta;
  if (page >= Intro && page <= Complete) Notebook.SetPageIndex(page);
}

void TForm1::End() {
  // Set before Close, so that whatever closing sets off already finds Ended() true.
  ended_ = true;
  Close();
}

}  // namespace kuc::installer
