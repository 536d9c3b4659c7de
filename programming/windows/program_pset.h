#pragma once
// The program parameter set of one session window: the program model, which
// every program data upload of the session fills, and the "DownLoad Program
// Pset" window over it, made the first time it is opened. Values, marks and
// the tool maximum speed live as long as the session window.
#include <QObject>
#include <memory>
#include <optional>
#include <string_view>

#include "programming/program_model.h"
#include "programming/windows/program_window.h"

class QWidget;

namespace vantrel {
class UserPrompts;
}

namespace vantrel::programming {

class ProgramPset : public QObject {
    Q_OBJECT
public:
    // A child of the session window; the window it makes is the session window's too.
    ProgramPset(UserPrompts& prompts, QWidget& sessionWindow);
    ~ProgramPset() override;

    // The one of this session window, or nullptr.
    static ProgramPset* Of(QWidget& sessionWindow);

    // The data field of a program data upload (MID 2501), shown at once when the window is there.
    void Fill(std::string_view data);
    // Opens the window modally in the configuration; the send that closed it,
    // nothing when it was cancelled.
    std::optional<ProgramSend> Open(TDownLoadPrPset::Configuration configuration);

    // Made on first use.
    TDownLoadPrPset& window();
    TDownLoadPrPset* createdWindow() const { return window_.get(); }
    const ProgramModel& model() const { return model_; }

private:
    UserPrompts& prompts_;
    QWidget& sessionWindow_;
    ProgramModel model_;
    std::optional<FillReport> lastFill_;
    // Goes before the model it shows (also a Qt child of the session window).
    std::unique_ptr<TDownLoadPrPset> window_;
};

}  // namespace vantrel::programming
