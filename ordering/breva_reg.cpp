// Breva_reg.exe: the ordering wizard. The application's title is set, the wizard is made the main window
// and the program runs until it closes.
#include "ordering/order_wizard.h"
#include "platform/ui/application.h"
#include "product/product_description.h"

int main() {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  using namespace kuc;
  ui::TApplication::Initialise();
  ui::Application().SetTitle("Brevane Media Ordering Wizard");
  ordering::TForm1 form;
  ui::Application().SetMainForm(&form);
  form.OnClose = [] { ui::Application().Terminate(); };
  form.Show();
  ui::Application().Run();
  return 0;
}
