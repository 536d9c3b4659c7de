#pragma once
// The sync results of one session window: the newest one the controller sent
// (MID 0101) and the two sync result windows, the live one, which shows the
// newest, and the one the result log opens for a "SYNC" row. Each is made the
// first time it is shown; a hidden window is filled when it is shown again.
#include <QObject>
#include <QPointer>
#include <optional>
#include <string_view>

#include "results/sync_result_texts.h"

class QWidget;

namespace vantrel {

class RecordRouter;
class TsyncResForm;

class SyncResultSession : public QObject {
    Q_OBJECT
public:
    // A child of the session window; its windows are the session window's too.
    explicit SyncResultSession(QWidget& sessionWindow);

    // Made for the session window, taking the session's sync results from now on.
    static SyncResultSession& Attach(QWidget& sessionWindow, RecordRouter& records);
    // The one of this session window, or nullptr.
    static SyncResultSession* Of(QWidget& sessionWindow);

    void Receive(const SyncResultTexts& texts);
    const std::optional<SyncResultTexts>& newest() const { return newest_; }

    // The live window with the newest result (empty before any).
    void ShowLive();
    // The result log's window with the row's stored copy (revision and data field).
    void ShowLogged(std::string_view storedCopy);
    // The connection ended.
    void HideWindows();

    // Null until first shown.
    TsyncResForm* liveWindow() const;
    TsyncResForm* loggedWindow() const;

private:
    TsyncResForm& Made(QPointer<TsyncResForm>& window);

    QWidget& sessionWindow_;
    std::optional<SyncResultTexts> newest_;
    QPointer<TsyncResForm> live_;
    QPointer<TsyncResForm> logged_;
};

}  // namespace vantrel
