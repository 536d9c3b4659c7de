/*
 * Keeps one program model per session window and makes the program window over it on first use.
 * The last fill report is stored, so that a window made after an upload still shows it.
 */
#include "programming/windows/program_pset.h"

#include <QWidget>

#include "session/windows/user_prompts.h"

namespace vantrel::programming {

ProgramPset::ProgramPset(UserPrompts& prompts, QWidget& sessionWindow)
    : QObject(&sessionWindow), prompts_(prompts), sessionWindow_(sessionWindow) {
    setObjectName("ProgramPset");
}

ProgramPset::~ProgramPset() = default;

ProgramPset* ProgramPset::Of(QWidget& sessionWindow) {
    // Direct children only, so a ProgramPset of another window nested under this one is not found.
    return sessionWindow.findChild<ProgramPset*>(QString(), Qt::FindDirectChildrenOnly);
}

void ProgramPset::Fill(std::string_view data) {
    // The model takes the data even when no window exists yet; the report waits in lastFill_.
    lastFill_ = model_.Fill(data);
    if (!window_) return;
    window_->Render();
    window_->ShowFillReport(*lastFill_);
}

TDownLoadPrPset& ProgramPset::window() {
    if (!window_) {
        window_ = std::make_unique<TDownLoadPrPset>(model_, prompts_, &sessionWindow_);
        if (lastFill_) window_->ShowFillReport(*lastFill_);
    }
    return *window_;
}

std::optional<ProgramSend> ProgramPset::Open(TDownLoadPrPset::Configuration configuration) {
    TDownLoadPrPset& shown = window();
    shown.Configure(configuration);
    shown.Render();
    if (prompts_.ExecDialog(&shown) != QDialog::Accepted) return std::nullopt;
    return shown.chosenSend();
}

}  // namespace vantrel::programming
