#pragma once
// TPairingStat "Pairing Handling": the radio tool pairing of one session, the
// last status, the last answer to a pairing command and the status history,
// over the session's PairingHistory. Shown without blocking; "Close" hides it.
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;

namespace vantrel {

class PairingHistory;

class TPairingStat : public QWidget {
    Q_OBJECT
public:
    // The history outlives the window.
    TPairingStat(PairingHistory& history, QWidget* parent);

    void Render();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PairingHistory& history_;
    QLabel* indication_ = nullptr;
    QLabel* answer_ = nullptr;
    QListWidget* events_ = nullptr;
    QCheckBox* eventChanges_ = nullptr;
    QCheckBox* timeStamp_ = nullptr;
};

}  // namespace vantrel
