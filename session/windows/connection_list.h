#pragma once
// The list of connections (the main window's grid) as a session window sees it.
#include <QString>
#include <QStringList>

namespace vantrel {

class ConnectionList {
public:
    virtual ~ConnectionList() = default;
    virtual QString RowStatus(int row) const = 0;
    virtual void SetRowStatus(int row, const QString& status) = 0;
    // The line of a row opened or closed: the list decides the roles of every row.
    virtual void LineOpened(int row, const QStringList& roleTexts, bool actorPort) = 0;
    virtual void LineClosed(int row, const QStringList& roleTexts, bool actorPort) = 0;
    // The session window of the row was closed.
    virtual void DeleteRow(int row) = 0;
};

}  // namespace vantrel
