#pragma once
// TVINsForm: the identifiers of the last result (MID 0052).
#include <QWidget>
#include <array>

#include "monitors/status_presenters.h"

class QLineEdit;

namespace vantrel {

class TVINsForm : public QWidget {
    Q_OBJECT
public:
    explicit TVINsForm(QWidget* parent);

    void Render(const ResultPartTexts& parts);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QLineEdit*, kIdentifierParts> parts_{};
};

}  // namespace vantrel
