#pragma once
#include <QWidget>

namespace vantrel {

class SessionContext;

class CommandsTab : public QWidget {
    Q_OBJECT
public:
    CommandsTab(SessionContext& context, QWidget* parent = nullptr);

private:
    SessionContext& context_;
};

}  // namespace vantrel
