#pragma once
// "Show Hints": tool tips application-wide, on or off. One switch for the
// program, installed on the application and shared by every session window.
#include <QObject>

namespace vantrel {

class HintSwitch : public QObject {
public:
    explicit HintSwitch(QObject* parent = nullptr);
    ~HintSwitch() override;
    void SetShown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shown_ = true;
};

}  // namespace vantrel
