/*
 * Creates the settings dialog's window through the platform, shows it and ignores its closing.
 */
#include "options/Option.h"

namespace wipora {

TfrmOption::TfrmOption(Platform& platform) : platform_(platform), window_(platform.CreateOptionWindow(*this)) {}

void TfrmOption::Show() { window_->Show(); }
void TfrmOption::FormClose() {}

} // namespace wipora
