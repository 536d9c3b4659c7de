#pragma once
// The "Monitor" tab: one button per window of the session window that follows
// what the controller reports; each shows its window non-modally.
#include <QWidget>

namespace vantrel {

class SessionContext;

class MonitorTab : public QWidget {
    Q_OBJECT
public:
    MonitorTab(SessionContext& context, QWidget* parent = nullptr);

private:
    SessionContext& context_;
};

}  // namespace vantrel
