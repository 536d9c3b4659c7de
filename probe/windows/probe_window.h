#pragma once
// "Probe": which MIDs and revisions a controller supports. The user gives the
// address, starts the probe, watches its progress and the table grow, and may
// save the table as CSV. The probe runs a session of its own.
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vantrel {

class UserPrompts;

namespace probe {
class ProbeRun;
}

class ProbeWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProbeWindow(UserPrompts& prompts, QWidget* parent = nullptr);
    ~ProbeWindow() override;

    // Fills the address fields (from the selected connection).
    void SetAddress(const QString& host, int port);
    // How long an answer is awaited; the tests shorten it.
    void SetAnswerTimeout(int milliseconds) { answerTimeoutMs_ = milliseconds; }

    void Start();
    void Stop();
    void SaveAsCsv();

    bool running() const;
    QTableWidget* table() const { return table_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* status() const { return status_; }

signals:
    void probeFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowReport();
    void OnFinished();
    void UpdateButtons();

    UserPrompts& prompts_;
    QLineEdit* host_;
    QSpinBox* port_;
    QPushButton* start_;
    QPushButton* stop_;
    QPushButton* save_;
    QProgressBar* progress_;
    QTableWidget* table_;
    QLabel* status_;
    std::unique_ptr<probe::ProbeRun> run_;
    int answerTimeoutMs_ = 3000;
};

}  // namespace vantrel
