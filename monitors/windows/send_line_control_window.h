#pragma once
// TSendLineCtrlForm "Send Line Control": three buttons that ask for the line
// control start, alert 1 and alert 2 telegrams (MID 0131 to 0133) at once.
// One per session window, not modal; whoever opened it sends for it.
#include <QDialog>

namespace vantrel {

class TSendLineCtrlForm : public QDialog {
    Q_OBJECT
public:
    explicit TSendLineCtrlForm(QWidget* parent = nullptr);

signals:
    void sendRequested(int mid);
};

}  // namespace vantrel
