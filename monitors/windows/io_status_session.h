#pragma once
// The I/O status of one session window: what the last MID 0215 (or a refusal
// greying it) left for the indicators, and the window over it, made the first
// time it is needed. The state is taken while the window is hidden or still
// unmade, so the window always opens on the newest report.
#include <QObject>
#include <QPointer>

#include "monitors/windows/io_status_view.h"

class QWidget;

namespace vantrel {

class RecordRouter;
class TIOForm;
class UserPrompts;

class IoStatusSession : public QObject {
    Q_OBJECT
public:
    // A child of the session window; its window is the session window's too.
    IoStatusSession(UserPrompts& prompts, QWidget& sessionWindow);
    ~IoStatusSession() override;

    // The one of this session window, or nullptr.
    static IoStatusSession* Of(QWidget& sessionWindow);
    // Made as a child of the session window, taking the session's I/O statuses from now on.
    static IoStatusSession& Attach(UserPrompts& prompts, QWidget& sessionWindow, RecordRouter& records);

    void Receive(const IoDeviceStatus& status);
    // Errors 52 and 53: the device's state is unknown until it reports again.
    void Grey();

    const IoStatusLamps& lamps() const { return lamps_; }
    TIOForm& window();
    TIOForm* createdWindow() const { return window_; }

private:
    void Show(const IoStatusLamps& lamps);

    UserPrompts& prompts_;
    QWidget& sessionWindow_;
    IoStatusLamps lamps_;
    QPointer<TIOForm> window_;  // a Qt child of the session window
};

}  // namespace vantrel
