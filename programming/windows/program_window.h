#pragma once
// TDownLoadPrPset "DownLoad Program Pset": the tightening program of one
// parameter set, parameter by parameter, as the program model holds it. The
// user's edits go to the model (typed text and chosen list entries only, never
// what the window puts in itself); the window shows the model's values, units
// and change marks and, on a send button, leaves the download text and closes
// with OK. One per session window, opened modally in one of two
// configurations: the full one (changed and full send, MID 2500) and the
// dynamic selection (MID 2505).
#include <QDialog>
#include <optional>
#include <string>
#include <string_view>

#include "programming/program_model.h"
#include "programming/windows/program_window_builder.h"

class QPushButton;

namespace vantrel {
class UserPrompts;
}

namespace vantrel::programming {

class TProgramPreview;

// What the window leaves for its session window when a send closes it.
struct ProgramSend {
    SendKind kind = SendKind::Changed;
    std::string downloadText;  // the MID 2500 data, or the entry count and entries of a MID 2505
    std::string psetIdText;    // EpsetId as it stood: the set a MID 2505 is based on
};

class TDownLoadPrPset : public QDialog {
    Q_OBJECT
public:
    enum class Configuration { Full, Dynamic };

    TDownLoadPrPset(ProgramModel& model, UserPrompts& prompts, QWidget* parent = nullptr);
    ~TDownLoadPrPset() override;

    // Before each opening: the buttons and fields of the configuration shown,
    // the last send forgotten, the window within the screen.
    void Configure(Configuration configuration);
    Configuration configuration() const { return configuration_; }
    // Shows what the model holds now, the marks in colours for the palette of now.
    void Render();
    void ShowFillReport(const FillReport& report);

    // The send that closed the window with OK last.
    const std::optional<ProgramSend>& chosenSend() const { return send_; }
    // The text the last send left; kept until the next send rewrites it.
    const std::string& downloadText() const { return downloadText_; }

    void SendChangedClick();
    void SendDynPsetSelClick();
    void SendProgramPsetClick();
    void PreviewClick();
    // Created by the first PreviewClick.
    TProgramPreview* preview() const { return preview_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Connect();
    void Edited(ControlId control, const QString& text);
    void Activated(ControlId control, int position);
    void RenderControl(ControlId control);
    void CloseWithSend(ProgramSend send);
    std::string PsetIdText() const;
    QPushButton* Button(std::string_view name) const;
    void FitToScreen();

    ProgramModel& model_;
    UserPrompts& prompts_;
    ProgramWindowParts parts_;
    Configuration configuration_ = Configuration::Full;
    std::optional<ProgramSend> send_;
    std::string downloadText_;
    TProgramPreview* preview_ = nullptr;  // a child
    bool sized_ = false;
};

}  // namespace vantrel::programming
