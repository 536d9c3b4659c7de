#pragma once
// Windows open where the user left them, at the size they had, and never
// off-screen: each kind of window (its object name) keeps its place in the
// settings.
#include <QObject>

class QSettings;
class QWidget;

namespace vantrel {

class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application; `settings` outlives it.
    WindowPlacement(QSettings& settings, QObject* parent = nullptr);

    // Remembers the place of every window shown now (at quit they still are).
    void SaveShownWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(QWidget& window);
    void Save(const QWidget& window);

    QSettings& settings_;
};

}  // namespace vantrel
