#pragma once
// SIGINT and SIGTERM delivered to the event loop as a Qt signal, through a
// signalfd: no handler, no global flag. Block() must run first in main,
// before any thread starts, so that no thread takes the signals itself.
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace vantrel {

class UniqueFd;

class StopSignals : public QObject {
    Q_OBJECT
public:
    static void Block();
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

signals:
    void stopRequested();

private:
    std::unique_ptr<UniqueFd> fd_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vantrel
