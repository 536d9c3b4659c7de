#pragma once
#include <QWidget>

namespace vantrel {

class SessionContext;

class SubscriptionsTab : public QWidget {
    Q_OBJECT
public:
    SubscriptionsTab(SessionContext& context, QWidget* parent = nullptr);

private:
    SessionContext& context_;
};

}  // namespace vantrel
