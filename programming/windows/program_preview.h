#pragma once
// "Preview of the sends": the entries a send of the program window would
// write, one line each (PID, step, parameter, the value the controller gave,
// the value to send and its unit), so that a change can be checked before it
// reprograms a spindle. It only shows; the sends stay on the program window.
#include <QDialog>
#include <vector>

#include "programming/program_model.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace vantrel::programming {

class TProgramPreview : public QDialog {
    Q_OBJECT
public:
    TProgramPreview(const ProgramModel& model, QWidget* parent = nullptr);

    // The sends to choose from, the first shown.
    void Offer(const std::vector<SendKind>& sends);
    // The entries of the send shown, as the model holds them now.
    void Refresh();
    SendKind shownSend() const;

private:
    const ProgramModel& model_;
    std::vector<SendKind> sends_;
    QComboBox* send_ = nullptr;
    QLabel* heading_ = nullptr;
    QTableWidget* entries_ = nullptr;
};

}  // namespace vantrel::programming
