#pragma once
// TForm1: the list of connections and where a new one is begun.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

#include "probe/windows/probe_window.h"
#include "protocol/connection_parameters.h"
#include "session/windows/connection_list.h"

class QTableWidget;
class QUdpSocket;

namespace vantrel {

class AppDialogs;
class HintSwitch;
class TconnForm;
class TSVForm;
class UserPrompts;

class TForm1 : public QMainWindow, public ConnectionList {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 20;  // row 0 is the header: at most 19 connections

    TForm1(UserPrompts& prompts, const QString& addressesFile, QWidget* parent = nullptr);
    ~TForm1() override;

    void connButtClick();
    // What follows a confirmed connection dialog: a row and a session window.
    TSVForm* OpenConnection(const ConnectionParameters& parameters);
    void Reconnect1Click();
    void Disconnect1Click();
    void gridDblClick();
    // "Controller > Probe...": the probe window, its address taken from the
    // selected connection when that is a TCP one.
    void ProbeClick();
    ProbeWindow* probeWindow() const { return probeWindow_; }

    // Pseudo-terminals of the demo's simulators, offered in the COM port list.
    void SetDemoPorts(const QStringList& ports) { demoPorts_ = ports; }
    // Sends the discovery datagram to address:port (an explicit opt-in).
    bool SendDiscovery(const QString& address, quint16 port);

    QTableWidget* grid() const { return grid_; }
    TSVForm* sessionAt(int row) const;
    TconnForm* connectionDialog() const { return connForm_; }
    int connectionCount() const;

    // ConnectionList
    QString RowStatus(int row) const override;
    void SetRowStatus(int row, const QString& status) override;
    void LineOpened(int row, const QStringList& roleTexts, bool actorPort) override;
    void LineClosed(int row, const QStringList& roleTexts, bool actorPort) override;
    void DeleteRow(int row) override;

protected:
    // Closing the main window ends the program, whatever else is open.
    void closeEvent(QCloseEvent* event) override;

private:
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    QStringList SerialPorts() const;

    UserPrompts& prompts_;
    QTableWidget* grid_ = nullptr;
    TconnForm* connForm_ = nullptr;
    HintSwitch* hints_ = nullptr;
    QUdpSocket* udpSocket1_ = nullptr;
    std::unique_ptr<AppDialogs> dialogs_;
    std::array<QPointer<TSVForm>, kMaxRows> sessions_{};
    QStringList demoPorts_;
    QPointer<ProbeWindow> probeWindow_;
};

}  // namespace vantrel
