#pragma once
#include <QWidget>

namespace vantrel {

class SessionContext;

class UploadTab : public QWidget {
    Q_OBJECT
public:
    UploadTab(SessionContext& context, QWidget* parent = nullptr);

private:
    SessionContext& context_;
};

}  // namespace vantrel
