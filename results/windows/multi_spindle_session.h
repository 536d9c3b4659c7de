#pragma once
// The multi-spindle results of one session window: the last station result
// (MID 0106), the bolt store every bolt data telegram (MID 0107) fills, and the
// station and bolt windows over them, made the first time they are shown. A
// hidden window costs no widgets and misses nothing: it renders what is kept
// when it is shown.
#include <QObject>
#include <memory>
#include <optional>

#include "results/multi_spindle.h"

class QWidget;

namespace vantrel {

class RecordRouter;
class TMXResultBoltForm;
class TMXResultsStationForm;

class MultiSpindleSession : public QObject {
    Q_OBJECT
public:
    // A child of the session window; the windows it makes are the session window's too.
    explicit MultiSpindleSession(QWidget& sessionWindow);
    ~MultiSpindleSession() override;

    // Made for the session window and taking the session's records from now on.
    static MultiSpindleSession& Attach(QWidget& sessionWindow, RecordRouter& records);
    // The one of this session window, or nullptr.
    static MultiSpindleSession* Of(QWidget& sessionWindow);

    void Receive(const StationResult& station);
    // Kept in its slot; a bolt window on screen shows its slot again.
    void Receive(const BoltDataReceived& bolt);

    const std::optional<StationResult>& station() const { return station_; }
    const BoltStore& bolts() const { return bolts_; }

    // Shown without blocking, with what is kept; the bolt window first shows slot 0.
    void ShowStationWindow();
    void ShowBoltWindow();
    TMXResultsStationForm* createdStationWindow() const { return stationWindow_.get(); }
    TMXResultBoltForm* createdBoltWindow() const { return boltWindow_.get(); }

private:
    QWidget& sessionWindow_;
    std::optional<StationResult> station_;
    BoltStore bolts_;
    // Go before the store they show (also Qt children of the session window).
    std::unique_ptr<TMXResultsStationForm> stationWindow_;
    std::unique_ptr<TMXResultBoltForm> boltWindow_;
};

}  // namespace vantrel
