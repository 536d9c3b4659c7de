#pragma once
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
